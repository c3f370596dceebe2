// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Fusion
import "FirstUse.js" as FirstUse

// A menu of the window's commands (Actions; null for a separator) whose
// items are made the first time it opens. An Action's shortcut needs no
// menu item, so the commands work from the start, and the window's first
// frame does not wait for items nobody has opened yet.
Menu {
    id: menu

    property var commands: []
    property bool made: false

    function makeItems() {
        if (made)
            return
        made = true
        // Named by their files, so that the window's start does not compile
        // the style's menu items.
        for (const command of commands) {
            const item = command ? FirstUse.make("CommandMenuItem.qml", null, { action: command })
                                 : FirstUse.make("CommandMenuSeparator.qml", null)
            if (item)
                menu.addItem(item as Item)
        }
    }

    onAboutToShow: makeItems()
}
