// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Fusion

// The window's menu bar with the style's menus of its commands, which make
// their items the first time they open (CommandMenu).
MenuBar {
    id: bar

    // Each menu's title and commands: [{ title, commands }].
    required property var commandMenus

    Component {
        id: commandMenu
        CommandMenu {}
    }

    Component.onCompleted: {
        for (const menu of commandMenus)
            bar.addMenu(commandMenu.createObject(bar, menu) as Menu)
    }
}
