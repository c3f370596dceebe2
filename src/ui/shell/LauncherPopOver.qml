// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Fusion
import Ringloft

// The launcher's pop-over, hanging from under the right end of the item it
// is made in, with the two quick actions.
Popup {
    id: popOver

    required property HomeWindowViewModel vm

    y: parent ? parent.height : 0
    x: parent ? parent.width - width : 0
    padding: 8
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
    // The keys reach its buttons at once.
    onOpened: contentItem.nextItemInFocusChain().forceActiveFocus()

    ToolbarPopupMenu {
        vm: popOver.vm
    }
}
