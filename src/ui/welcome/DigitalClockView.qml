// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Fusion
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

    // The clock shows no seconds: it ticks at the turn of each minute, and
    // not at all while the window is hidden or minimised.
    Timer {
        objectName: "clockTicks"
        interval: 1000
        repeat: true
        running: root.running && root.visible && root.Window.visibility !== Window.Hidden
                 && root.Window.visibility !== Window.Minimized
        triggeredOnStart: true
        onTriggered: {
            const now = new Date()
            root.date = now
            interval = 60000 - (now.getSeconds() * 1000 + now.getMilliseconds()) + 50
        }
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
