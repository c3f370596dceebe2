// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Fusion

// Where a launch went, said briefly at the foot of the home window and read
// out by screen readers as an alert; it goes by itself. The alert is this
// plain item around the label: Qt reports every text as static text, and a
// control as its own kind, whatever role the QML gives them.
Item {
    id: confirmation

    property string text

    function show(text) {
        confirmation.text = text
        shownFor.restart()
    }

    anchors.horizontalCenter: parent.horizontalCenter
    anchors.bottom: parent.bottom
    anchors.bottomMargin: 12
    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight
    width: Math.min(implicitWidth, parent.width - 40)
    height: implicitHeight
    visible: opacity > 0
    opacity: shownFor.running ? 1 : 0
    Behavior on opacity {
        NumberAnimation {
            duration: 200
        }
    }
    Accessible.role: Accessible.AlertMessage
    Accessible.name: text

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: label.palette.toolTipBase
        border.color: label.palette.mid
    }
    Label {
        id: label
        anchors.fill: parent
        padding: 8
        leftPadding: 14
        rightPadding: 14
        text: confirmation.text
        elide: Text.ElideMiddle
        textFormat: Text.PlainText
        color: palette.toolTipText
        Accessible.ignored: true
    }

    Timer {
        id: shownFor
        interval: 3000
    }
}
