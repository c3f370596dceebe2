// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls

// Where a launch went, said briefly at the foot of the home window and read
// out by screen readers; it goes by itself.
Label {
    id: confirmation

    function show(text) {
        confirmation.text = text
        shownFor.restart()
    }

    anchors.horizontalCenter: parent.horizontalCenter
    anchors.bottom: parent.bottom
    anchors.bottomMargin: 12
    width: Math.min(implicitWidth, parent.width - 40)
    padding: 8
    leftPadding: 14
    rightPadding: 14
    elide: Text.ElideMiddle
    textFormat: Text.PlainText
    color: palette.toolTipText
    background: Rectangle {
        radius: height / 2
        color: confirmation.palette.toolTipBase
        border.color: confirmation.palette.mid
    }
    visible: opacity > 0
    opacity: shownFor.running ? 1 : 0
    Behavior on opacity {
        NumberAnimation {
            duration: 200
        }
    }
    Accessible.role: Accessible.AlertMessage
    Accessible.name: text

    Timer {
        id: shownFor
        interval: 3000
    }
}
