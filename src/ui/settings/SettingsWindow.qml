// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Fusion
import Ringloft

// The settings window, opened from the application menu. It takes its size
// from its tabs.
ApplicationWindow {
    id: window

    required property HomeWindowViewModel vm
    // Commands that work from this window too, each a key sequence and
    // what it runs: { sequence, run }.
    property var commands: []

    // The controls draw with the application palette, light or dark.
    Component.onCompleted: AppearancePalette.follow(window)

    title: qsTr("Ringloft Settings")
    // As large as its tabs; on a screen too short for them (a small screen,
    // a large scale) as tall as the screen allows, or shorter if wanted,
    // the tabs scrolling.
    width: view.implicitWidth
    height: Math.min(view.implicitHeight, Math.min(Screen.height, Screen.desktopAvailableHeight))
    minimumWidth: width
    maximumWidth: width
    minimumHeight: Math.min(200, height)
    maximumHeight: view.implicitHeight

    // What can change outside Ringloft is read again each time it opens.
    onVisibleChanged: if (visible) view.refresh()

    Repeater {
        model: window.commands
        delegate: Item {
            id: command

            required property var modelData

            Shortcut {
                sequence: command.modelData.sequence
                onActivated: command.modelData.run()
            }
        }
    }

    ScreenScroller {
        id: scroller
        objectName: "settingsScroller"
        anchors.fill: parent
        naturalHeight: view.implicitHeight

        SettingsView {
            id: view
            width: scroller.width
            height: scroller.contentHeight
            vm: window.vm
        }
    }
}
