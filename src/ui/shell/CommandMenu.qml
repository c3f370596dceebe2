// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls

// A menu of the window's commands (Actions; null for a separator) whose
// items are made the first time it opens. An Action's shortcut needs no
// menu item, so the commands work from the start, and the window's first
// frame does not wait for items nobody has opened yet.
Menu {
    id: menu

    property var commands: []
    property bool made: false

    readonly property Component commandItem: Component {
        MenuItem {}
    }
    readonly property Component separatorItem: Component {
        MenuSeparator {}
    }

    function makeItems() {
        if (made)
            return
        made = true
        for (const command of commands)
            menu.addItem(command ? commandItem.createObject(null, { action: command })
                                 : separatorItem.createObject(null))
    }

    onAboutToShow: makeItems()
}
