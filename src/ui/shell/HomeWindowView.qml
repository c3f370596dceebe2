// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import QtQuick.Templates as T
import Ringloft
import "FirstUse.js" as FirstUse

// The home window's content: a toolbar over the sidebar and the detail
// column, which shows the welcome screen until a section is chosen. Launch
// failures are reported in an alert.
Page {
    id: root

    required property HomeWindowViewModel vm
    property bool showLauncherPopOver: false
    property bool showErrorAlert: false
    property bool sidebarShown: true

    // The sidebar, the line between the columns, and the welcome screen's
    // 400 × 600 frame beside them.
    // The sidebar's 220 points and the detail column's 400; the line between
    // them is drawn over the sidebar's edge and takes no room.
    implicitWidth: 220 + 400
    implicitHeight: header.implicitHeight + 600
    title: qsTr("Ringloft")

    function toggleSidebar() {
        sidebarShown = !sidebarShown
    }

    // Every failed launch shows the alert, the same failure again too.
    Connections {
        target: root.vm
        function onLaunchFailed() {
            root.showErrorAlert = true
        }
        function onLaunchSucceeded(confirmation) {
            if (!root.launchConfirmation)
                root.launchConfirmation = FirstUse.make("LaunchConfirmation.qml",
                                                        root.contentItem, {
                                                            objectName: "launchConfirmation"
                                                        }) as Item
            root.launchConfirmation?.show(confirmation)
        }
    }
    onShowErrorAlertChanged: {
        if (showErrorAlert)
            makeErrorAlert()
        if (errorAlert)
            showErrorAlert ? errorAlert.open() : errorAlert.close()
    }
    onShowLauncherPopOverChanged: if (showLauncherPopOver)
                                      makeLauncherPopOver()

    // The buttons here name the templates' attached tool tip: the one that
    // shows is the style's all the same, and its document is compiled only
    // when it first shows, not as the window starts.
    header: ToolBar {
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 6
            anchors.rightMargin: 6

            ToolButton {
                // Qt 6.4 lists "Press" for the controls' buttons over AT-SPI but
                // does nothing with it: the buttons here answer it themselves.
                Accessible.onPressAction: clicked()
                objectName: "sidebarToggle"
                icon.source: "image://symbol/sidebar.left"
                icon.color: palette.buttonText
                Accessible.name: root.sidebarShown ? qsTr("Hide sidebar") : qsTr("Show sidebar")
                T.ToolTip.text: Accessible.name + " (Ctrl+0)"
                T.ToolTip.visible: hovered || visualFocus
                onClicked: root.toggleSidebar()
            }
            Label {
                Layout.fillWidth: true
                text: root.title
                font.bold: true
                elide: Text.ElideRight
            }
            // The pop-over hangs from this unturned frame, not from the
            // button: a child of the turning button would turn with it and
            // end up over the button itself.
            Item {
                id: launcherFrame
                implicitWidth: launcherButton.implicitWidth
                implicitHeight: launcherButton.implicitHeight

                ToolButton {
                    Accessible.onPressAction: clicked()
                    id: launcherButton
                    objectName: "launcherButton"
                    anchors.fill: parent
                    icon.source: "image://symbol/greaterthan.circle"
                    icon.color: palette.buttonText
                    Accessible.name: qsTr("Launcher")
                    Accessible.description: qsTr("Start a call or a meeting from the clipboard or a new meeting")
                    T.ToolTip.text: Accessible.name
                    T.ToolTip.visible: hovered || visualFocus
                    // Points right while closed, left while the pop-over is open.
                    rotation: turn.value
                    SpringFollower {
                        id: turn
                        objectName: "launcherTurn"
                        target: root.showLauncherPopOver ? 180 : 0
                    }
                    // The pop-over ignores presses on its frame, so the button
                    // alone opens and closes it.
                    onClicked: root.showLauncherPopOver = !root.showLauncherPopOver
                }
            }
        }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        SidebarListView {
            id: sidebar
            objectName: "sidebar"
            Layout.preferredWidth: root.sidebarShown ? 220 : 0
            Layout.maximumHeight: 600
            Layout.fillHeight: true
            visible: Layout.preferredWidth > 0
            clip: true
            vm: root.vm
            Behavior on Layout.preferredWidth {
                NumberAnimation {
                    duration: 200
                    easing.type: Easing.InOutQuad
                }
            }
        }

        DetailColumn {
            objectName: "detail"
            Layout.fillWidth: true
            Layout.fillHeight: true
            vm: root.vm
        }
    }

    Rectangle {
        objectName: "columnSeparator"
        x: sidebar.width - width
        width: 1
        height: sidebar.height
        visible: sidebar.visible
        color: palette.mid
    }

    // The alert, the launcher's pop-over and the line that says where a
    // launch went are made the first time they are needed, from their
    // files, so that the window's start compiles none of them.
    property T.Popup errorAlert: null
    property T.Popup launcherPopOver: null
    property Item launchConfirmation: null

    function makeErrorAlert() {
        if (!errorAlert)
            errorAlert = FirstUse.make("ErrorAlert.qml", root, {
                objectName: "errorAlert",
                vm: root.vm
            }) as T.Popup
    }

    function makeLauncherPopOver() {
        if (!launcherPopOver)
            launcherPopOver = FirstUse.make("LauncherPopOver.qml", launcherFrame, {
                objectName: "launcherPopOver",
                vm: root.vm,
                visible: Qt.binding(() => root.showLauncherPopOver)
            }) as T.Popup
    }

    // Made before the pop-ups, so gone before them when the view goes: a
    // pop-up closes as it is destroyed.
    Connections {
        target: root.errorAlert
        function onClosed() {
            root.showErrorAlert = false
        }
    }
    Connections {
        target: root.launcherPopOver
        function onClosed() {
            root.showLauncherPopOver = false
        }
    }
}
