// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Layouts

// The frame every settings tab shares: exactly 350 × 300, holding the tab's
// form with 10 points of space on either side. The tab's rows are its
// children, centred in the frame; a tab that ends in flexible space sets
// `fillsHeight` and closes with an item that has Layout.fillHeight.
Item {
    id: root

    default property alias rows: form.data
    property alias spacing: form.spacing
    property bool fillsHeight: false

    implicitWidth: 350
    implicitHeight: 300
    width: 350
    height: 300

    ColumnLayout {
        id: form

        x: 10
        width: root.width - 20
        height: root.fillsHeight ? root.height : Math.min(implicitHeight, root.height)
        anchors.verticalCenter: root.verticalCenter
        spacing: 2
    }
}
