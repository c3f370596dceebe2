// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

// The frame that shows which control or row has the keyboard focus, for
// the parts the style draws no frame around: two points of the palette's
// highlight colour just inside the parent's edge.
Rectangle {
    // Whether it shows; the parent's activeFocus, or its visualFocus for a
    // control that a click also focuses.
    property bool shown

    SystemPalette {
        id: systemPalette
    }

    anchors.fill: parent
    visible: shown
    color: "transparent"
    border.width: 2
    border.color: systemPalette.highlight
    Accessible.ignored: true
}
