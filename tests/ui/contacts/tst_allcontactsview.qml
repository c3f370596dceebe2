// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtTest
import Ringloft
import RingloftTest

TestCase {
    id: testCase

    name: "AllContactsView"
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

            AllContactsView {
                id: view
                anchors.fill: parent
                vm: testCase.vm
            }
        }
    }

    Component {
        id: controllerComponent

        ContactsController {
            viewModel: testCase.vm
        }
    }

    Component {
        id: preferencesComponent

        StoredPreferences {}
    }

    function init() {
        TestSupport.clearPreferences()
        ListScreensTestSupport.removeAllCards()
    }

    function cleanup() {
        ListScreensTestSupport.useDesktopContactStore()
        ListScreensTestSupport.setDarkAppearance(false)
    }

    function createScreen(expectedRows) {
        vm = TestSupport.createViewModel()
        const frame = createTemporaryObject(screen, testCase)
        verify(frame)
        const list = findChild(frame.view, "contactsList")
        tryCompare(list, "count", expectedRows)
        tryVerify(() => list.count === 0 || list.itemAtIndex(Math.min(list.count, 8) - 1) !== null)
        return frame.view
    }

    // The rows of the list: "E" for a section header, the name for a card.
    function rows(view) {
        const list = findChild(view, "contactsList")
        const shown = []
        for (let i = 0; i < list.count; ++i) {
            list.positionViewAtIndex(i, ListView.Contain)
            const row = list.itemAtIndex(i)
            verify(row, "row " + i)
            shown.push(row.isHeader ? "[" + row.initial + "]" : row.contact.title)
        }
        return shown
    }

    function card(view, index) {
        const list = findChild(view, "contactsList")
        list.positionViewAtIndex(index, ListView.Contain)
        const row = list.itemAtIndex(index)
        verify(row && !row.isHeader, "card at " + index)
        tryVerify(() => findChild(row, "contactCard") !== null)
        return findChild(row, "contactCard")
    }

    function test_sectionsByInitial() {
        TestSupport.writeContact("emile", "Émile", "Zoé", "", "")
        TestSupport.writeContact("evans", "Evans", "Bob", "", "")
        TestSupport.writeContact("3m", "3M Europe", "", "", "")
        TestSupport.writeContact("dash", "", "", "-Dash Ltd", "")
        const view = createScreen(8)
        compare(vm.contactsToShow, ["#", "-", "E"])
        const shown = rows(view)
        // -Dash Ltd is filed under "-" and, as it starts with no letter, "#".
        compare(shown.slice(0, 3).sort(), ["-Dash Ltd", "3M Europe", "[#]"])
        compare(shown.slice(3, 5), ["[-]", "-Dash Ltd"])
        compare(shown.slice(shown.indexOf("[E]") + 1).sort(), ["Bob Evans", "Zoé Émile"])
        compare(findChild(view, "countText").text, "4 contacts")
    }

    // A card with a number and nothing else (a phone's quick add) is counted,
    // so it is listed too: under "#", its number standing for its name.
    function test_contactWithOnlyANumberListedUnderNumberSign() {
        TestSupport.writeContact("anon", "", "", "", "+34 600 000 999")
        TestSupport.writeContact("ana", "Ruiz", "Ana", "", "+34 600 111 222")
        const view = createScreen(4)
        compare(findChild(view, "countText").text, "2 contacts")
        compare(rows(view), ["[#]", "+34 600 000 999", "[R]", "Ana Ruiz"])
        const list = findChild(view, "contactsList")
        list.positionViewAtIndex(1, ListView.Contain)
        compare(findChild(list.itemAtIndex(1), "nameText").text, "+34 600 000 999")
    }

    // A right-to-left override in a card's name, organisation or number
    // shows as a mark and reorders nothing.
    function test_bidiControlsReorderNothing() {
        ListScreensTestSupport.writeCard("eve", ["N:exe.\u202Egnp;Eve;;;", "FN:Eve exe.\u202Egnp",
                                                 "ORG:Ac\u202Eme", "TEL;TYPE=CELL:600\u202E111"])
        const view = createScreen(2)
        const eve = card(view, 1)
        compare(findChild(eve, "nameText").text, "\u2068Eve exe.\uFFFDgnp\u2069")
        compare(findChild(eve, "organizationText").text, "\u2068Ac\uFFFDme\u2069")
        mouseClick(eve, 100, 20)
        tryVerify(() => eve.state.isSelected)
        tryCompare(findChild(eve, "numberValueText"), "text", "\u2068600\uFFFD111\u2069")
    }

    function test_oneContactCount() {
        TestSupport.writeContact("ana", "Ruiz", "Ana", "", "+34 600 111 222")
        const view = createScreen(2)
        compare(findChild(view, "countText").text, "1 contacts")
        verify(!findChild(view, "permissionAlert").visible)
    }

    function test_permissionAlert() {
        ListScreensTestSupport.useDeniedContactStore()
        vm = TestSupport.createViewModel()
        const frame = createTemporaryObject(screen, testCase)
        const alert = findChild(frame.view, "permissionAlert")
        tryVerify(() => alert.opened)
        compare(alert.title, "Contacts Permission Denied")
        verify(findChild(frame.view, "permissionAlertMessage").text.length > 0)
        mouseClick(findChild(frame.view, "permissionAlertClose"))
        tryVerify(() => !alert.visible)
    }

    function test_cardStates() {
        TestSupport.writeContact("ana", "Ruiz", "Ana", "", "+34 600 111 222")
        ListScreensTestSupport.writeCard("bea", ["N:Bea;;;;", "FN:Bea", "EMAIL;TYPE=WORK:bea@example.com"])
        ListScreensTestSupport.writeCard("none", ["N:Nobody;;;;", "FN:Nobody"])
        const view = createScreen(6)
        // Rows: [B] Bea, [N] Nobody, [R] Ana Ruiz.
        const bea = card(view, 1)
        const nobody = card(view, 3)
        const ana = card(view, 5)

        // No details: selected, the group kind unchanged, no chip chosen.
        mouseClick(nobody, 40, 20)
        verify(nobody.state.isSelected)
        compare(nobody.state.selectedTypeOfContactDetails, ContactCardState.PhoneNumbers)
        compare(nobody.state.selectedKeyId, "")
        compare(nobody.state.chips.length, 0)

        // E-mail only: its first address chosen and on the dial pad.
        mouseClick(bea, 40, 20)
        verify(bea.state.isSelected)
        verify(!nobody.state.isSelected)
        compare(bea.state.selectedTypeOfContactDetails, ContactCardState.EMailAccounts)
        compare(bea.state.numberValue, "bea@example.com")
        compare(vm.dialer.display, "bea@example.com")
        verify(vm.dialer.isInvalidNumber)

        // A double click on the mobile chip calls it, with its label.
        mouseClick(ana, 40, 20)
        verify(ana.state.isSelected)
        compare(ana.state.selectedKeyId, "mobile.+34 600 111 222")
        const chip = findChild(ana, "details")
        tryVerify(() => chip.visible)
        ana.state.chipDoubleClicked("mobile", "+34 600 111 222")
        tryVerify(() => TestSupport.openedUrls().indexOf("tel://+34600111222") >= 0)
        // A quick action keeps the chip that was chosen.
        ana.state.quickAction(CallKind.Messages)
        compare(ana.state.selectedKeyId, "mobile.+34 600 111 222")

        // A second click collapses it and clears the dial pad.
        mouseClick(ana, 40, 20)
        verify(!ana.state.isSelected)
        compare(vm.dialer.display, "")
    }

    // The chips a card shows, in their order.
    function chips(card) {
        const found = []
        const walk = item => {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (child.objectName === "detailChip")
                    found.push(child)
                walk(child)
            }
        }
        walk(card)
        return found
    }

    // The card of the contact `uid`, brought into view; null while the list
    // has no row for it.
    function cardOf(view, uid) {
        const list = findChild(view, "contactsList")
        for (let i = 0; i < list.count; ++i) {
            list.positionViewAtIndex(i, ListView.Contain)
            const row = list.itemAtIndex(i)
            if (row && !row.isHeader && row.contact.id === uid)
                return card(view, i)
        }
        return null
    }

    function typeInSearch(view, text) {
        const field = findChild(view, "searchField")
        mouseClick(field)
        for (const c of text)
            keyClick(c)
    }

    readonly property var anaCard: ["N:Ruiz;Ana;;;", "FN:Ana Ruiz", "TEL;TYPE=CELL:600 111 222",
                                    "TEL;TYPE=HOME:600 333 444"]

    // What the rows change by, and the number a double click on the phone
    // quick action then calls. A card added elsewhere and a search that
    // keeps the contact keep its delegate; an edit gives it a new one, and
    // scrolling away and back a reused or a new one. The chip chosen before
    // stays through all of them.
    function test_chosenChipSurvivesRebuild_data() {
        return [
            { tag: "another card added", rebuild: "add", kept: true, called: "tel://600333444" },
            { tag: "a search and back", rebuild: "search", kept: true, called: "tel://600333444" },
            { tag: "the card's organization edited", rebuild: "edit", called: "tel://600333444" },
            { tag: "scrolled away and back", rebuild: "scroll", called: "tel://600333444" },
            // The chosen number is gone: the first chip and its number.
            { tag: "the chosen number removed", rebuild: "remove", called: "tel://600111222" },
        ]
    }

    function test_chosenChipSurvivesRebuild(data) {
        ListScreensTestSupport.writeCard("ana", anaCard)
        TestSupport.writeContact("bob", "Evans", "Bob", "", "+44 20 7946 0000")
        if (data.rebuild === "scroll") {
            for (let i = 0; i < 40; ++i)
                TestSupport.writeContact("z" + i, "Zeta" + i, "Zoe", "", "")
        }
        // Rows: [E] Bob Evans, [R] Ana Ruiz, and the [Z] section.
        const view = createScreen(data.rebuild === "scroll" ? 45 : 4)
        const list = findChild(view, "contactsList")
        let ana = cardOf(view, "ana")
        mouseClick(ana, 40, 20)
        verify(ana.state.isSelected)
        tryCompare(chips(ana), "length", 2)
        compare(chips(ana)[0].keyId, "mobile.600 111 222")
        const home = chips(ana)[1]
        compare(home.keyId, "home.600 333 444")
        tryVerify(() => home.x > chips(ana)[0].x) // the row laid out
        mouseClick(home)
        compare(ana.state.selectedKeyId, "home.600 333 444")
        compare(ana.state.numberValue, "600 333 444")
        const before = ana

        if (data.rebuild === "add") {
            TestSupport.writeContact("carla", "Abad", "Carla", "", "600 999 000")
            tryCompare(list, "count", 6, 10000)
        } else if (data.rebuild === "search") {
            typeInSearch(view, "ana")
            tryVerify(() => vm.shouldSearchForContacts)
            tryCompare(list, "count", 2)
            mouseClick(findChild(view, "clearSearchButton"))
            tryVerify(() => !vm.shouldSearchForContacts)
        } else if (data.rebuild === "edit") {
            ListScreensTestSupport.writeCard("ana", anaCard.concat(["ORG:Acme"]))
            tryVerify(() => cardOf(view, "ana").contact.organizationName === "Acme", 10000)
        } else if (data.rebuild === "scroll") {
            list.positionViewAtEnd()
            tryVerify(() => list.itemAtIndex(3) === null)
            list.positionViewAtBeginning()
        } else if (data.rebuild === "remove") {
            ListScreensTestSupport.writeCard("ana", ["N:Ruiz;Ana;;;", "FN:Ana Ruiz",
                                                     "TEL;TYPE=CELL:600 111 222", "ORG:Acme"])
            tryVerify(() => cardOf(view, "ana").contact.organizationName === "Acme", 10000)
        }

        tryVerify(() => cardOf(view, "ana") !== null)
        ana = cardOf(view, "ana")
        if (data.kept)
            verify(ana === before, "the card kept its delegate")
        else if (data.rebuild !== "scroll")
            verify(ana !== before, "the card was built again")
        verify(ana.state.isSelected)
        const expected = data.rebuild === "remove" ? "mobile.600 111 222" : "home.600 333 444"
        tryCompare(ana.state, "selectedKeyId", expected)
        const shownChips = chips(ana)
        for (const chip of shownChips)
            compare(chip.selected, chip.keyId === expected, chip.keyId)
        compare(findChild(ana, "numberValueText").text, expected.slice(expected.indexOf(".") + 1))

        mouseMove(ana, 100, 20)
        const phone = findChild(ana, "phoneAction")
        tryVerify(() => phone.visible)
        mouseDoubleClickSequence(phone)
        tryVerify(() => TestSupport.openedUrls().length > 0)
        compare(TestSupport.openedUrls(), [data.called])
    }

    // While the search waits for the typing to pause, the list shows every
    // contact under every initial: never the last search's result under
    // the initials of the whole book (headers with nobody under them).
    function test_searchPauseShowsEveryone() {
        TestSupport.writeContact("ana", "Ruiz", "Ana", "", "+34 600 111 222")
        TestSupport.writeContact("bob", "Evans", "Bob", "", "+44 20 7946 0000")
        TestSupport.writeContact("zoe", "Zeta", "Zoe", "", "")
        const view = createScreen(6)
        const everyone = ["[E]", "Bob Evans", "[R]", "Ana Ruiz", "[Z]", "Zoe Zeta"]
        compare(rows(view), everyone)
        const list = findChild(view, "contactsList")
        typeInSearch(view, "ana")
        tryVerify(() => vm.shouldSearchForContacts)
        tryCompare(list, "count", 2)
        mouseClick(findChild(view, "clearSearchButton"))
        tryVerify(() => !vm.shouldSearchForContacts)
        tryCompare(list, "count", 6)

        typeInSearch(view, "b")
        wait(100)
        verify(!vm.shouldSearchForContacts, "still within the search's pause")
        compare(rows(view), everyone)
        tryVerify(() => vm.shouldSearchForContacts)
        tryCompare(list, "count", 2)
        compare(rows(view), ["[E]", "Bob Evans"])
    }

    // A search turns rows of cards into headers and back, on the same
    // delegates: a header's row shows no card and the keys still go over it,
    // and each card current is its own row's.
    function test_headersAfterASearchShowNoCard() {
        TestSupport.writeContact("ana", "Ruiz", "Ana", "", "+34 600 111 222")
        TestSupport.writeContact("bob", "Evans", "Bob", "", "+44 20 7946 0000")
        TestSupport.writeContact("zoe", "Zeta", "Zoe", "", "")
        const view = createScreen(6)
        const list = findChild(view, "contactsList")
        typeInSearch(view, "zoe")
        tryVerify(() => vm.shouldSearchForContacts)
        tryCompare(list, "count", 2)
        compare(rows(view), ["[Z]", "Zoe Zeta"])
        mouseClick(findChild(view, "clearSearchButton"))
        tryCompare(list, "count", 6)
        compare(rows(view), ["[E]", "Bob Evans", "[R]", "Ana Ruiz", "[Z]", "Zoe Zeta"])

        for (let i = 0; i < list.count; ++i) {
            const row = list.itemAtIndex(i)
            const shown = findChild(row, "contactCard")
            if (row.isHeader) {
                verify(!shown || !shown.visible, "no card on header " + i)
                verify(findChild(row, "sectionHeader").visible, "header " + i)
            } else {
                verify(shown && shown.visible, "the card of row " + i)
                compare(shown.contact.id, row.contact.id, "row " + i)
            }
        }

        list.positionViewAtBeginning()
        view.shown = false
        view.shown = true
        verify(list.activeFocus)
        // The card current during the search stays current.
        compare(list.currentIndex, 5)
        compare(view.currentCard.contact.id, "zoe")
        verify(view.currentCard.keyboardCurrent)
        keyClick(Qt.Key_Up)
        compare(list.currentIndex, 3)
        compare(view.currentCard.contact.id, "ana")
        keyClick(Qt.Key_Up)
        compare(list.currentIndex, 1)
        compare(view.currentCard.contact.id, "bob")
        keyClick(Qt.Key_Up)
        compare(list.currentIndex, 1)
        keyClick(Qt.Key_Down)
        compare(list.currentIndex, 3)
        verify(view.currentCard.keyboardCurrent)
        compare(view.currentCard.contact.id, "ana")
    }

    // A long list that a search thins into hundreds of runs: its rows on
    // screen are given the result's contacts where they stand, on the
    // delegates they had, each card showing its own contact at its own
    // height; the card that was expanded collapses as its contact goes and
    // is expanded again when the search is cleared.
    function test_searchReplacesTheRowsOfALongListInPlace() {
        for (let i = 0; i < 600; ++i)
            TestSupport.writeContact("m" + i, "Moreno" + (1000 + i), i % 2 ? "Bea" : "Ana", "",
                                     "600 000 " + (100 + i))
        const view = createScreen(601)
        const list = findChild(view, "contactsList")
        const ana = card(view, 1)
        compare(findChild(ana, "nameText").text, "Ana Moreno1000")
        mouseClick(ana, 40, 20)
        verify(ana.state.isSelected)
        tryVerify(() => findChild(ana, "details") !== null)
        const delegates = []
        for (let i = 0; i < 6; ++i)
            delegates.push(list.itemAtIndex(i))

        typeInSearch(view, "bea")
        tryCompare(list, "count", 301)
        for (let i = 1; i < 6; ++i) {
            compare(list.itemAtIndex(i), delegates[i], "the delegate of row " + i)
            const shown = findChild(list.itemAtIndex(i), "contactCard")
            compare(shown.contact.id, "m" + (2 * i - 1), "row " + i)
            compare(findChild(shown, "nameText").text, "Bea Moreno" + (999 + 2 * i), "row " + i)
        }
        verify(!ana.state.isSelected)
        tryVerify(() => findChild(ana, "details") === null)
        verifyRowsLaidOut(list, 0)

        mouseClick(findChild(view, "clearSearchButton"))
        tryCompare(list, "count", 601)
        list.positionViewAtBeginning()
        const again = card(view, 1)
        compare(again.contact.id, "m0")
        verify(again.state.isSelected)
        tryVerify(() => findChild(again, "details") !== null)
        // As the next frame shows it: the card's own layout is polished
        // before that frame is drawn (on a loaded machine the details can
        // come in after the last one).
        waitForRendering(view)
        verifyRowsLaidOut(list, 0)
    }

    // The rows from `first` to the last one shown: each row begins where the
    // one before it ends, and a card is as tall as its own contents (the
    // chips and the value only on the expanded one).
    function verifyRowsLaidOut(list, first) {
        let checked = 0
        for (let i = first; i < list.count; ++i) {
            const row = list.itemAtIndex(i)
            if (!row || row.y > list.contentY + list.height)
                break
            const next = list.itemAtIndex(i + 1)
            if (next)
                compare(next.y, row.y + row.height, "row " + (i + 1) + " follows row " + i)
            if (!row.isHeader) {
                const shown = findChild(row, "contactCard")
                verify(shown, "the card of row " + i)
                compare(shown.contact.id, row.contact.id, "row " + i)
                compare(findChild(shown, "details") !== null, shown.state.isSelected,
                        "the details of row " + i)
                compare(row.height, shown.implicitHeight, "the height of row " + i)
                if (shown.state.isSelected) {
                    const name = findChild(shown, "nameText")
                    const value = findChild(shown, "numberValueText")
                    const chip = chips(shown)[0]
                    const chipTop = chip.mapToItem(shown, 0, 0).y
                    const valueTop = value.mapToItem(shown, 0, 0).y
                    verify(chipTop >= name.mapToItem(shown, 0, 0).y + name.height,
                           "the chips of row " + i + " under the name")
                    verify(valueTop >= chipTop + chip.height, "the value of row " + i + " under its chips")
                    verify(valueTop + value.height <= shown.height, "the value of row " + i + " in its card")
                }
            }
            ++checked
        }
        verify(checked > 5, "rows checked: " + checked)
    }

    // The list keeps the delegates that scroll away and gives them to the
    // rows that come. Cards expanded and collapsed at both ends of a long
    // list, their delegates handed over each time: every card shows its own
    // contact at its own height, and a double click on the expanded card's
    // value calls the value shown, not the chip the card held before.
    // Expands the card of row `index`, once laid out with its `chipCount`
    // chips under its name and its value under them, in view.
    function expand(view, index, chipCount) {
        const shown = card(view, index)
        verify(!shown.state.isSelected)
        mouseClick(shown, 40, 20)
        tryCompare(chips(shown), "length", chipCount)
        const value = findChild(shown, "numberValueText")
        tryVerify(() => {
            const chip = chips(shown)[chipCount - 1]
            const chipTop = chip.mapToItem(shown, 0, 0).y
            return chipTop > findChild(shown, "nameText").height
                && value.mapToItem(shown, 0, 0).y >= chipTop + chip.height
                && shown.height === shown.implicitHeight && shown.height > 60
        })
        verify(card(view, index) === shown)
        return shown
    }

    // The list keeps the delegates that scroll away and gives them to the
    // rows that come. Cards expanded and collapsed at both ends of a long
    // list, their delegates handed over each time: every card shows its own
    // contact at its own height, and a double click on the expanded card's
    // value calls the value shown, not the chip the card held before.
    function test_reusedCardsKeepTheirLayout() {
        ListScreensTestSupport.writeCard("ana", anaCard)
        for (let i = 0; i < 60; ++i) {
            const n = String(i).padStart(2, "0")
            ListScreensTestSupport.writeCard("z" + n, ["N:Zeta" + n + ";Zoe;;;", "FN:Zoe Zeta" + n,
                                                       "TEL;TYPE=CELL:611 000 0" + n,
                                                       "TEL;TYPE=WORK:622 000 0" + n,
                                                       "TEL;TYPE=HOME:633 000 0" + n])
        }
        // Rows: [R] Ana Ruiz, [Z] and the sixty Zetas.
        const view = createScreen(63)
        const list = findChild(view, "contactsList")
        verify(list.reuseItems)
        let pooled = 0
        let reused = 0

        // Ana expanded with her home number chosen, then far away.
        let ana = expand(view, 1, 2)
        mouseClick(chips(ana)[1])
        compare(ana.state.numberValue, "600 333 444")
        const anaDelegate = list.itemAtIndex(1)
        anaDelegate.ListView.pooled.connect(() => ++pooled)
        list.positionViewAtEnd()
        verify(list.itemAtIndex(1) === null)
        verify(pooled > 0, "the expanded card went to the pool")
        // A frame drawn with the cards in the pool: their layouts run there.
        waitForRendering(list)
        verifyRowsLaidOut(list, list.indexAt(10, list.contentY + 1))

        // At the far end: one card expanded, its last chip chosen, collapsed;
        // another expanded and left so.
        const last = expand(view, 62, 3)
        const third = chips(last)[2]
        mouseClick(third)
        compare(last.state.numberValue, third.number)
        mouseClick(last, 40, 20)
        verify(!last.state.isSelected)
        expand(view, 60, 3)
        list.itemAtIndex(60).ListView.reused.connect(() => ++reused)
        anaDelegate.ListView.reused.connect(() => ++reused)
        verifyRowsLaidOut(list, list.indexAt(10, list.contentY + 1))

        // Back to the top, the far delegates handed over to these rows: no
        // frame in between, as when a click follows a turn of the wheel.
        list.positionViewAtBeginning()
        verify(list.itemAtIndex(60) === null)
        verify(list.itemAtIndex(1) !== null)
        verify(reused > 0, "the rows at the top took delegates from the pool")
        verifyRowsLaidOut(list, 0)
        ana = card(view, 1)
        verify(!ana.state.isSelected)

        // Ana expanded again, her home number chosen again; the far end and
        // back once more, and the double click on her value right away.
        ana = expand(view, 1, 2)
        mouseClick(chips(ana)[1])
        compare(ana.state.numberValue, "600 333 444")
        list.positionViewAtEnd()
        tryVerify(() => list.itemAtIndex(1) === null)
        verifyRowsLaidOut(list, list.indexAt(10, list.contentY + 1))
        list.positionViewAtBeginning()
        verifyRowsLaidOut(list, 0)
        ana = card(view, 1)
        verify(ana.state.isSelected)
        // The phone quick action, over the card's top line, and the value.
        mouseMove(ana, 100, 20)
        const phone = findChild(ana, "phoneAction")
        tryVerify(() => phone.visible)
        mouseDoubleClickSequence(phone)
        tryVerify(() => TestSupport.openedUrls().length > 0)
        compare(TestSupport.openedUrls(), ["tel://600333444"])
        const value = findChild(ana, "numberValueText")
        compare(value.text, "600 333 444")
        mouseDoubleClickSequence(value)
        tryVerify(() => TestSupport.openedUrls().length > 1)
        compare(TestSupport.openedUrls(), ["tel://600333444", "tel://600333444"])
        vm.recentCallsDataService.fetchRecentCalls()
        tryCompare(vm.filteredRecentCalls, "count", 2)
        // The history's entry: the value, for Ana (DestinationValueRole, ContactIDRole).
        const entry = vm.filteredRecentCalls.index(0, 0)
        compare(vm.filteredRecentCalls.data(entry, Qt.UserRole + 2), "600 333 444")
        compare(vm.filteredRecentCalls.data(entry, Qt.UserRole + 5), "ana")
    }

    // An address from a card reaches the mail handler encoded, adding no
    // attachment; a number with URL parameters opens nothing.
    function test_quickActionsCarryNoParameters() {
        ListScreensTestSupport.writeCard("eve", ["N:Eve;;;;", "FN:Eve",
                                                 "EMAIL;TYPE=WORK:victim@example.com?attach=/etc/passwd"])
        ListScreensTestSupport.writeCard("tom", ["N:Tom;;;;", "FN:Tom", "TEL;TYPE=CELL:600111222&x=1"])
        const view = createScreen(4)
        // Rows: [E] Eve, [T] Tom.
        const eve = card(view, 1)
        mouseClick(eve, 40, 20)
        verify(eve.state.isSelected)
        compare(findChild(eve, "numberValueText").text, "victim@example.com?attach=/etc/passwd")
        eve.state.quickAction(CallKind.Mail)
        tryVerify(() => TestSupport.openedUrls().length > 0)
        compare(TestSupport.openedUrls(), ["mailto:victim@example.com%3Fattach%3D%2Fetc%2Fpasswd"])

        const tom = card(view, 3)
        mouseClick(tom, 40, 20)
        verify(tom.state.isSelected)
        // A double click on the chosen number makes the card's quick action.
        const number = findChild(tom, "numberValueText")
        tryVerify(() => number.visible && number.width > 0)
        mouseDoubleClickSequence(number)
        tryCompare(vm, "callManagerErrorMessage",
                   "Error Creating call in Workspace with number: Error creating call: 600111222&x=1")
        compare(TestSupport.openedUrls().length, 1)
    }

    SignalSpy {
        id: resetSpy
        signalName: "modelReset"
    }

    // One card edited on disk while the list shows the middle of the book:
    // the list is told of that row alone, never reset, and stays where it
    // was, showing the new details.
    function test_listKeepsItsPlaceWhenACardChanges() {
        for (let i = 0; i < 60; ++i)
            TestSupport.writeContact("m" + i, "Moreno" + (100 + i), "Marta", "", "600 000 " + (100 + i))
        const view = createScreen(61)
        const list = findChild(view, "contactsList")
        list.positionViewAtIndex(30, ListView.Beginning)
        tryVerify(() => list.itemAtIndex(30) !== null)
        const contentY = list.contentY
        const first = list.indexAt(10, contentY + 1)
        const shownId = list.itemAtIndex(first).contact.id
        resetSpy.target = list.model
        resetSpy.clear()
        const removed = []
        const onRemoved = (parent, from, to) => removed.push([from, to])
        list.model.rowsRemoved.connect(onRemoved)

        TestSupport.writeContact("m" + (first - 1), "Moreno" + (99 + first), "Marta", "Acme",
                                 "600 000 " + (99 + first))
        tryVerify(() => {
            const row = list.itemAtIndex(first)
            return row !== null && row.contact.organizationName === "Acme"
        }, 10000)
        list.model.rowsRemoved.disconnect(onRemoved)
        compare(resetSpy.count, 0)
        compare(removed, [[first, first]])
        compare(list.contentY, contentY)
        compare(list.indexAt(10, contentY + 1), first)
        compare(list.itemAtIndex(first).contact.id, shownId)
    }

    function test_quickActionPreferences() {
        const preferences = createTemporaryObject(preferencesComponent, testCase)
        preferences.quickActionIsSetForPhoneCalls = false
        preferences.quickActionIsSetForEmails = false
        ListScreensTestSupport.writeCard("bea", ["N:Bea;;;;", "FN:Bea", "TEL;TYPE=CELL:600111222",
                                                 "EMAIL;TYPE=WORK:bea@example.com"])
        const view = createScreen(2)
        const bea = card(view, 1)
        mouseMove(bea, 100, 20)
        const phone = findChild(bea, "phoneAction")
        tryVerify(() => phone.visible)
        compare(phone.opacity, 0.4)
        verify(!findChild(bea, "emailAction").visible)
        verify(findChild(bea, "textAction").visible)
        verify(!findChild(bea, "facetimeAction").visible)
        verify(!findChild(bea, "facetimeAudioAction").visible)
        mouseClick(phone)
        wait(bea.state.doubleClickInterval + 100)
        verify(!bea.state.isSelected)
        mouseDoubleClickSequence(phone)
        wait(100)
        compare(TestSupport.openedUrls().length, 0)
    }

    function test_avatars_data() {
        return [
            { tag: "given and family", given: "Ana", family: "Ruiz", org: "", letters: "AR" },
            { tag: "given only", given: "Ana", family: "", org: "", letters: "A" },
            { tag: "company", given: "", family: "", org: "Acme", letters: "" },
        ]
    }

    function test_avatars(data) {
        TestSupport.writeContact("one", data.family, data.given, data.org, "")
        const view = createScreen(2)
        const avatar = findChild(card(view, 1), "cardAvatar")
        // A 44-point disc in its 48-point frame.
        const frame = findChild(card(view, 1), "cardAvatarFrame")
        compare([frame.width, frame.height], [48, 48])
        compare([avatar.width, avatar.height], [44, 44])
        compare(findChild(avatar, "avatarInitialsDisc").width, 44)
        compare(avatar.letters, data.letters)
        compare(findChild(avatar, "avatarLetters").visible, data.letters.length > 0)
        compare(findChild(avatar, "avatarBuilding").visible, data.letters.length === 0)
        verify(!avatar.showsPhoto)
    }

    function test_avatarPhoto() {
        ListScreensTestSupport.writeCardWithPhoto("pic", "Ana", "Ruiz")
        const view = createScreen(2)
        const avatar = findChild(card(view, 1), "cardAvatar")
        tryVerify(() => avatar.showsPhoto)
        verify(!findChild(avatar, "avatarInitialsDisc").visible)
    }

    // The alphabet column's letters, when they outnumber its places: the
    // first, the last and others evenly between, in order.
    function test_lettersThatFit_data() {
        const ten = "ABCDEFGHIJ".split("")
        return [
            { tag: "room for all", letters: ten, places: 12, shown: ten },
            { tag: "exactly", letters: ten, places: 10, shown: ten },
            { tag: "four places", letters: ten, places: 4, shown: ["A", "D", "G", "J"] },
            { tag: "two places", letters: ten, places: 2, shown: ["A", "J"] },
            { tag: "one place", letters: ten, places: 1, shown: ["A"] },
            { tag: "no room", letters: ten, places: 0, shown: [] },
        ]
    }

    function test_lettersThatFit(data) {
        vm = TestSupport.createViewModel()
        const controller = createTemporaryObject(controllerComponent, testCase)
        compare(controller.lettersThatFit(data.letters, data.places), data.shown)
    }

    // A book with more initials than a short list has room for keeps its
    // alphabet column inside the list, clear of the search bar, from the
    // first initial to the last; each letter shown still jumps to its
    // contacts.
    function test_alphabetColumnStaysInsideAShortList() {
        const initials = "ABCDEFGHIJKLMNOPQRSTUVWXYZ".split("").concat(["Ø", "Ł", "П", "И", "Ж", "Ω"])
        for (const [i, initial] of initials.entries())
            TestSupport.writeContact("c" + i, initial + "ast", "Kim", "", "")
        vm = TestSupport.createViewModel()
        const view = createTemporaryObject(screen, testCase, { height: 360 }).view
        const list = findChild(view, "contactsList")
        tryCompare(list, "count", initials.length * 2)
        list.forceActiveFocus()
        const column = findChild(view, "alphabetColumn")
        tryVerify(() => column.visible)
        tryVerify(() => column.height > 0)
        verify(column.y >= 0, "the column starts above the list: " + column.y)
        verify(column.y + column.height <= list.height,
               "the column ends below the list: " + (column.y + column.height) + " > " + list.height)
        // The column's order is the list's: the scripts' letters come last.
        const firstInitial = view.letters[0]
        const lastInitial = view.letters[view.letters.length - 1]
        const first = findChild(view, "letter_" + firstInitial)
        const last = findChild(view, "letter_" + lastInitial)
        verify(first && last, "the first and the last letters are shown")
        verify(column.children.length - 1 < initials.length)
        // The last initial's header is the list's last row but one.
        mouseClick(last)
        tryVerify(() => {
            const header = list.itemAtIndex(list.count - 2)
            return header && header.isHeader && header.initial === lastInitial
                   && header.y >= list.contentY && header.y + header.height <= list.contentY + list.height
        })
        mouseClick(first)
        tryVerify(() => {
            const header = list.itemAtIndex(0)
            return header && header.initial === firstInitial && header.y >= list.contentY - 1
                   && header.y + header.height <= list.contentY + list.height
        })
    }

    // The alphabet column shows with the quick actions (the keyboard in the
    // list, the pointer over the screen), and covers none of a card: not its
    // quick actions, at the right end of a card current by the keyboard and
    // of one under the pointer.
    function test_alphabetColumnCoversNoCard() {
        TestSupport.writeContact("ana", "Ruiz", "Ana", "ana@example.org", "+34 600 111 222")
        TestSupport.writeContact("bob", "Evans", "Bob", "bob@example.org", "+34 600 222 333")
        const view = createScreen(4)
        const list = findChild(view, "contactsList")
        list.positionViewAtBeginning()
        view.shown = false
        view.shown = true
        verify(list.activeFocus)
        const column = findChild(view, "alphabetColumn")
        tryVerify(() => column.visible && column.width > 0)
        const columnLeft = column.mapToItem(view, 0, 0).x
        const clearOfTheColumn = (card, what) => {
            const actions = findChild(card, "quickActions")
            verify(actions && actions.visible, what + ": its quick actions show")
            const right = actions.mapToItem(view, actions.width, 0).x
            verify(right <= columnLeft, what + ": the quick actions end at " + right
                   + ", the column starts at " + columnLeft)
            const cardRight = card.mapToItem(view, card.width, 0).x
            verify(cardRight <= columnLeft, what + ": the card ends at " + cardRight)
        }
        clearOfTheColumn(card(view, 1), "the card the keyboard is on")
        const ana = card(view, 3)
        mouseMove(ana, ana.width / 2, ana.height / 2)
        tryVerify(() => findChild(ana, "quickActions") && findChild(ana, "quickActions").visible)
        verify(column.visible)
        compare(column.mapToItem(view, 0, 0).x, columnLeft)
        clearOfTheColumn(ana, "the card under the pointer")
    }

    // Keys alone: the contacts coming on screen take the focus into the
    // list with the first card current (never a section header), framed and
    // showing its quick actions; Up and Down go over the headers; Return
    // launches the card's detail; the menu key opens its menu; Alt and a
    // letter its quick actions; typing starts the search.
    function test_keyboardOnly() {
        TestSupport.writeContact("ana", "Ruiz", "Ana", "", "+34 600 111 222")
        TestSupport.writeContact("bob", "Evans", "Bob", "", "+34 600 222 333")
        const view = createScreen(4)
        compare(rows(view), ["[E]", "Bob Evans", "[R]", "Ana Ruiz"])
        const list = findChild(view, "contactsList")
        list.positionViewAtBeginning()
        view.shown = false
        view.shown = true
        verify(list.activeFocus)
        compare(list.currentIndex, 1)
        const bob = card(view, 1)
        verify(bob.keyboardCurrent)
        verify(findChild(bob, "quickActions").visible)
        verify(findChild(view, "alphabetColumn").visible)
        compare(findChild(view, "letter_R").Accessible.name, "Jump to letter R")

        keyClick(Qt.Key_Down)
        compare(list.currentIndex, 3)
        keyClick(Qt.Key_Down)
        compare(list.currentIndex, 3)
        keyClick(Qt.Key_Up)
        compare(list.currentIndex, 1)
        keyClick(Qt.Key_Up)
        compare(list.currentIndex, 1)
        keyClick(Qt.Key_Down)
        const ana = card(view, 3)
        verify(ana.keyboardCurrent && !bob.keyboardCurrent)
        compare(ana.Accessible.name, "Ana Ruiz")
        const phone = findChild(ana, "phoneAction")
        compare(phone.Accessible.name, "Call Ana Ruiz")
        compare(phone.ToolTip.text, "Call Ana Ruiz (Alt+P)")
        compare(findChild(ana, "textAction").Accessible.name, "Send message to Ana Ruiz")

        const menu = findChild(view, "contactMenu")
        keyClick(Qt.Key_Menu)
        tryVerify(() => menu.opened)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !menu.visible)
        verify(list.activeFocus)

        keyClick(Qt.Key_Return)
        verify(ana.state.isSelected)
        tryVerify(() => TestSupport.openedUrls().indexOf("tel://+34600111222") >= 0)
        vm.recentCallsDataService.fetchRecentCalls()
        tryCompare(vm.filteredRecentCalls, "count", 1)

        keyClick(Qt.Key_Up)
        keyClick(Qt.Key_P, Qt.AltModifier)
        tryVerify(() => TestSupport.openedUrls().indexOf("tel://+34600222333") >= 0)

        keyClick("r")
        keyClick("u")
        verify(findChild(view, "searchField").activeFocus)
        compare(vm.searchTextForContacts, "ru")
    }

    function test_review_data() {
        return [ { tag: "light", dark: false }, { tag: "dark", dark: true } ]
    }

    function test_review(data) {
        ListScreensTestSupport.setDarkAppearance(data.dark)
        TestSupport.writeContact("ana", "Ruiz", "Ana", "Acme", "+34 600 111 222")
        ListScreensTestSupport.writeCard("bea", ["N:Bea;;;;", "FN:Bea", "TEL;TYPE=HOME:600 000 111",
                                                 "EMAIL;TYPE=WORK:bea@example.com"])
        TestSupport.writeContact("3m", "3M Europe", "", "", "")
        ListScreensTestSupport.writeCardWithPhoto("pic", "Carla", "Pic")
        const view = createScreen(8)
        mouseClick(card(view, 3), 40, 20)
        mouseMove(card(view, 3), 200, 20)
        wait(200)
        waitForRendering(view)
        grabImage(view.parent.parent).save(TestSupport.reviewFile("contacts-" + data.tag + ".png"))
    }
}
