// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Ringloft

// The settings window's content: five tabs, each in the shared 350 × 300
// frame, with 20 points around the tab view. It starts on the first tab.
Pane {
    id: root

    required property HomeWindowViewModel vm
    property alias currentIndex: tabs.currentIndex

    // Reads again what the tabs show of the desktop's own state.
    function refresh() {
        generalSettings.refresh()
        callsSettings.refresh()
    }

    padding: 20

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TabBar {
            id: tabs
            objectName: "settingsTabs"
            Layout.alignment: Qt.AlignHCenter

            Repeater {
                model: [
                    { name: "generalTab", text: qsTr("General"), symbol: "gear" },
                    { name: "callsTab", text: qsTr("Calls"), symbol: "phone.fill" },
                    { name: "quickActionsTab", text: qsTr("Quick Actions"), symbol: "ellipsis.circle" },
                    { name: "resetTab", text: qsTr("Reset"), symbol: "xmark.circle.fill" },
                    { name: "aboutTab", text: qsTr("About"), symbol: "info.circle.fill" },
                ]

                delegate: TabButton {
                    id: tab

                    required property var modelData
                    required property int index

                    objectName: modelData.name
                    // Qt 6.4 lists no action for a tab over AT-SPI: "Press"
                    // shows it, as a click does.
                    Accessible.onPressAction: tab.TabBar.tabBar.currentIndex = tab.TabBar.index
                    width: implicitWidth
                    text: modelData.text
                    icon.source: "image://symbol/" + modelData.symbol
                    icon.color: palette.buttonText

                    FocusFrame {
                        shown: tab.visualFocus
                        radius: 3
                    }
                }
            }
        }

        Frame {
            Layout.alignment: Qt.AlignHCenter
            padding: 0

            StackLayout {
                currentIndex: tabs.currentIndex
                implicitWidth: 350
                implicitHeight: 300

                GeneralSettingsView {
                    id: generalSettings
                    objectName: "generalSettings"
                    vm: root.vm
                }
                CallsSettingsView {
                    id: callsSettings
                    objectName: "callsSettings"
                }
                QuickActionsSettingsView {
                    objectName: "quickActionsSettings"
                }
                ResetSettingsView {
                    objectName: "resetSettings"
                    vm: root.vm
                }
                AboutSettingsView {
                    objectName: "aboutSettings"
                    vm: root.vm
                }
            }
        }
    }
}
