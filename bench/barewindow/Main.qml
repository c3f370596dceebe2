// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls

ApplicationWindow {
    width: 620
    height: 600
    title: "Bare window"
    visible: true

    Label {
        anchors.centerIn: parent
        text: "Hello"
    }
}
