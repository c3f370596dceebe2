// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Ringloft

// The label of the detail a history entry was made with, white on the
// colour of its kind of call (black on the white of the meetings); nothing when the label is empty.
Rectangle {
    id: root

    // The label, the value and the kind of call (a CallKind).
    required property string text
    property string number
    required property int type

    visible: text.length > 0
    implicitWidth: visible ? label.implicitWidth + 8 : 0
    implicitHeight: visible ? label.implicitHeight + 8 : 0
    radius: 5
    color: CallKindStyle.keyTagColor(type, palette.window.hslLightness < 0.5)

    Text {
        id: label
        objectName: "keyTagText"
        anchors.centerIn: parent
        text: root.text
        color: CallKindStyle.keyTagTextColor(root.type)
        font.pixelSize: 10
        font.weight: Font.Light
    }
}
