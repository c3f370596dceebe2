// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Ringloft

// One detail chip of a contact card: its label, filled with the colour of
// the group while it is the chosen one. A click chooses it, a double click
// also launches it; neither reaches the card.
Rectangle {
    id: root
    objectName: "detailChip"

    required property ContactCardState card
    required property string text
    required property string number
    required property string keyId

    // The card goes first when the list is rebuilt.
    readonly property bool selected: card !== null && card.selectedKeyId === keyId
    readonly property bool dark: systemPalette.window.hslLightness < 0.5

    implicitWidth: label.implicitWidth + 8
    implicitHeight: label.implicitHeight + 8
    radius: 5
    color: selected && card ? CallKindStyle.chipColor(card.selectedTypeOfContactDetails, root.dark) : "transparent"

    SystemPalette {
        id: systemPalette
    }

    Accessible.role: Accessible.RadioButton
    Accessible.name: root.text + " " + root.number
    Accessible.checkable: true
    Accessible.checked: root.selected
    Accessible.onPressAction: root.card.chipClicked(root.text, root.number)

    Text {
        id: label
        anchors.centerIn: parent
        text: root.text
        font.pixelSize: 10
        font.weight: Font.Light
        color: root.selected || root.dark ? "white" : systemPalette.windowText
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.card.chipClicked(root.text, root.number)
        onDoubleClicked: root.card.chipDoubleClicked(root.text, root.number)
    }
}
