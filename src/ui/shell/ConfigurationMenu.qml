// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Fusion

// The sidebar's configuration menu, opening upwards from the item it is
// made in.
Menu {
    id: menu

    signal quitRequested

    y: -height

    MenuItem {
        Accessible.onPressAction: clicked()
        objectName: "quitAppItem"
        text: qsTr("Quit app")
        icon.source: "image://symbol/gear"
        icon.color: palette.text
        onTriggered: menu.quitRequested()
    }
}
