// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtTest
import Ringloft
import RingloftTest

TestCase {
    id: testCase

    name: "FavoritesView"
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

            FavoritesView {
                id: view
                anchors.fill: parent
                vm: testCase.vm
            }
        }
    }

    function init() {
        TestSupport.clearPreferences()
        ListScreensTestSupport.removeAllCards()
    }

    function cleanup() {
        ListScreensTestSupport.setDarkAppearance(false)
    }

    function createScreen(telcos) {
        vm = TestSupport.createViewModel()
        for (const telco of telcos)
            vm.favoritesDataService.addFavoriteTelco(telco[0], telco[1], telco[2])
        vm.favoritesDataService.fetchFavoriteTelcos()
        const frame = createTemporaryObject(screen, testCase)
        verify(frame)
        const list = findChild(frame.view, "favoritesList")
        tryCompare(list, "count", telcos.length)
        tryVerify(() => list.count === 0 || list.itemAtIndex(list.count - 1) !== null)
        return frame.view
    }

    function row(view, index) {
        return findChild(view, "favoritesList").itemAtIndex(index)
    }

    function names(view) {
        const list = findChild(view, "favoritesList")
        const shown = []
        for (let i = 0; i < list.count; ++i)
            shown.push(findChild(row(view, i), "telcoNameText").text)
        return shown
    }

    function test_absentSections() {
        const view = createScreen([])
        verify(!findChild(view, "contactsHeader").visible)
        verify(!findChild(view, "telcosHeader").visible)
        verify(!findChild(view, "actionsHeader").visible)
        verify(findChild(view, "addTelcoPlus").visible)
    }

    // "Add Telco" waits for both fields; a Zoom link becomes a last row
    // "Team", "Zoom", the link; editing it to a Webex link keeps "Zoom".
    function test_addAndEdit() {
        const view = createScreen([["Office", "telephone", "+34 600 111 222"]])
        mouseClick(findChild(view, "addTelcoPlus"))
        const sheet = findChild(view, "telcoSheet")
        tryVerify(() => sheet.opened)
        const addButton = findChild(sheet.contentItem, "addTelcoButton")
        verify(!addButton.enabled)
        findChild(sheet.contentItem, "telcoNameField").forceActiveFocus()
        keyClick(Qt.Key_Space)
        verify(!addButton.enabled)
        findChild(sheet.contentItem, "telcoValueField").forceActiveFocus()
        keyClick(Qt.Key_Space)
        verify(addButton.enabled)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !sheet.visible)
        compare(vm.allFavoriteTelcos.count, 1)

        mouseClick(findChild(view, "addTelcoPlus"))
        tryVerify(() => sheet.opened)
        const sheetView = findChild(sheet.contentItem, "telcoSheetView")
        sheetView.telcoName = "Team"
        sheetView.telcoValue = "https://zoom.us/j/987"
        keyClick(Qt.Key_Return)
        tryVerify(() => !sheet.visible)
        tryCompare(vm.allFavoriteTelcos, "count", 2)
        tryVerify(() => row(view, 1) !== null)
        compare(findChild(row(view, 1), "telcoNameText").text, "Team")
        compare(findChild(row(view, 1), "telcoKindText").text, "Zoom")
        compare(findChild(row(view, 1), "telcoValueText").text, "https://zoom.us/j/987")

        findChild(row(view, 1), "editFavorite").triggered()
        tryVerify(() => sheet.opened)
        const editView = findChild(sheet.contentItem, "telcoSheetView")
        compare(editView.telcoName, "Team")
        editView.telcoValue = "https://acme.webex.com/meet/team"
        mouseClick(findChild(sheet.contentItem, "addTelcoButton"))
        tryVerify(() => !sheet.visible)
        tryCompare(findChild(row(view, 1), "telcoValueText"), "text", "https://acme.webex.com/meet/team")
        compare(findChild(row(view, 1), "telcoKindText").text, "Zoom")
    }

    function test_dragThirdToTopSurvivesReopening() {
        const view = createScreen([["One", "zoom", "https://zoom.us/j/1"],
                                   ["Two", "zoom", "https://zoom.us/j/2"],
                                   ["Three", "zoom", "https://zoom.us/j/3"]])
        const third = row(view, 2)
        mouseDrag(third, 200, third.height / 2, 0, -2.5 * third.height)
        tryCompare(vm.allFavoriteTelcos, "count", 3)
        tryVerify(() => names(view)[0] === "Three")
        // The screen goes before the view model and its store.
        view.parent.parent.destroy()
        wait(0)
        TestSupport.destroyViewModel()
        compare(ListScreensTestSupport.telcoNamesAfterReopening(), ["Three", "One", "Two"])
    }

    function test_doubleClickCallsThroughTheClipboard() {
        const view = createScreen([["Office", "not recognized", "+34 600 111 222"]])
        mouseDoubleClickSequence(row(view, 0), 200, 20)
        compare(TestSupport.clipboardText(), "+34 600 111 222")
        tryVerify(() => TestSupport.openedUrls().indexOf("tel://+34600111222") >= 0)
        findChild(row(view, 0), "removeFavoriteTelco").triggered()
        tryCompare(vm.allFavoriteTelcos, "count", 0)
    }

    // Nine favourite contacts fill more than the screen: the links below
    // them come into view by scrolling the page, and "+" stays on screen.
    function test_manyFavoriteContactsScrollWithTheLinks() {
        for (let i = 0; i < 9; ++i)
            TestSupport.writeContact("c" + i, "Family" + i, "Given", "", "+34 600 000 00" + i)
        const view = createScreen([["Team", "zoom", "https://zoom.us/j/987"]])
        tryCompare(vm.allContacts, "count", 9)
        for (let i = 0; i < 9; ++i)
            vm.favoritesDataService.addFavoriteContact("Given", "Family" + i, "c" + i)
        vm.favoritesDataService.fetchFavoriteContacts()
        tryCompare(vm.allFavoriteContacts, "count", 9)
        waitForRendering(view)

        const plus = findChild(view, "addTelcoPlus")
        const plusAt = plus.mapToItem(view, 0, 0)
        verify(plus.visible && plusAt.y >= 0 && plusAt.y + plus.height <= view.height,
               "\"+\" at " + plusAt.y)

        // What the page shows ends where the row of "+" begins.
        const pageBottom = plusAt.y
        const onScreen = () => {
            const telco = row(view, 0)
            if (!telco)
                return false
            const at = telco.mapToItem(view, 0, 0)
            return at.y >= 0 && at.y + telco.height <= pageBottom
        }
        verify(!onScreen(), "the link starts below the contacts")
        for (let turns = 0; turns < 40 && !onScreen(); ++turns) {
            mouseWheel(view, view.width / 2, view.height / 3, 0, -120)
            wait(20)
        }
        verify(onScreen(), "the link came into view")
        compare(findChild(row(view, 0), "telcoNameText").text, "Team")

        mouseClick(plus)
        tryVerify(() => findChild(view, "telcoSheet").opened)
    }

    // Keys alone: the favourites coming on screen take the focus into the
    // links; Down moves the framed current link, Ctrl+Down and Ctrl+Up move
    // the link itself (kept in that order in the store), the menu key opens
    // its menu, Delete removes it, Return calls it as a double click does.
    // Tab leads to "+", whose sheet takes the focus in its name field and
    // gives it back when it closes.
    function test_keyboardOnly() {
        const view = createScreen([["One", "zoom", "https://zoom.us/j/1"],
                                   ["Two", "zoom", "https://zoom.us/j/2"],
                                   ["Three", "zoom", "https://zoom.us/j/3"]])
        const list = findChild(view, "favoritesList")
        view.shown = false
        view.shown = true
        verify(list.activeFocus)
        compare(list.currentIndex, 0)
        compare(row(view, 0).Accessible.name, "One, Zoom, https://zoom.us/j/1")

        keyClick(Qt.Key_Down, Qt.ControlModifier)
        tryCompare(vm.allFavoriteTelcos, "count", 3)
        tryVerify(() => names(view).join() === "Two,One,Three")
        compare(list.currentIndex, 1)
        keyClick(Qt.Key_Up, Qt.ControlModifier)
        tryVerify(() => names(view).join() === "One,Two,Three")
        compare(list.currentIndex, 0)
        keyClick(Qt.Key_Up, Qt.ControlModifier)
        compare(names(view), ["One", "Two", "Three"])

        keyClick(Qt.Key_Down)
        compare(list.currentIndex, 1)
        const menu = findChild(row(view, 1), "telcoMenu")
        keyClick(Qt.Key_Menu)
        tryVerify(() => menu.opened)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !menu.visible)
        verify(list.activeFocus)

        keyClick(Qt.Key_Return)
        tryVerify(() => TestSupport.openedUrls().concat(TestSupport.browserOpenedUrls())
                  .indexOf("https://zoom.us/j/2") >= 0)
        compare(TestSupport.clipboardText(), "https://zoom.us/j/2")

        keyClick(Qt.Key_Delete)
        tryCompare(vm.allFavoriteTelcos, "count", 2)
        tryVerify(() => names(view).join() === "One,Three")

        keyClick(Qt.Key_Tab)
        const plus = findChild(view, "addTelcoPlus")
        verify(plus.activeFocus)
        keyClick(Qt.Key_Space)
        const sheet = findChild(view, "telcoSheet")
        tryVerify(() => sheet.opened)
        const nameField = findChild(sheet.contentItem, "telcoNameField")
        tryVerify(() => nameField.activeFocus)
        for (const character of "Desk")
            keyClick(character)
        keyClick(Qt.Key_Tab)
        for (const character of "+34600333444")
            keyClick(character)
        keyClick(Qt.Key_Return)
        tryVerify(() => !sheet.visible)
        tryCompare(vm.allFavoriteTelcos, "count", 3)
        verify(plus.activeFocus)
        // Opened again, the sheet starts in its name field again.
        keyClick(Qt.Key_Space)
        tryVerify(() => sheet.opened)
        tryVerify(() => nameField.activeFocus)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !sheet.visible)

        // The order the keys made is the one stored.
        view.parent.parent.destroy()
        wait(0)
        TestSupport.destroyViewModel()
        compare(ListScreensTestSupport.telcoNamesAfterReopening(), ["One", "Three", "Desk"])
    }

    // Keys alone on the favourite contacts: coming on screen they take the
    // focus, the first card framed as the current one; Down and Up move it,
    // and go on from the last contact to the first link and back; the menu
    // key opens the card's menu, Return launches its number as a double
    // click on it does, Delete removes it from the favourites.
    function test_favoriteContactsByKeys() {
        TestSupport.writeContact("ada", "Lovelace", "Ada", "", "+34 600 111 001")
        TestSupport.writeContact("bob", "Babbage", "Charles", "", "+34 600 111 002")
        const view = createScreen([["Team", "zoom", "https://zoom.us/j/987"]])
        tryCompare(vm.allContacts, "count", 2)
        vm.favoritesDataService.addFavoriteContact("Ada", "Lovelace", "ada")
        vm.favoritesDataService.addFavoriteContact("Charles", "Babbage", "bob")
        vm.favoritesDataService.fetchFavoriteContacts()
        tryCompare(vm.allFavoriteContacts, "count", 2)
        const contacts = findChild(view, "favoriteContactsList")
        const links = findChild(view, "favoritesList")
        tryCompare(contacts, "count", 2)
        view.shown = false
        view.shown = true
        verify(contacts.activeFocus)
        compare(contacts.Accessible.name, "Favorite contacts")
        compare(contacts.currentIndex, 0)
        const first = contacts.currentCard
        verify(first.keyboardCurrent)
        const names = [first.Accessible.name]

        keyClick(Qt.Key_Down)
        compare(contacts.currentIndex, 1)
        verify(!first.keyboardCurrent)
        verify(contacts.currentCard.keyboardCurrent)
        names.push(contacts.currentCard.Accessible.name)
        compare(names.sort(), ["Ada Lovelace", "Charles Babbage"])
        keyClick(Qt.Key_Down)
        verify(links.activeFocus)
        compare(links.currentIndex, 0)
        keyClick(Qt.Key_Up)
        verify(contacts.activeFocus)
        compare(contacts.currentIndex, 1)

        const card = contacts.currentCard
        const menu = findChild(card, "favoriteContactMenu")
        keyClick(Qt.Key_Menu)
        tryVerify(() => menu.opened)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !menu.visible)
        verify(contacts.activeFocus)

        const number = card.contact.id === "ada" ? "+34600111001" : "+34600111002"
        keyClick(Qt.Key_Return)
        tryVerify(() => TestSupport.openedUrls().indexOf("tel://" + number) >= 0,
                  5000, TestSupport.openedUrls().join())

        const removed = card.contact.id
        keyClick(Qt.Key_Delete)
        tryCompare(vm.allFavoriteContacts, "count", 1)
        tryCompare(contacts, "count", 1)
        verify(contacts.activeFocus)
        compare(contacts.currentIndex, 0)
        verify(contacts.currentCard.contact.id !== removed)
        keyClick(Qt.Key_Delete)
        tryCompare(vm.allFavoriteContacts, "count", 0)
        // With no contact left, the links have the keyboard.
        tryVerify(() => links.activeFocus)
    }

    function test_review_data() {
        return [ { tag: "light", dark: false }, { tag: "dark", dark: true } ]
    }

    function test_review(data) {
        ListScreensTestSupport.setDarkAppearance(data.dark)
        TestSupport.writeContact("ana", "Ruiz", "Ana", "", "+34 600 111 222")
        const view = createScreen([["Team", "zoom", "https://zoom.us/j/987"],
                                   ["Office", "not recognized", "+34 600 111 222"],
                                   ["Standup", "meet", "https://meet.google.com/abc-defg-hij"]])
        vm.addFavoriteContact(vm.allContacts.count > 0 ? vm.selectedContact : vm.selectedContact)
        tryVerify(() => vm.allContacts.count === 1)
        waitForRendering(view)
        grabImage(view.parent.parent).save(TestSupport.reviewFile("favorites-" + data.tag + ".png"))
    }
}
