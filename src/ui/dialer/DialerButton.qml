// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Fusion
import Ringloft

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

    // White reads on each at 4.5:1 or more (the call symbol at 3:1).
    readonly property color green: AppearancePalette.callColor()
    readonly property bool dark: systemPalette.window.hslLightness < 0.5
    readonly property color grey: AppearancePalette.keyColor(dark)
    readonly property color lightGrey: AppearancePalette.keyPressedColor()

    SystemPalette {
        id: systemPalette
    }

    padding: 0
    focusPolicy: Qt.NoFocus
    implicitWidth: diameter > 0 ? diameter : implicitContentWidth
    implicitHeight: diameter > 0 ? diameter : implicitContentHeight
    opacity: buttonStyle !== DialerButton.WhiteButtonStyle || !down ? 1 : 0.6
    font.pixelSize: fontSize

    readonly property color foreground: {
        switch (buttonStyle) {
        case DialerButton.GreenButtonStyle:
            return down ? green : "white"
        case DialerButton.WhiteButtonStyle:
            // A key without a disc, drawn in the text colour of the window.
            return systemPalette.windowText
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
        border.width: root.buttonStyle === DialerButton.GrayButtonStyle ? 1 : 0
        border.color: AppearancePalette.keyEdgeColor(root.dark)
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
