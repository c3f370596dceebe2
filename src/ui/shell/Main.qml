// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Ringloft

// The main window: the home window with the application's menus. The
// settings window opens from the application menu.
ApplicationWindow {
    id: window

    required property HomeWindowViewModel vm

    width: 620
    height: menuBar.height + home.implicitHeight
    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height
    title: qsTr("Ringloft")
    visible: true

    HomeWindowController {
        id: controller
        viewModel: window.vm
    }

    menuBar: MenuBar {
        Menu {
            title: qsTr("&Ringloft")

            Action {
                objectName: "preferencesAction"
                text: qsTr("Preferences…")
                shortcut: "Ctrl+,"
                onTriggered: window.showSettings()
            }
            MenuSeparator {}
            Action {
                text: qsTr("Quit Ringloft")
                shortcut: "Ctrl+Q"
                onTriggered: Qt.quit()
            }
        }

        Menu {
            title: qsTr("Tools")

            Action {
                text: qsTr("Toggle sidebar")
                shortcut: "Ctrl+0"
                onTriggered: home.toggleSidebar()
            }
            Action {
                text: qsTr("Update weather info")
                shortcut: "Shift+Ctrl+W"
                onTriggered: controller.updateWeatherInfo()
            }
            MenuSeparator {}
            Action {
                text: qsTr("iPhone")
                shortcut: "Ctrl+1"
                onTriggered: window.vm.isDialerShown = true
            }
            Action {
                text: qsTr("Recents")
                shortcut: "Ctrl+2"
                onTriggered: window.vm.isRecentsShown = true
            }
            Action {
                text: qsTr("Favorites")
                shortcut: "Ctrl+3"
                onTriggered: window.vm.isFavoritesShown = true
            }
            Action {
                text: qsTr("Contacts")
                shortcut: "Ctrl+4"
                onTriggered: window.vm.isContactsShown = true
            }
        }

        Menu {
            title: qsTr("Calls")

            Action {
                text: qsTr("Make call from dialpad")
                shortcut: "Ctrl+Return"
                onTriggered: window.vm.makeCallFromDialer()
            }
            Action {
                text: qsTr("Clear display")
                shortcut: "Ctrl+Backspace"
                onTriggered: controller.clearDisplay()
            }
            MenuSeparator {}
            Action {
                text: qsTr("Make call from clipboard")
                shortcut: "Shift+Ctrl+V"
                onTriggered: window.vm.makeCallFromClipboard()
            }
            Action {
                text: qsTr("Create new Google Meet call")
                shortcut: "Shift+Ctrl+G"
                onTriggered: window.vm.makeCallInBrowser(CallKind.GoogleMeetNew)
            }
        }

        Menu {
            title: qsTr("&View")

            Action {
                text: home.sidebarShown ? qsTr("Hide Sidebar") : qsTr("Show Sidebar")
                shortcut: "Meta+Ctrl+S"
                onTriggered: home.toggleSidebar()
            }
        }
    }

    HomeWindowView {
        id: home
        anchors.fill: parent
        vm: window.vm
    }

    SettingsWindow {
        id: settingsWindow
        vm: window.vm
    }

    function showSettings() {
        settingsWindow.show()
        settingsWindow.raise()
        settingsWindow.requestActivate()
    }
}
