// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// One section link of the sidebar.
ItemDelegate {
    Layout.fillWidth: true
    Layout.leftMargin: 6
    Layout.rightMargin: 6
    icon.color: palette.buttonText
}
