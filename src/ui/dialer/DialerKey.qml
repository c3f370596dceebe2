// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Fusion
import Ringloft

// A key of the dial pad: a grey 60-point circle showing its text. "0"
// carries a small "+" below its centre; holding a key for half a second
// (moving less than 10 points) is a long press.
DialerButton {
    id: key

    required property DialerController controller

    objectName: "key_" + text
    diameter: 60
    buttonStyle: DialerButton.GrayButtonStyle
    onClicked: controller.pressKey(text)
    Accessible.name: text
    Accessible.description: text === "0" ? qsTr("Hold for +") : ""

    Label {
        visible: key.text === "0"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: 15
        text: "+"
        Accessible.ignored: true
        font.pixelSize: 12
        color: key.foreground
    }

    // A key with the keyboard focus takes the dial pad's characters typed
    // there, as the number field does.
    Keys.onPressed: event => {
        if (event.text.length === 1 && "0123456789*#".includes(event.text)
                && !(event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier))) {
            key.controller.pressKey(event.text)
            event.accepted = true
        }
    }

    TapHandler {
        longPressThreshold: 0.5
        gesturePolicy: TapHandler.DragThreshold
        onLongPressed: key.controller.longPressKey(key.text)
    }
}
