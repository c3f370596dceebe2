// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

// The translucent background of the search bars: the window colour, partly
// see-through, over whatever scrolls beneath it.
Rectangle {
    SystemPalette {
        id: systemPalette
    }

    color: Qt.rgba(systemPalette.window.r, systemPalette.window.g, systemPalette.window.b, 0.85)

    Rectangle {
        width: parent.width
        height: 1
        color: systemPalette.mid
        opacity: 0.5
    }
}
