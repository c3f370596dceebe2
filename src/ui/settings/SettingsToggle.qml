// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Fusion
import Ringloft

// A settings row's toggle: a check box with the compact padding of a form,
// so that a tab's rows fit its 300-point frame.
CheckBox {
    id: toggle

    // Qt 6.4 lists "Press" for a check box over AT-SPI but does nothing with
    // it, and its "Toggle" flips the box without telling the row: both act
    // here as a click does, and not on a toggle that is shown disabled.
    function pressedByAssistant() {
        if (!enabled)
            return
        toggle.toggle()
        toggle.toggled()
        toggle.clicked()
    }

    topPadding: 2
    bottomPadding: 2
    leftPadding: 0
    Accessible.onPressAction: pressedByAssistant()
    Accessible.onToggleAction: pressedByAssistant()

    FocusFrame {
        shown: toggle.visualFocus
        anchors.margins: -1
        radius: 3
    }
}
