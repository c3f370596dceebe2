// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import Ringloft

TestCase {
    id: testCase

    name: "SearchBar"
    when: windowShown
    visible: true
    width: 400
    height: 100

    Component {
        id: barComponent

        SearchBar {
            width: 400
            onEdited: typed => text = typed
        }
    }

    // Each time the search gets its first letter, the clear key springs
    // from its smallest to its full size, growing at every step and never
    // past it, and ends exactly there; cleared, it is gone at once and
    // waits at its smallest, with no spring back drawn for no one.
    function test_clearKeySpringsIntoPlace() {
        const bar = createTemporaryObject(barComponent, testCase)
        const field = findChild(bar, "searchField")
        const key = findChild(bar, "clearSearchButton")
        verify(!key.visible)
        const scales = []
        const record = () => scales.push(key.scale)
        key.scaleChanged.connect(record)
        for (const round of ["first", "again"]) {
            scales.length = 0
            mouseClick(field)
            keyClick("a")
            compare(bar.text, "a")
            verify(key.visible, round)
            tryCompare(key, "scale", 1)
            verify(scales.length > 2, round + ": it sprang, " + scales)
            verify(scales[0] > 0.6 && scales[0] < 1, round + ": from its smallest, " + scales)
            for (let i = 1; i < scales.length; ++i)
                verify(scales[i] > scales[i - 1] && scales[i] <= 1, round + ": " + scales)
            keyClick("b")
            compare(bar.text, "ab")
            compare(key.scale, 1)
            keyClick(Qt.Key_Escape)
            compare(bar.text, "")
            verify(!key.visible, round)
            compare(key.scale, 0.6)
        }
        key.scaleChanged.disconnect(record)
    }
}
