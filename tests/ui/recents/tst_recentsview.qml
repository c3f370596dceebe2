// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtTest
import Ringloft
import RingloftTest

TestCase {
    id: testCase

    name: "RecentsView"
    when: windowShown
    visible: true
    width: 400
    height: 600

    property HomeWindowViewModel vm

    Component {
        id: screen

        Pane {
            property alias view: view
            width: 400
            height: 600
            padding: 0

            RecentsView {
                id: view
                anchors.fill: parent
                vm: testCase.vm
            }
        }
    }

    // The favourites screen beside the history, on the same view model.
    Component {
        id: favoritesScreen

        Pane {
            property alias view: favorites
            width: 400
            height: 600
            padding: 0

            FavoritesView {
                id: favorites
                anchors.fill: parent
                vm: testCase.vm
            }
        }
    }

    // 13 March 2024, 10:00 local time: the day the rows are read on.
    readonly property date readingDay: new Date(2024, 2, 13, 10, 0)

    function init() {
        TestSupport.clearPreferences()
        ListScreensTestSupport.removeAllCards()
        TestSupport.writeContact("ana", "Ruiz", "Ana", "", "+34 600 111 222")
    }

    function cleanup() {
        ListScreensTestSupport.setDarkAppearance(false)
    }

    function at(day, hours, minutes) {
        return new Date(2024, 2, day, hours, minutes)
    }

    // One entry of each kind of row, newest first once loaded.
    function createScreen() {
        vm = TestSupport.createViewModel()
        ListScreensTestSupport.addRecentCall("https://meet.jit.si/old", "jitsi", "", "", at(5, 8, 30))
        ListScreensTestSupport.addRecentCall("live:someone", "skype", "", "", at(9, 12, 0))
        ListScreensTestSupport.addRecentCall("https://zoom.us/j/123", "zoom", "", "", at(12, 18, 45))
        ListScreensTestSupport.addRecentCall("+34 600 999 000", "telephone", "gone", "mobile", at(13, 9, 10))
        ListScreensTestSupport.addRecentCall("+34 600 111 222", "telephone", "ana", "mobile", at(13, 9, 5))
        vm.recentCallsDataService.fetchRecentCalls()
        const frame = createTemporaryObject(screen, testCase)
        verify(frame)
        const list = findChild(frame.view, "recentsList")
        tryCompare(list, "count", 5)
        return frame.view
    }

    function cells(view) {
        const list = findChild(view, "recentsList")
        const found = []
        tryVerify(() => list.count === 0 || list.itemAtIndex(list.count - 1) !== null)
        for (let i = 0; i < list.count; ++i) {
            const cell = list.itemAtIndex(i)
            verify(cell, "row " + i)
            cell.now = readingDay
            found.push(cell)
        }
        return found
    }

    function text(cell, objectName) {
        const label = findChild(cell, objectName)
        return label && label.visible ? label.text : null
    }

    // Newest first: the two calls of today, Zoom yesterday, Skype four days
    // and Jitsi eight days before.
    function test_rowsOfEachKind() {
        const rows = cells(createScreen())
        const expected = [
            { title: null, tag: "mobile", value: "+34 600 999 000", day: null, time: "09:10", valueSize: 17 },
            { title: "Ana Ruiz", tag: "mobile", value: "+34 600 111 222", day: null, time: "09:05", valueSize: 11 },
            { title: "Zoom", tag: null, value: "https://zoom.us/j/123", day: "yesterday", time: "18:45", valueSize: 11 },
            { title: null, tag: null, value: null, day: Qt.locale().dayName(6, Locale.LongFormat), time: "12:00" },
            { title: "Jitsi", tag: null, value: "https://meet.jit.si/old", day: "5 Mar, 2024", time: "08:30", valueSize: 11 },
        ]
        for (let i = 0; i < expected.length; ++i) {
            const row = rows[i]
            const want = expected[i]
            compare(text(row, "titleText"), want.title, "title of row " + i)
            compare(text(row, "keyTagText"), want.tag, "tag of row " + i)
            const valueShown = findChild(row, "valueText")
            compare(valueShown.visible && valueShown.parent.visible ? valueShown.text : null, want.value,
                    "value of row " + i)
            if (want.valueSize)
                compare(valueShown.font.pixelSize, want.valueSize, "value font of row " + i)
            compare(text(row, "dayText"), want.day, "day of row " + i)
            compare(text(row, "timeText"), want.time, "time of row " + i)
        }
        // A deleted contact's entry draws no contact avatar; Ana's does.
        compare(findChild(rows[0], "avatarContact").visible, false)
        compare(findChild(rows[1], "avatarContact").visible, true)
    }

    // A right-to-left override in a value, a label or a contact's name shows
    // as a mark and reorders nothing: each text is an isolated run.
    function test_bidiControlsReorderNothing() {
        ListScreensTestSupport.removeAllCards()
        TestSupport.writeContact("eve", "exe.\u202Egnp", "Eve", "", "+34 600 222 333")
        vm = TestSupport.createViewModel()
        ListScreensTestSupport.addRecentCall("600\u202E123", "telephone", "", "mo\u202Ebile", at(13, 9, 10))
        ListScreensTestSupport.addRecentCall("+34 600 222 333", "telephone", "eve", "", at(13, 9, 5))
        vm.recentCallsDataService.fetchRecentCalls()
        const frame = createTemporaryObject(screen, testCase)
        verify(frame)
        tryCompare(findChild(frame.view, "recentsList"), "count", 2)
        const rows = cells(frame.view)
        compare(findChild(rows[0], "valueText").text, "\u2068600\uFFFD123\u2069")
        compare(text(rows[0], "keyTagText"), "\u2068mo\uFFFDbile\u2069")
        compare(text(rows[1], "titleText"), "\u2068Eve exe.\uFFFDgnp\u2069")
        // The history itself keeps the value as it was called.
        const history = vm.allRecentCalls
        compare(history.data(history.index(0, 0), RecentCallsListModel.DestinationValueRole),
                "600\u202E123")
    }

    function test_search_data() {
        return [
            { tag: "number part", search: "+34", count: 2 },
            { tag: "ignores case", search: "MEET", count: 1 },
            { tag: "nothing", search: "zzz", count: 0 },
        ]
    }

    function test_search(data) {
        const view = createScreen()
        const field = findChild(view, "searchField")
        const clearKey = findChild(view, "clearSearchButton")
        const count = findChild(view, "countText")
        compare(count.text, "5 entries")
        verify(!clearKey.visible)
        field.forceActiveFocus()
        for (const character of data.search)
            keyClick(character)
        compare(vm.searchTextForRecents, data.search)
        tryCompare(count, "text", data.count + " entries")
        compare(findChild(view, "recentsList").count, data.count)
        verify(clearKey.visible)
        mouseClick(clearKey)
        compare(vm.searchTextForRecents, "")
        compare(field.text, "")
        tryCompare(count, "text", "5 entries")
        verify(!clearKey.visible)
    }

    function test_removeAndAddToFavorites() {
        const view = createScreen()
        const favorites = createTemporaryObject(favoritesScreen, testCase).view
        const telcos = findChild(favorites, "favoritesList")
        verify(!findChild(favorites, "telcosHeader").visible)
        const zoom = cells(view)[2]
        // The list's one menu acts on the row it was opened for.
        const menu = findChild(view, "recentCallMenu")
        cells(view)[0].openContextMenu()
        zoom.openContextMenu()
        tryVerify(() => menu.opened)
        findChild(menu, "addToFavorites").triggered()
        // The favourites screen shows the entry as a telco of its kind.
        tryCompare(telcos, "count", 1)
        tryVerify(() => telcos.itemAtIndex(0) !== null)
        verify(findChild(favorites, "telcosHeader").visible)
        const telco = telcos.itemAtIndex(0)
        compare(findChild(telco, "telcoNameText").text, "https://zoom.us/j/123")
        compare(findChild(telco, "telcoKindText").text, "Zoom")
        compare(findChild(telco, "telcoValueText").text, "https://zoom.us/j/123")
        findChild(menu, "copyValue").triggered()
        compare(TestSupport.clipboardText(), "https://zoom.us/j/123")
        findChild(menu, "removeFromHistory").triggered()
        const list = findChild(view, "recentsList")
        compare(list.count, 4)
        compare(findChild(view, "countText").text, "4 entries")
        for (const row of cells(view))
            verify(text(row, "titleText") !== "Zoom")
    }

    // A contact's entry goes through the dial pad and the contact; a
    // meeting's link is opened again and the history reloads a second later.
    function test_callAgain() {
        const view = createScreen()
        const rows = cells(view)
        mouseDoubleClickSequence(rows[1], 200, 20)
        tryVerify(() => TestSupport.openedUrls().indexOf("tel://+34600111222") >= 0)
        mouseDoubleClickSequence(rows[2], 200, 20)
        tryVerify(() => TestSupport.openedUrls().concat(TestSupport.browserOpenedUrls())
                  .indexOf("https://zoom.us/j/123") >= 0)
        // Both calls were written to the history.
        tryCompare(findChild(view, "recentsList"), "count", 7, 3000)
    }

    // The list keeps the rows that scroll away and gives them to the rows
    // that come. Far down and back, each row shows its own entry laid out
    // inside it, its menu acts on its own entry, and a double click calls
    // the row's own number again.
    function test_reusedRowsShowTheirOwnEntries() {
        vm = TestSupport.createViewModel()
        for (let i = 0; i < 80; ++i) {
            const n = String(i).padStart(2, "0")
            ListScreensTestSupport.addRecentCall("+34 600 000 0" + n, "telephone", "", "",
                                                 new Date(2024, 2, 12, 10, 80 - i))
        }
        vm.recentCallsDataService.fetchRecentCalls()
        const frame = createTemporaryObject(screen, testCase)
        const view = frame.view
        const list = findChild(view, "recentsList")
        verify(list.reuseItems)
        tryCompare(list, "count", 80)
        tryVerify(() => list.itemAtIndex(3) !== null)
        // The current row stays built; the one after it goes to the pool.
        compare(list.currentIndex, 0)
        const second = list.itemAtIndex(1)
        let pooled = 0
        second.ListView.pooled.connect(() => ++pooled)

        // Each row shown: its entry's value, inside the row, rows end to end.
        const verifyRows = () => {
            let checked = 0
            for (let i = list.indexAt(10, list.contentY + 1); i >= 0 && i < list.count; ++i) {
                const row = list.itemAtIndex(i)
                if (!row || row.y > list.contentY + list.height)
                    break
                const value = findChild(row, "valueText")
                compare(value.text, row.entity.destinationValue, "row " + i)
                compare(value.text, "+34 600 000 0" + String(i).padStart(2, "0"), "row " + i)
                const top = value.mapToItem(row, 0, 0)
                verify(top.x > 0 && top.y >= 0 && top.y + value.height <= row.height,
                       "the value of row " + i + " inside it")
                const next = list.itemAtIndex(i + 1)
                if (next)
                    compare(next.y, row.y + row.height, "row " + (i + 1) + " follows row " + i)
                ++checked
            }
            verify(checked > 5, "rows checked: " + checked)
        }

        list.positionViewAtEnd()
        verify(list.itemAtIndex(1) === null)
        verify(pooled > 0, "the second row went to the pool")
        waitForRendering(list)
        verifyRows()
        list.positionViewAtBeginning()
        verify(list.itemAtIndex(0) !== null)
        verifyRows()

        // The menu of a reused row copies that row's value.
        const third = list.itemAtIndex(2)
        third.openContextMenu()
        const menu = findChild(view, "recentCallMenu")
        tryVerify(() => menu.opened)
        findChild(menu, "copyValue").triggered()
        compare(TestSupport.clipboardText(), "+34 600 000 002")
        menu.close()
        tryVerify(() => !menu.visible)

        mouseDoubleClickSequence(list.itemAtIndex(1), 200, 20)
        tryVerify(() => TestSupport.openedUrls().length > 0)
        compare(TestSupport.openedUrls(), ["tel://+34600000001"])
        // The call was written to the history: one more row.
        tryCompare(list, "count", 81, 3000)
    }

    // Keys alone: the history coming on screen takes the focus into its
    // list; Down moves the framed current row, Return calls it again as a
    // double click does (the call reaches the desktop and the history), the
    // menu key and Shift+F10 open its menu, and typing starts the search,
    // whose Down leads back to the list.
    function test_keyboardOnly() {
        const view = createScreen()
        const list = findChild(view, "recentsList")
        const rows = cells(view)
        view.shown = false
        view.shown = true
        verify(list.activeFocus)
        compare(list.currentIndex, 0)
        verify(rows[0].keyboardCurrent)
        keyClick(Qt.Key_Down)
        compare(list.currentIndex, 1)
        verify(rows[1].keyboardCurrent && !rows[0].keyboardCurrent)
        compare(rows[1].Accessible.name, "Ana Ruiz, Telephone, mobile +34 600 111 222, 09:05")
        compare(rows[1].Accessible.role, Accessible.ListItem)

        const menu = findChild(view, "recentCallMenu")
        keyClick(Qt.Key_Menu)
        tryVerify(() => menu.opened)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !menu.visible)
        keyClick(Qt.Key_F10, Qt.ShiftModifier)
        tryVerify(() => menu.opened)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !menu.visible)
        verify(list.activeFocus)

        keyClick(Qt.Key_Return)
        tryVerify(() => TestSupport.openedUrls().indexOf("tel://+34600111222") >= 0)
        tryCompare(list, "count", 6, 3000)

        const field = findChild(view, "searchField")
        for (const character of "999")
            keyClick(character)
        verify(field.activeFocus)
        compare(vm.searchTextForRecents, "999")
        tryCompare(list, "count", 1)
        keyClick(Qt.Key_Down)
        verify(list.activeFocus)
        keyClick(Qt.Key_Return)
        tryVerify(() => TestSupport.openedUrls().indexOf("tel://+34600999000") >= 0)
    }

    function test_review_data() {
        return [ { tag: "light", dark: false }, { tag: "dark", dark: true } ]
    }

    function test_review(data) {
        ListScreensTestSupport.setDarkAppearance(data.dark)
        const view = createScreen()
        cells(view)
        waitForRendering(view)
        grabImage(view.parent.parent).save(TestSupport.reviewFile("recents-" + data.tag + ".png"))
    }
}
