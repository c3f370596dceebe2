// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls

ApplicationWindow {
    id: window

    width: 620
    height: 600
    minimumWidth: 620
    minimumHeight: 600
    title: "Ringloft"
    visible: true
}
