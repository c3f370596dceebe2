// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Fusion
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
        Layout.bottomMargin: 10
        text: qsTr("Fix welcome screen with quotes on startup")
        checked: preferences.fixedQuoteOnStartup
        onToggled: preferences.fixedQuoteOnStartup = checked
    }

    Label {
        id: weatherLocationLabel
        text: qsTr("Weather location:")
    }
    // Stored when the user presses Enter or leaves the field; a text that
    // is no place is refused with the reason below and stays there to be
    // mended.
    TextField {
        id: weatherLocationField
        objectName: "weatherLocationField"
        Layout.fillWidth: true
        placeholderText: qsTr("Madrid, or 40.4168,-3.7038")
        Accessible.name: weatherLocationLabel.text
        text: preferences.weatherLocation
        onEditingFinished: {
            if (controller.setWeatherLocation(text))
                text = Qt.binding(() => preferences.weatherLocation)
        }

        // The style's own outline reaches less than 3:1 on the dark window.
        FocusFrame {
            shown: weatherLocationField.activeFocus
            radius: 3
        }
    }
    Label {
        objectName: "weatherLocationMessage"
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        font.pointSize: weatherLocationLabel.font.pointSize * 0.9
        text: controller.weatherLocationProblem.length > 0
              ? controller.weatherLocationProblem
              : qsTr("Leave it empty to use the desktop's location service.")
        color: controller.weatherLocationProblem.length === 0 ? palette.placeholderText
               : AppearancePalette.errorColor(palette.window.hslLightness < 0.5)
    }

    Item {
        Layout.fillHeight: true
    }
}
