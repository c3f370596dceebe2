// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ringloft

// The browser, clipboard, weather and start-up preferences, and launching
// Ringloft at login.
SettingsTabLayout {
    id: root

    required property HomeWindowViewModel vm

    // "Launch at login" is the desktop's autostart entry, which the user
    // may change outside Ringloft.
    function refresh() {
        launchAtLogin.refresh()
    }

    fillsHeight: true

    StoredPreferences {
        id: preferences
    }

    LaunchAtLoginSetting {
        id: launchAtLogin
    }

    SettingsController {
        id: controller
        viewModel: root.vm
    }

    Label {
        text: qsTr("Tools Options:")
    }
    SettingsToggle {
        objectName: "useChromeToggle"
        text: qsTr("Use Chrome as default browser")
        checked: preferences.useChromeAsDefaultBrowser
        onToggled: preferences.useChromeAsDefaultBrowser = checked
    }
    SettingsToggle {
        objectName: "copyToClipboardToggle"
        text: qsTr("Copy called numbers and urls to Clipboard")
        checked: preferences.copyNumberURLToClipBoard
        onToggled: preferences.copyNumberURLToClipBoard = checked
    }
    SettingsToggle {
        objectName: "hourlyWeatherToggle"
        Layout.bottomMargin: 10
        text: qsTr("Update weather information every hour?")
        checked: preferences.updateWeatherInfoEveryHour
        onToggled: {
            preferences.updateWeatherInfoEveryHour = checked
            controller.updateWeatherInfoEveryHourChanged(checked)
        }
    }

    Label {
        text: qsTr("Launch Options")
    }
    SettingsToggle {
        objectName: "launchAtLoginToggle"
        text: qsTr("Launch at login")
        checked: launchAtLogin.enabled
        onToggled: launchAtLogin.enabled = checked
    }
    SettingsToggle {
        objectName: "fixedQuoteToggle"
        text: qsTr("Fix welcome screen with quotes on startup")
        checked: preferences.fixedQuoteOnStartup
        onToggled: preferences.fixedQuoteOnStartup = checked
    }

    Item {
        Layout.fillHeight: true
    }
}
