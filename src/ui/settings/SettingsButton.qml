// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Fusion
import Ringloft

// A push button of the settings window, with a focus frame that reaches
// 3:1 on either palette (the style's own outline does not on the dark one).
Button {
    id: button

    // Qt 6.4 lists "Press" for the controls' buttons over AT-SPI but does
    // nothing with it: the button answers it itself.
    Accessible.onPressAction: if (enabled) clicked()

    FocusFrame {
        shown: button.visualFocus
        anchors.margins: -3
        radius: 4
    }
}
