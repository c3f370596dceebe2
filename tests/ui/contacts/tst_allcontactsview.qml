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

        const menu = findChild(ana, "contactMenu")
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
