// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts

// One section link of the sidebar.
ItemDelegate {
    id: link

    Layout.fillWidth: true
    Layout.leftMargin: 6
    Layout.rightMargin: 6
    // In the tab order, as a tab of a tab bar is.
    focusPolicy: Qt.StrongFocus
    icon.color: highlighted ? palette.highlightedText : palette.buttonText
    Accessible.name: qsTr("Show %1").arg(text)
    Accessible.onPressAction: clicked()
    Accessible.selectable: true
    Accessible.selected: highlighted

    FocusFrame {
        shown: link.visualFocus
        radius: 2
    }
}
