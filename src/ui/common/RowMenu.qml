// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Fusion

// The context menu of a list row. Opened from the keyboard it hangs from
// the row; closed, it gives the keyboard focus back to where it was.
Menu {
    id: menu

    // The item the focus goes back to.
    property Item focusBefore: null

    // The menu key and Shift+F10 on `row`.
    function popupAt(row) {
        menu.popup(row, Math.min(60, row.width / 2), row.height / 2)
    }

    onAboutToShow: focusBefore = menu.parent ? menu.parent.Window.activeFocusItem : null
    onClosed: {
        if (focusBefore && focusBefore.visible)
            focusBefore.forceActiveFocus()
        focusBefore = null
    }
}
