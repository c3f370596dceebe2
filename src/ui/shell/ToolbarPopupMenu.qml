// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Ringloft

// The launcher pop-over's two quick actions. It stays open after either.
Item {
    id: root

    required property HomeWindowViewModel vm

    implicitWidth: Math.max(100, row.implicitWidth)
    implicitHeight: row.implicitHeight

    RowLayout {
        id: row
        anchors.centerIn: parent

        ToolButton {
            // Qt 6.4 lists "Press" for the controls' buttons over AT-SPI but
            // does nothing with it: the buttons here answer it themselves.
            Accessible.onPressAction: clicked()
            objectName: "newMeetButton"
            icon.source: "image://symbol/video.bubble.left.fill"
            icon.color: palette.buttonText
            Accessible.name: qsTr("Create new Google Meet call")
            ToolTip.text: Accessible.name + " (Shift+Ctrl+G)"
            ToolTip.visible: hovered || visualFocus
            onClicked: root.vm.makeCallInBrowser(CallKind.GoogleMeetNew)
        }
        ToolButton {
            Accessible.onPressAction: clicked()
            objectName: "clipboardCallButton"
            icon.source: "image://symbol/doc.on.clipboard"
            icon.color: palette.buttonText
            Accessible.name: qsTr("Make call from clipboard")
            ToolTip.text: Accessible.name + " (Shift+Ctrl+V)"
            ToolTip.visible: hovered || visualFocus
            onClicked: root.vm.makeCallFromClipboard()
        }
    }
}
