// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls

// A dial pad button in one of the dial pad's three styles: its label's
// colour and its background (or its opacity) follow whether it is pressed.
Button {
    id: root

    enum Style {
        GreenButtonStyle,
        GrayButtonStyle,
        WhiteButtonStyle
    }

    property int buttonStyle: DialerButton.GrayButtonStyle
    property real fontSize: 24
    // A circle of this diameter when set; the label's own frame otherwise.
    property real diameter: 0

    readonly property color green: "#34c759"
    readonly property color grey: "#8e8e93"
    readonly property color lightGrey: "#aaaaaa"

    padding: 0
    focusPolicy: Qt.NoFocus
    implicitWidth: diameter > 0 ? diameter : implicitContentWidth
    implicitHeight: diameter > 0 ? diameter : implicitContentHeight
    opacity: buttonStyle !== DialerButton.WhiteButtonStyle ? 1 : (down ? 0.8 : 0.3)
    font.pixelSize: fontSize

    readonly property color foreground: {
        switch (buttonStyle) {
        case DialerButton.GreenButtonStyle:
            return down ? green : "white"
        case DialerButton.WhiteButtonStyle:
            return down ? grey : "white"
        }
        return "white"
    }

    // A key that takes the focus (the call and delete keys) shows it.
    FocusFrame {
        shown: root.visualFocus
        radius: root.diameter > 0 ? root.diameter / 2 + 3 : 4
        anchors.margins: -3
        z: 1
    }

    Accessible.role: Accessible.Button
    // Qt 6.4 lists "Press" for the controls' buttons over AT-SPI but
    // does nothing with it: the button answers it itself.
    Accessible.onPressAction: root.clicked()

    contentItem: Label {
        Accessible.ignored: true
        text: root.text
        font: root.font
        color: root.foreground
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    background: Rectangle {
        radius: root.diameter / 2
        visible: root.buttonStyle !== DialerButton.WhiteButtonStyle
        color: {
            switch (root.buttonStyle) {
            case DialerButton.GreenButtonStyle:
                return root.down ? "white" : root.green
            case DialerButton.GrayButtonStyle:
                return root.down ? root.lightGrey : root.grey
            }
            return "transparent"
        }
    }
}
