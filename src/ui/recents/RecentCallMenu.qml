// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Fusion
import Ringloft

// The menu of a history row, one for the whole list: it acts on the entry
// of the row it was opened for.
RowMenu {
    id: menu
    objectName: "recentCallMenu"

    // The history screen's, which acts on the entry.
    required property RecentsController controller
    // The entry of the row it was opened for.
    property QtObject entity: null

    // Opens for `row`: hanging from it when opened from the keyboard, at
    // the pointer otherwise.
    function openFor(row, fromKeyboard) {
        entity = row.entity
        if (fromKeyboard)
            popupAt(row)
        else
            popup(row)
    }

    MenuItem {
        // Qt 6.4 lists "Press" for the controls' buttons over AT-SPI but
        // does nothing with it: the buttons here answer it themselves.
        Accessible.onPressAction: clicked()
        objectName: "addToFavorites"
        text: qsTr("Add to favorites")
        icon.source: "image://symbol/star.fill"
        onTriggered: menu.controller.addToFavorites(menu.entity)
    }
    MenuSeparator {}
    MenuItem {
        Accessible.onPressAction: clicked()
        objectName: "copyValue"
        text: qsTr("Copy Value to clipboard")
        icon.source: "image://symbol/doc.on.doc.fill"
        onTriggered: menu.controller.copyValue(menu.entity)
    }
    MenuSeparator {}
    MenuItem {
        Accessible.onPressAction: clicked()
        objectName: "removeFromHistory"
        text: qsTr("Remove from history")
        icon.source: "image://symbol/trash.circle.fill"
        onTriggered: menu.controller.removeFromHistory(menu.entity)
    }
}
