// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtTest
import Ringloft
import RingloftTest

TestCase {
    id: testCase

    name: "SettingsWindow"
    when: windowShown

    Component {
        id: settingsWindowComponent

        SettingsWindow {}
    }

    property HomeWindowViewModel vm: null

    function init() {
        TestSupport.clearPreferences()
        vm = TestSupport.createViewModel()
    }

    function child(parentItem, name) {
        const found = findChild(parentItem, name)
        verify(found, name)
        return found
    }

    // On a screen tall enough the window is as large as its tabs, fixed in
    // width, and nothing scrolls. Made as short as it allows (a small screen,
    // a large scale), all of it stays within reach: the tabs scroll with
    // the scroll bar in sight, and the field that takes the focus at the
    // bottom is scrolled into view.
    function test_shortWindowKeepsEverySettingWithinReach() {
        const window = createTemporaryObject(settingsWindowComponent, testCase, { vm: vm })
        verify(window)
        window.show()
        tryVerify(() => window.visible)
        const scroller = child(window.contentItem, "settingsScroller")
        verify(window.height <= window.Screen.desktopAvailableHeight)
        compare(window.height, window.maximumHeight)
        compare(window.minimumWidth, window.width)
        compare(window.maximumWidth, window.width)
        verify(!scroller.scrolls)
        verify(!scroller.ScrollBar.vertical.visible)

        verify(window.minimumHeight < window.height)
        window.height = window.minimumHeight
        tryVerify(() => scroller.scrolls)
        verify(scroller.ScrollBar.vertical.visible)
        const field = child(window.contentItem, "weatherLocationField")
        const inSight = () => {
            const area = field.mapToItem(scroller, 0, 0, field.width, field.height)
            return area.y >= 0 && area.y + area.height <= scroller.height
        }
        verify(!inSight())
        field.forceActiveFocus(Qt.TabFocusReason)
        verify(field.activeFocus)
        verify(inSight())
        verify(scroller.contentY > 0)
    }
}
