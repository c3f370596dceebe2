// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Ringloft

// A value that follows `target` with the home window's spring: bind a
// property to `value` to have its changes spring into place.
Item {
    id: root

    property real target: 0
    readonly property real value: from + (to - from) * SpringMotion.progress(phase)
    readonly property bool running: motion.running

    property real from: 0
    property real to: 0
    property real phase: 1

    visible: false

    // The target it is made with is where it starts, not a change to
    // spring to.
    property bool made: false
    Component.onCompleted: {
        from = target
        to = target
        made = true
    }
    onTargetChanged: {
        if (!made)
            return
        from = value
        to = target
        motion.restart()
    }

    // Springs from `start` back to the target, as a new value arriving.
    function springFrom(start) {
        from = start
        to = target
        motion.restart()
    }

    NumberAnimation {
        id: motion
        target: root
        property: "phase"
        from: 0
        to: 1
        duration: SpringMotion.duration
    }
}
