// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Ringloft

// Which quick-action buttons the contact card offers. Calls and e-mail are
// always offered: their toggles show the stored value and cannot be changed.
SettingsTabLayout {
    id: root

    StoredPreferences {
        id: preferences
    }

    Label {
        objectName: "description"
        Layout.fillWidth: true
        Layout.bottomMargin: 10
        text: qsTr("Customize your at your liking all the quick action buttons you want to have available on contacts UI for faster access to communicastions.")
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignLeft
    }

    Label {
        Layout.bottomMargin: 5
        text: qsTr("Default Actions:")
    }
    SettingsToggle {
        objectName: "phoneCallsToggle"
        text: qsTr("iPhone calls (default)")
        enabled: false
        checked: preferences.quickActionIsSetForPhoneCalls
    }
    SettingsToggle {
        objectName: "emailsToggle"
        Layout.bottomMargin: 10
        text: qsTr("Mail")
        enabled: false
        checked: preferences.quickActionIsSetForEmails
    }

    Label {
        Layout.bottomMargin: 5
        text: qsTr("Calls:")
    }
    SettingsToggle {
        objectName: "facetimeToggle"
        text: qsTr("Facetime")
        checked: preferences.quickActionIsSetForFacetimeCalls
        onToggled: preferences.quickActionIsSetForFacetimeCalls = checked
    }
    SettingsToggle {
        objectName: "facetimeAudioToggle"
        Layout.bottomMargin: 10
        text: qsTr("Facetime Audio")
        checked: preferences.quickActionIsSetForFacetimeAudioCalls
        onToggled: preferences.quickActionIsSetForFacetimeAudioCalls = checked
    }

    Label {
        Layout.bottomMargin: 5
        text: qsTr("Messages:")
    }
    // "iMessage" is the text-message action.
    SettingsToggle {
        objectName: "textToggle"
        text: qsTr("iMessage")
        checked: preferences.quickActionIsSetForText
        onToggled: preferences.quickActionIsSetForText = checked
    }
    SettingsToggle {
        objectName: "skypeToggle"
        Layout.bottomMargin: 10
        text: qsTr("Skype")
        checked: preferences.quickActionIsSetForSkype
        onToggled: preferences.quickActionIsSetForSkype = checked
    }
}
