// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ringloft

// The time in large heavy digits over the date.
ColumnLayout {
    id: root

    property date date: new Date()
    readonly property date day: date
    // False holds `date` where it is (tests set it).
    property bool running: true

    spacing: 0

    Timer {
        interval: 1000
        repeat: true
        running: root.running && root.visible
        triggeredOnStart: true
        onTriggered: root.date = new Date()
    }

    Label {
        objectName: "clockTime"
        Layout.alignment: Qt.AlignHCenter
        text: WelcomeTexts.clockTime(root.date)
        font.pixelSize: 40
        font.weight: Font.ExtraBold
    }
    Label {
        objectName: "clockDate"
        Layout.alignment: Qt.AlignHCenter
        text: WelcomeTexts.clockDate(root.date)
        font.pointSize: 8
        font.bold: true
    }
}
