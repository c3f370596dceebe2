// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls

// A settings row's toggle: a check box with the compact padding of a form,
// so that a tab's rows fit its 300-point frame.
CheckBox {
    topPadding: 2
    bottomPadding: 2
    leftPadding: 0
}
