// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Ringloft

// The settings window, opened from the application menu. It takes its size
// from its tabs.
ApplicationWindow {
    id: window

    required property HomeWindowViewModel vm

    // The controls draw with the application palette, light or dark.
    Component.onCompleted: AppearancePalette.follow(window)

    title: qsTr("Ringloft Settings")
    width: view.implicitWidth
    height: view.implicitHeight
    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height

    // What can change outside Ringloft is read again each time it opens.
    onVisibleChanged: if (visible) view.refresh()

    SettingsView {
        id: view
        anchors.fill: parent
        vm: window.vm
    }
}
