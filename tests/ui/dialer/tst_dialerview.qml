// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtTest
import Ringloft
import RingloftTest

TestCase {
    id: testCase

    name: "DialerView"
    when: windowShown
    visible: true
    width: 400
    height: 600

    Component {
        id: dialerComponent

        Pane {
            id: frame
            property alias view: view
            property HomeWindowViewModel vm
            width: 400
            height: 600
            padding: 0

            DialerView {
                id: view
                vm: frame.vm
                anchors.fill: parent
            }
        }
    }

    property HomeWindowViewModel vm: null

    function init() {
        TestSupport.clearPreferences()
        vm = TestSupport.createViewModel()
    }

    function createDialer() {
        const frame = createTemporaryObject(dialerComponent, testCase, { vm: vm })
        verify(frame)
        return frame.view
    }

    function child(view, name) {
        const found = findChild(view, name)
        verify(found, name)
        return found
    }

    function press(view, key) {
        mouseClick(child(view, "key_" + key))
    }

    function test_keypadOrder() {
        const view = createDialer()
        const expected = ["7", "8", "9", "4", "5", "6", "1", "2", "3", "*", "0", "#"]
        let previous = null
        for (const key of expected) {
            const button = child(view, "key_" + key)
            compare(button.width, 60)
            compare(button.height, 60)
            const position = button.mapToItem(view, 0, 0)
            if (previous)
                verify(position.y > previous.y || (position.y === previous.y && position.x > previous.x), key)
            previous = position
        }
        compare(child(view, "callButton").text, "✆")
    }

    function test_emptyDisplayShowsNoDeleteKeyAndNoWarning() {
        const view = createDialer()
        const dialer = vm.dialer
        dialer.display = ""
        dialer.isInvalidNumber = true
        dialer.isInvalidNumberFromClipBoard = true
        vm.dialer = dialer
        verify(vm.dialer.isInvalidNumber && vm.dialer.isInvalidNumberFromClipBoard)
        verify(!child(view, "deleteKey").visible)
        compare(child(view, "invalidNumberWarning").opacity, 0)
        compare(child(view, "invalidClipboardWarning").opacity, 0)
    }

    function test_invalidCharactersShowTheWarning() {
        const view = createDialer()
        for (const key of ["1", "2", "*"])
            press(view, key)
        compare(child(view, "numberField").text, "12*")
        compare(vm.dialer.display, "12*")
        compare(child(view, "invalidNumberWarning").opacity, 1)
        compare(child(view, "invalidClipboardWarning").opacity, 0)
        waitForRendering(view)
        grabImage(view.parent).save(TestSupport.reviewFile("dialer-invalid-number.png"))
    }

    function test_deleteKeyRemovesTheLastCharacterAndRevalidates() {
        const view = createDialer()
        press(view, "5")
        press(view, "#")
        compare(child(view, "invalidNumberWarning").opacity, 1)
        mouseClick(child(view, "deleteKey"))
        compare(vm.dialer.display, "5")
        verify(!vm.dialer.isInvalidNumber)
        compare(child(view, "invalidNumberWarning").opacity, 0)
        mouseClick(child(view, "deleteKey"))
        compare(vm.dialer.display, "")
        verify(!child(view, "deleteKey").visible)
    }

    // Whatever was pasted, the delete key takes away one whole character as
    // the field shows it, never half of one.
    function test_deleteKeyRemovesAWholeCharacter_data() {
        return [
            { tag: "emoji", display: "5\uD83D\uDE00", left: "5" },
            { tag: "flag", display: "5\uD83C\uDDEA\uD83C\uDDF8", left: "5" },
            { tag: "family", display: "5\uD83D\uDC68\u200D\uD83D\uDC69\u200D\uD83D\uDC67", left: "5" },
            { tag: "accented letter", display: "5e\u0301", left: "5" },
            { tag: "emoji before a digit", display: "\uD83D\uDE005", left: "\uD83D\uDE00" },
        ]
    }

    function test_deleteKeyRemovesAWholeCharacter(data) {
        const view = createDialer()
        vm.dialerDisplayText = data.display
        compare(child(view, "numberField").text, data.display)
        mouseClick(child(view, "deleteKey"))
        compare(vm.dialer.display, data.left)
        compare(child(view, "numberField").text, data.left)
        compare(vm.dialer.isInvalidNumber, data.left !== "5")
    }

    function test_typingStoresAndChecksTheNumber() {
        const view = createDialer()
        const field = child(view, "numberField")
        mouseClick(field)
        keyClick("6")
        keyClick("a")
        compare(vm.dialer.display, "6a")
        verify(vm.dialer.isInvalidNumber)
        keyClick(Qt.Key_Backspace)
        verify(!vm.dialer.isInvalidNumber)
    }

    function test_longPressOnZero_data() {
        return [
            { tag: "quick press", hold: 0, releaseAway: false, display: "0", detected: false },
            { tag: "half a second", hold: 700, releaseAway: false, display: "+", detected: false },
            { tag: "released away", hold: 700, releaseAway: true, display: "", detected: true },
        ]
    }

    function test_longPressOnZero(data) {
        const view = createDialer()
        const zero = child(view, "key_0")
        mousePress(zero)
        if (data.hold > 0)
            wait(data.hold)
        if (data.releaseAway) {
            mouseMove(zero, -200, -200)
            mouseRelease(zero, -200, -200)
        } else {
            mouseRelease(zero)
        }
        compare(vm.dialer.display, data.display)
        compare(view.longPressDetected, data.detected)
        if (data.detected) {
            // The next key of any kind types "+" instead of itself.
            press(view, "7")
            compare(vm.dialer.display, "+")
            verify(!view.longPressDetected)
        }
    }

    function test_longPressOnOtherKeysDoesNothing() {
        const view = createDialer()
        const seven = child(view, "key_7")
        mousePress(seven)
        wait(700)
        mouseRelease(seven)
        compare(vm.dialer.display, "7")
        verify(!view.longPressDetected)
    }

    function test_callButtonCalls() {
        const view = createDialer()
        for (const key of ["6", "0", "0"])
            press(view, key)
        mouseClick(child(view, "callButton"))
        compare(TestSupport.openedUrls(), ["tel://600"])
        compare(vm.dialer.display, "")
    }

    // Whatever the dial pad holds is shown whole, from its first character
    // to its last: what Ctrl+Return calls is what the person sees.
    function test_longNumberShowsWhole_data() {
        return [
            { tag: "short", display: "600", typed: "" },
            { tag: "chosen on a card, then typed after", display: "+34 911 234 567 / 890 123", typed: "4567" },
            { tag: "many separators", display: "+1-418-262-6501-0000-0000-0000-0000-0000-0000", typed: "9" },
            { tag: "wide digits", display: "0000000000000000000", typed: "00000000" },
        ]
    }

    function test_longNumberShowsWhole(data) {
        const view = createDialer()
        const field = child(view, "numberField")
        const keypadTop = child(view, "key_7").mapToItem(view, 0, 0).y
        vm.dialerDisplayText = data.display
        field.forceActiveFocus()
        field.cursorPosition = field.length
        for (const digit of data.typed)
            keyClick(digit)
        compare(vm.dialer.display, data.display + data.typed)
        compare(field.text, vm.dialer.display)
        waitForRendering(field)
        const first = field.positionToRectangle(0)
        const last = field.positionToRectangle(field.length)
        verify(first.x >= 0, "first character at " + first.x)
        verify(last.x <= field.width, "end at " + last.x + " of " + field.width)
        verify(field.font.pixelSize <= 32)
        compare(child(view, "key_7").mapToItem(view, 0, 0).y, keypadTop)
        if (data.tag === "short")
            compare(field.font.pixelSize, 32)
    }

    SystemPalette {
        id: systemPalette
    }

    // The number field shows that it has the keyboard focus with a frame in
    // the highlight colour; Return calls what it holds. Once the dial pad is
    // no longer the screen shown, the field gives the focus up: keys typed
    // elsewhere never reach the number.
    function test_keyboardFocusShowsAndLeavesWithTheScreen() {
        const view = createDialer()
        const field = child(view, "numberField")
        tryVerify(() => field.activeFocus)
        compare(field.background.border.width, 2)
        verify(Qt.colorEqual(field.background.border.color, systemPalette.highlight))
        for (const digit of "600123456")
            keyClick(digit)
        keyClick(Qt.Key_Return)
        compare(TestSupport.openedUrls(), ["tel://600123456"])
        compare(vm.dialer.display, "")
        vm.recentCallsDataService.fetchRecentCalls()
        tryCompare(vm.filteredRecentCalls, "count", 1)

        view.shown = false
        verify(!field.activeFocus)
        compare(field.background.border.width, 1)
        keyClick(Qt.Key_7)
        compare(vm.dialer.display, "")
        view.shown = true
        verify(field.activeFocus)
    }

    // What a screen reader reads: the keys by their digits, the call and the
    // delete keys by what they do, and the warning as an alert.
    function test_accessibleNames() {
        const view = createDialer()
        vm.dialer.display = "12"
        vm.dialer.isInvalidNumber = true
        compare(child(view, "key_7").Accessible.name, "7")
        compare(child(view, "key_0").Accessible.name, "0")
        compare(child(view, "callButton").Accessible.name, "Call")
        compare(child(view, "deleteKey").Accessible.name, "Delete last digit")
        compare(child(view, "numberField").Accessible.name, "Number to call")
        const warning = child(view, "invalidNumberWarning")
        compare(warning.Accessible.role, Accessible.AlertMessage)
        compare(warning.Accessible.name, "invalid number")
        verify(!warning.Accessible.ignored)
        vm.dialer.display = ""
        verify(warning.Accessible.ignored)
    }
}
