// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtTest
import Ringloft
import RingloftTest

TestCase {
    id: testCase

    name: "HomeWindowView"
    when: windowShown
    visible: true
    // As wide as the main window.
    width: 620
    height: 700

    Component {
        id: homeComponent

        HomeWindowView {
            width: implicitWidth
            height: implicitHeight
        }
    }

    Component {
        id: mainComponent

        Main {}
    }

    property HomeWindowViewModel vm: null

    function init() {
        TestSupport.clearPreferences()
        vm = TestSupport.createViewModel()
    }

    function cleanup() {
        ListScreensTestSupport.useDesktopContactStore()
        ListScreensTestSupport.setDarkAppearance(false)
    }

    function createHome() {
        const home = createTemporaryObject(homeComponent, testCase, { vm: vm })
        verify(home)
        return home
    }

    function child(parentItem, name) {
        const found = findChild(parentItem, name)
        verify(found, name)
        return found
    }

    function failCall(number) {
        vm.dialerDisplayText = number
        vm.makeCallFromDialer()
    }

    // Tab goes through the toolbar, the sidebar and the screen shown, and
    // each list screen, chosen from its link by the keyboard, takes the
    // focus into its list. Keys typed after leaving the dial pad never
    // reach its number: over the history they start the history's search.
    function test_keyboardReachesEveryScreen() {
        const home = createHome()
        const focusedNames = () => {
            const seen = []
            for (let i = 0; i < 30; ++i) {
                keyClick(Qt.Key_Tab)
                const item = testCase.Window.activeFocusItem
                seen.push(item ? item.objectName : "")
            }
            return seen
        }
        const seen = focusedNames()
        for (const name of ["sidebarToggle", "launcherButton", "dialerLink", "recentsLink",
                            "favoritesLink", "contactsLink", "configurationMenuButton"])
            verify(seen.indexOf(name) >= 0, name + " in " + seen)

        const screens = [
            { link: "dialerLink", shown: "isDialerShown", focus: "numberField" },
            { link: "recentsLink", shown: "isRecentsShown", focus: "recentsList" },
            { link: "favoritesLink", shown: "isFavoritesShown", focus: "favoritesList" },
            { link: "contactsLink", shown: "isContactsShown", focus: "contactsList" },
        ]
        for (const screen of screens) {
            const link = child(home, screen.link)
            link.forceActiveFocus()
            verify(link.visualFocus || link.activeFocus, screen.link)
            keyClick(Qt.Key_Space)
            verify(vm[screen.shown], screen.shown)
            tryVerify(() => child(home, screen.focus).activeFocus, 5000, screen.focus)
            // The list is in the tab order with the rest of the window.
            const cycle = focusedNames()
            verify(cycle.indexOf(screen.focus) >= 0 && cycle.indexOf(screen.link) >= 0,
                   screen.focus + " in " + cycle)
        }

        vm.isDialerShown = true
        tryVerify(() => child(home, "numberField").activeFocus)
        keyClick("6")
        compare(vm.dialer.display, "6")
        vm.isRecentsShown = true
        tryVerify(() => child(home, "recentsList").activeFocus)
        keyClick("7")
        compare(vm.dialer.display, "6")
        compare(vm.searchTextForRecents, "7")
    }

    // The alert of a failed launch takes the focus in its button and gives
    // it back where it was; its message is read out as an alert.
    function test_errorAlertTakesAndGivesBackTheFocus() {
        TestSupport.setUrlHandOverSucceeds(false)
        const home = createHome()
        vm.isDialerShown = true
        const field = child(home, "numberField")
        tryVerify(() => field.activeFocus)
        for (const digit of "600111222")
            keyClick(digit)
        keyClick(Qt.Key_Return)
        const alert = child(home, "errorAlert")
        tryVerify(() => alert.opened)
        const ok = child(alert.footer, "errorAlertOk")
        tryVerify(() => ok.activeFocus)
        compare(child(alert.contentItem, "errorMessage").Accessible.role, Accessible.AlertMessage)
        keyClick(Qt.Key_Space)
        tryVerify(() => !alert.visible)
        tryVerify(() => field.activeFocus)
    }

    function test_startsOnTheWelcomeScreenWithTheClockFirst() {
        const home = createHome()
        verify(child(home, "welcomeView").visible)
        compare(findChild(home, "dialerView"), null)
        // No weather yet: the sidebar's first thing is the clock, and no
        // weather card is made.
        verify(!child(home, "sidebarWeather").visible)
        compare(findChild(home, "sidebarWeatherCard"), null)
        compare(findChild(home, "welcomeWeatherCard"), null)
        const clock = child(home, "sidebarClock")
        verify(clock.visible)
        // Nothing above the clock then, and its time in the heavy weight.
        compare(clock.mapToItem(clock.parent, 0, 0).y, 0)
        compare(child(clock, "clockTime").font.weight, Font.ExtraBold)
        for (const link of ["dialerLink", "recentsLink", "favoritesLink", "contactsLink"])
            verify(!child(home, link).highlighted, link)
        // The configuration menu's button: 24 wide, 50 high.
        const gear = child(home, "configurationMenuButton")
        compare(gear.width, 24)
        compare(gear.height, 50)
        // Its icon is drawn whole, not squeezed by the style's padding.
        verify(gear.availableWidth >= gear.icon.width, gear.availableWidth)
    }

    // At the window's default size the welcome screen has its 400 × 600
    // frame beside the 220-point sidebar (the line between them is drawn
    // over the sidebar's edge), and the main window is exactly as wide as
    // the two; it can be made shorter,
    // never taller.
    function test_welcomeScreenFrameAtTheDefaultSize() {
        const home = createHome()
        compare(child(home, "sidebar").width, 220)
        const welcome = child(home, "welcomeView")
        compare(welcome.width, 400)
        compare(welcome.height, 600)
        verify(!child(welcome, "welcomeScroller").scrolls)

        const window = createTemporaryObject(mainComponent, testCase, { vm: vm })
        verify(window)
        compare(window.width, 620)
        compare(window.width, home.implicitWidth)
        compare(window.minimumWidth, window.width)
        compare(window.maximumWidth, window.width)
        // The test's screen is tall enough for all of it.
        verify(window.fullHeight <= window.Screen.desktopAvailableHeight)
        compare(window.height, window.fullHeight)
        compare(window.maximumHeight, window.fullHeight)
        verify(window.minimumHeight < window.height)
        const shown = child(window.contentItem, "welcomeView")
        compare(shown.width, 400)
        compare(shown.height, 600)
    }

    // Whether the item is wholly inside the view's visible area.
    function inSight(item, view) {
        const area = item.mapToItem(view, 0, 0, item.width, item.height)
        return area.y >= 0 && area.y + area.height <= view.height
    }

    // A window far shorter than the dial pad: the dial pad scrolls, with its
    // scroll bar in sight, and Tab reaches each key and the call button in
    // turn, each scrolled into view as it takes the focus; Space types the
    // focused key and calls from the call button, a digit typed over a key
    // is dialled; Shift+Tab brings the number back into view.
    function test_shortWindowReachesEveryKeyByTab_data() {
        return [
            { tag: "400 high", height: 400 },
            { tag: "330 high", height: 330 },
        ]
    }

    function test_shortWindowReachesEveryKeyByTab(data) {
        const home = createHome()
        home.height = data.height
        vm.isDialerShown = true
        const dialer = child(home, "dialerView")
        tryCompare(dialer, "x", 0)
        const field = child(home, "numberField")
        tryVerify(() => field.activeFocus)
        const scroller = child(dialer, "dialerScroller")
        verify(scroller.scrolls)
        verify(scroller.height < home.height)
        verify(scroller.ScrollBar.vertical.visible)
        compare(scroller.ScrollBar.vertical.policy, ScrollBar.AlwaysOn)
        for (const digit of "60012")
            keyClick(digit)

        const wanted = ["key_7", "key_8", "key_9", "key_4", "key_5", "key_6", "key_1", "key_2",
                        "key_3", "key_*", "key_0", "key_#", "callButton"]
        const reached = []
        for (let i = 0; i < 40 && reached.length < wanted.length; ++i) {
            keyClick(Qt.Key_Tab)
            const item = testCase.Window.activeFocusItem
            if (!item || wanted.indexOf(item.objectName) < 0)
                continue
            verify(inSight(item, scroller), item.objectName + " at "
                   + item.mapToItem(scroller, 0, 0).y + " of " + scroller.height)
            reached.push(item.objectName)
            if (item.objectName === "key_3") {
                keyClick(Qt.Key_Space)
                compare(vm.dialer.display, "600123")
            }
            if (item.objectName === "key_#") {
                keyClick("4")
                compare(vm.dialer.display, "6001234")
            }
        }
        compare(reached, wanted)
        verify(scroller.contentY > 0)
        keyClick(Qt.Key_Space)
        compare(TestSupport.openedUrls(), ["tel://6001234"])

        for (let i = 0; i < 20 && !field.activeFocus; ++i)
            keyClick(Qt.Key_Backtab)
        verify(field.activeFocus)
        verify(inSight(field, scroller))
    }

    // A window shorter than the welcome screen with the weather and the
    // quote (and than the sidebar with its weather card) scrolls the
    // welcome screen by the wheel down to the quote's last line, and the
    // sidebar to its configuration button when the keyboard reaches it.
    // Back at the full height neither scrolls nor shows a scroll bar.
    function test_shortWindowScrollsTheWelcomeScreenAndTheSidebar() {
        vm = TestSupport.createViewModel(0, true)
        const home = createHome()
        home.height = 300
        tryCompare(vm, "randomQuote", TestSupport.quoteText(), 10000)
        tryVerify(() => vm.hasWeatherInfo && vm.cityName === "Madrid", 10000)
        const welcome = child(home, "welcomeView")
        const scroller = child(welcome, "welcomeScroller")
        tryVerify(() => scroller.scrolls)
        verify(scroller.ScrollBar.vertical.visible)
        compare(scroller.contentY, 0)
        const quote = child(welcome, "quote")
        verify(!inSight(quote, scroller))
        for (let i = 0; i < 10 && !scroller.atYEnd; ++i) {
            mouseWheel(scroller, scroller.width / 2, scroller.height / 2, 0, -120)
            wait(50)
        }
        tryVerify(() => scroller.atYEnd && !scroller.moving)
        verify(inSight(quote, scroller))

        const sidebarScroller = child(home, "sidebarScroller")
        verify(sidebarScroller.scrolls)
        const gear = child(home, "configurationMenuButton")
        verify(!inSight(gear, sidebarScroller))
        for (let i = 0; i < 20 && !gear.activeFocus; ++i)
            keyClick(Qt.Key_Tab)
        verify(gear.activeFocus)
        verify(inSight(gear, sidebarScroller))

        home.height = home.implicitHeight
        for (const view of [scroller, sidebarScroller]) {
            verify(!view.scrolls)
            verify(!view.ScrollBar.vertical.visible)
            compare(view.contentY, 0)
        }
    }

    // The window opens with the welcome screen alone: each other screen and
    // the settings window are made the first time they are asked for, and
    // the same one comes back every later time.
    function test_startupMakesOnlyTheWelcomeScreen() {
        const window = createTemporaryObject(mainComponent, testCase, { vm: vm })
        verify(window)
        verify(child(window, "welcomeView").visible)
        const sections = [
            { flag: "isDialerShown", view: "dialerView" },
            { flag: "isRecentsShown", view: "recentsView" },
            { flag: "isFavoritesShown", view: "favoritesView" },
            { flag: "isContactsShown", view: "contactsView" },
        ]
        for (const section of sections)
            compare(findChild(window, section.view), null, section.view)
        compare(findChild(window, "settingsWindow"), null)

        const made = []
        for (let i = 0; i < sections.length; ++i) {
            vm[sections[i].flag] = true
            const view = child(window, sections[i].view)
            tryVerify(() => view.visible && view.x === 0 && view.opacity === 1, 5000,
                      sections[i].view)
            made.push(view)
            for (const later of sections.slice(i + 1))
                compare(findChild(window, later.view), null, later.view)
        }
        for (let i = 0; i < sections.length; ++i) {
            vm[sections[i].flag] = true
            verify(child(window, sections[i].view) === made[i], sections[i].view)
            tryVerify(() => made[i].visible)
        }

        window.showSettings()
        const settings = child(window, "settingsWindow")
        tryVerify(() => settings.visible)
        settings.close()
        tryVerify(() => !settings.visible)
        window.showSettings()
        verify(child(window, "settingsWindow") === settings)
        tryVerify(() => settings.visible)
        settings.close()
    }

    // A screen put away keeps what was done on it: the number typed on the
    // dial pad, and where its cursor was, are there when it comes back.
    function test_screenKeepsItsStateWhileHidden() {
        const home = createHome()
        mouseClick(child(home, "dialerLink"))
        const dialer = child(home, "dialerView")
        const field = child(dialer, "numberField")
        tryVerify(() => field.activeFocus)
        for (const digit of "600123")
            keyClick(digit)
        keyClick(Qt.Key_Left)
        keyClick(Qt.Key_Left)
        compare(field.cursorPosition, 4)

        mouseClick(child(home, "recentsLink"))
        tryVerify(() => !dialer.visible)
        mouseClick(child(home, "dialerLink"))
        verify(child(home, "dialerView") === dialer)
        tryVerify(() => dialer.visible && dialer.x === 0 && field.activeFocus)
        compare(field.text, "600123")
        compare(field.cursorPosition, 4)
        keyClick("9")
        compare(vm.dialer.display, "6001923")
    }

    // The dial pad shown in a window that has not had the keyboard yet (the
    // welcome screen's timer shows it) takes the focus only once the window
    // has it: until then no cursor blinks there, and then the keys reach
    // the number. (The window is made hidden: shown, this platform gives it
    // the keyboard at once.)
    function test_noFocusInAWindowWithoutTheKeyboard() {
        const window = createTemporaryObject(mainComponent, null, { vm: vm, visible: false })
        verify(window)
        vm.isDialerShown = true
        const field = child(window, "numberField")
        tryVerify(() => child(window, "dialerView").x === 0)
        verify(!window.active)
        verify(!field.activeFocus)
        verify(!window.contentItem.activeFocus)

        window.show()
        window.requestActivate()
        tryVerify(() => window.active)
        tryVerify(() => field.activeFocus)
        keyClick("5")
        compare(vm.dialer.display, "5")
    }

    // The contacts screen made after the book is read: the first contact is
    // current once the list shows it, and Return calls it, the keys alone.
    function test_contactsMadeLateStartOnTheFirstContact() {
        ListScreensTestSupport.removeAllCards()
        TestSupport.writeContact("ada", "Lovelace", "Ada", "", "600123456")
        vm = TestSupport.createViewModel()
        tryCompare(vm.allContacts, "count", 1)
        const home = createHome()
        vm.isContactsShown = true
        const list = child(child(home, "contactsView"), "contactsList")
        tryVerify(() => list.activeFocus)
        tryCompare(list, "count", 2)
        keyClick(Qt.Key_Return)
        compare(TestSupport.openedUrls(), ["tel://600123456"])
        ListScreensTestSupport.removeAllCards()
    }

    // The settings window, made when Preferences is first asked for, takes
    // the application's commands as the main window does.
    function test_settingsWindowIsMadeOnFirstUseWithTheCommands() {
        const window = createTemporaryObject(mainComponent, testCase, { vm: vm })
        verify(window)
        window.requestActivate()
        tryVerify(() => window.active)
        keyClick(Qt.Key_Comma, Qt.ControlModifier)
        const settings = child(window, "settingsWindow")
        tryVerify(() => settings.visible && settings.active)
        keyClick(Qt.Key_2, Qt.ControlModifier)
        verify(vm.isRecentsShown)
        keyClick(Qt.Key_4, Qt.ControlModifier)
        verify(vm.isContactsShown)
        tryVerify(() => child(window, "contactsView").visible)
        // Ctrl+, from the settings window brings it forward, still the one.
        keyClick(Qt.Key_Comma, Qt.ControlModifier)
        verify(child(window, "settingsWindow") === settings)
        settings.close()
        tryVerify(() => !settings.visible)
    }

    // The first frame's menu bar shows the menus' titles; the bar with the
    // menus takes its place once it has shown, and they make their items as
    // they first open. The commands' shortcuts work before that and after,
    // and an item of a menu opened by the pointer runs its command.
    function test_menusMakeTheirItemsOnFirstOpening() {
        const window = createTemporaryObject(mainComponent, testCase, { vm: vm, visible: false })
        verify(window)
        const titles = ["&Ringloft", "Tools", "Calls", "&View"]
        const first = window.menuBar
        compare(first.count, titles.length)
        const height = first.height
        verify(height > 0)
        for (let index = 0; index < titles.length; ++index) {
            compare(first.itemAt(index).text, titles[index])
            verify(!(first.menuAt(index) instanceof CommandMenu))
        }
        window.visible = true
        window.requestActivate()
        tryVerify(() => window.active)
        tryVerify(() => window.menuBar !== first)
        const bar = window.menuBar
        compare(bar.count, titles.length)
        compare(bar.height, height)
        for (let index = 0; index < titles.length; ++index) {
            compare(bar.itemAt(index).text, titles[index])
            verify(bar.menuAt(index) instanceof CommandMenu)
        }
        const tools = bar.menuAt(1)
        compare(tools.count, 0)
        keyClick(Qt.Key_3, Qt.ControlModifier)
        verify(vm.isFavoritesShown)

        mouseClick(bar.itemAt(1))
        tryVerify(() => tools.opened)
        compare(tools.count, 7)
        compare(tools.itemAt(4).text, "Recents")
        // Laid out in the menu's list by the next frame, as a person sees it.
        const item = tools.itemAt(4)
        tryVerify(() => item.y > 0)
        mouseClick(item)
        verify(vm.isRecentsShown)
        tryVerify(() => !tools.visible)

        keyClick(Qt.Key_4, Qt.ControlModifier)
        verify(vm.isContactsShown)
        mouseClick(bar.itemAt(1))
        tryVerify(() => tools.opened)
        compare(tools.count, 7)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !tools.visible)

        // By the keyboard: Alt and the title's letter, then the item.
        const view = bar.menuAt(3)
        keyClick(Qt.Key_V, Qt.AltModifier)
        tryVerify(() => view.opened)
        compare(view.count, 1)
        tryVerify(() => view.itemAt(0).width > 0)
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Return)
        tryVerify(() => !view.visible)
        tryVerify(() => !child(window.contentItem, "sidebar").visible)
    }

    function test_linksAreBoundBothWays() {
        const home = createHome()
        mouseClick(child(home, "recentsLink"))
        verify(vm.isRecentsShown)
        verify(child(home, "recentsLink").highlighted)
        // Made as it is first chosen, the history still slides in.
        verify(child(home, "recentsView").x > 0)
        tryVerify(() => child(home, "recentsView").x === 0)

        // The menu command sets the flag; only its link stays chosen.
        vm.isFavoritesShown = true
        verify(!vm.isRecentsShown)
        verify(child(home, "favoritesLink").highlighted)
        verify(!child(home, "recentsLink").highlighted)
        tryVerify(() => !child(home, "welcomeView").visible && !child(home, "recentsView").visible)
        verify(child(home, "favoritesView").visible)
    }

    // Left on the welcome screen, the user is taken to the dial pad, ready
    // to type; a screen they chose themselves keeps the window and the keys.
    function test_welcomeTimerMovesOnlyFromTheWelcomeScreen_data() {
        return [
            { tag: "welcome screen left alone", link: "", shown: "dialerView", bar: "", search: "" },
            { tag: "recents chosen", link: "recentsLink", shown: "recentsView",
              bar: "recentsSearchBar", search: "searchTextForRecents" },
            { tag: "favorites chosen", link: "favoritesLink", shown: "favoritesView", bar: "", search: "" },
            { tag: "contacts chosen", link: "contactsLink", shown: "contactsView",
              bar: "contactsSearchBar", search: "searchTextForContacts" },
        ]
    }

    function test_welcomeTimerMovesOnlyFromTheWelcomeScreen(data) {
        vm = TestSupport.createViewModel(20)
        const home = createHome()
        if (data.link) {
            mouseClick(child(home, data.link))
            tryVerify(() => child(home, data.shown).x === 0)
        }
        if (data.bar) {
            mouseClick(child(child(home, data.bar), "searchField"))
            keyClick("4")
        }
        // Far more than the six ticks it takes.
        wait(400)
        tryVerify(() => child(home, data.shown).visible && child(home, data.shown).x === 0)
        verify(!child(home, "welcomeView").visible)
        compare(vm.isDialerShown, data.shown === "dialerView")
        if (data.shown === "dialerView") {
            keyClick("2")
            compare(vm.dialer.display, "2")
        } else if (data.bar) {
            keyClick("2")
            compare(vm[data.search], "42")
            compare(vm.dialer.display, "")
        }
    }

    function test_errorAlertOnEachFailure() {
        const home = createHome()
        TestSupport.setUrlHandOverSucceeds(false)

        failCall("600111222")
        const alert = child(home, "errorAlert")
        tryVerify(() => alert.opened)
        compare(alert.title, "Error trying to launch call")
        verify(child(alert.contentItem, "errorMessage").text.startsWith("Error Creating call in Workspace with number: "))
        mouseClick(child(alert.footer, "errorAlertOk"))
        tryVerify(() => !alert.visible)
        verify(vm.callManagerErrorMessage.length > 0)

        // The same failure again, with the same message, alerts again.
        failCall("600111222")
        tryVerify(() => alert.opened)
        verify(child(alert.contentItem, "errorMessage").text.endsWith("600111222"))
        mouseClick(child(alert.footer, "errorAlertOk"))
        tryVerify(() => !alert.visible)

        // A different failure shows its own message.
        failCall("600333444")
        tryVerify(() => alert.opened)
        verify(child(alert.contentItem, "errorMessage").text.endsWith("600333444"))
        waitForRendering(home)
        grabImage(home).save(TestSupport.reviewFile("home-error-alert.png"))
        mouseClick(child(alert.footer, "errorAlertOk"))
        tryVerify(() => !alert.visible)
        failCall("600111222")
        tryVerify(() => alert.opened)
    }

    // A call made from the dial pad says where it went, briefly; a call that
    // no application takes says what to install, after the usual message.
    // The favourites screen fades in and out where it stands; the others
    // slide.
    function test_favoritesFadeInPlace() {
        const home = createHome()
        compare(findChild(home, "favoritesView"), null)
        mouseClick(child(home, "favoritesLink"))
        const favorites = child(home, "favoritesView")
        verify(favorites.visible)
        compare(favorites.x, 0)
        verify(favorites.opacity < 1)
        tryCompare(favorites, "opacity", 1)
        mouseClick(child(home, "recentsLink"))
        compare(favorites.x, 0)
        tryCompare(favorites, "opacity", 0)
        tryVerify(() => !favorites.visible)
        compare(child(home, "recentsView").x, 0)
    }

    // The toolbar's and the sidebar's buttons say what they do, in the
    // style's tool tip, when the keyboard reaches them.
    function test_buttonsShowTheirToolTipsByKeyboard() {
        const home = createHome()
        const wanted = {
            "sidebarToggle": "Hide sidebar (Ctrl+0)",
            "launcherButton": "Launcher",
            "configurationMenuButton": "Configuration",
        }
        const seen = []
        for (let i = 0; i < 20 && seen.length < 3; ++i) {
            keyClick(Qt.Key_Tab)
            const item = testCase.Window.activeFocusItem
            if (!item || !(item.objectName in wanted) || seen.indexOf(item.objectName) >= 0)
                continue
            const tip = item.ToolTip.toolTip
            tryVerify(() => tip.visible && tip.text === wanted[item.objectName], 3000,
                      item.objectName)
            verify(tip.background, "the style's tool tip")
            seen.push(item.objectName)
        }
        compare(seen.sort(), Object.keys(wanted).sort())
    }

    function test_launchSaysWhereItWent() {
        TestSupport.installApplication("org.kde.kdeconnect.handler.desktop", "KDE Connect",
                                       "call-start", ["tel", "sms"])
        const home = createHome()
        mouseClick(child(home, "dialerLink"))
        const field = child(home, "numberField")
        tryVerify(() => field.activeFocus)
        for (const digit of "600123")
            keyClick(digit)
        compare(vm.dialer.display, "600123")
        const callButton = child(child(home, "dialerView"), "callButton")
        // The dial pad slides in.
        tryVerify(() => callButton.mapToItem(testCase, callButton.width, 0).x <= testCase.width)
        // The line that says where a launch went is made by the first one.
        compare(findChild(home, "launchConfirmation"), null)
        mouseClick(callButton)
        compare(TestSupport.openedUrls(), ["tel://600123"])
        const confirmation = child(home, "launchConfirmation")
        tryVerify(() => confirmation.visible && confirmation.opacity === 1)
        compare(confirmation.text, "Calling 600123 with KDE Connect")
        compare(confirmation.Accessible.role, Accessible.AlertMessage)
        waitForRendering(home)
        grabImage(home).save(TestSupport.reviewFile("home-launch-confirmed.png"))
        tryVerify(() => !confirmation.visible, 5000)

        TestSupport.setHandledSchemes(["sms", "mailto"])
        for (const digit of "600456")
            keyClick(digit)
        mouseClick(callButton)
        const alert = child(home, "errorAlert")
        tryVerify(() => alert.opened)
        compare(child(alert.contentItem, "errorMessage").text,
                "Error Creating call in Workspace with number: No application on this desktop opens tel: links: 600456")
        const advice = child(alert.contentItem, "errorAdvice")
        verify(advice.visible)
        compare(advice.text, "Install KDE Connect or GNOME Calls to make phone calls.")
        waitForRendering(home)
        grabImage(home).save(TestSupport.reviewFile("home-error-advice.png"))
        verify(!confirmation.visible)
        mouseClick(child(alert.footer, "errorAlertOk"))
        tryVerify(() => !alert.visible)

        // Another failure has no advice.
        TestSupport.setHandledSchemes(["tel"])
        TestSupport.setUrlHandOverSucceeds(false)
        for (const digit of "600789")
            keyClick(digit)
        mouseClick(callButton)
        tryVerify(() => alert.opened)
        verify(!advice.visible)
        mouseClick(child(alert.footer, "errorAlertOk"))
    }

    // A favourite link that nothing opens alerts, and neither the history
    // nor the clipboard (beyond the link it is launched through) hears of it.
    function test_favoriteLinkThatDoesNotOpenAlerts_data() {
        return [
            { tag: "the desktop refuses it", link: "https://meet.jit.si/Team", handOver: false,
              message: "Error Creating telco in browser: The desktop could not open the https: link: https://meet.jit.si/Team" },
            { tag: "a line break inside", link: "https://meet.jit.si/Te\nam", handOver: true,
              message: "Telco not supported: Attempt to open Telco of type: 'https://meet.jit.si/Te\nam'" },
            { tag: "a right-to-left override inside", link: "https://meet.jit.si/Te\u202Eam", handOver: true,
              message: "Telco not supported: Attempt to open Telco of type: 'https://meet.jit.si/Te\u202Eam'" },
            { tag: "not a web link", link: "file:///tmp/zoom.us/j/1", handOver: true,
              message: "Telco not supported: Attempt to open Telco of type: 'file:///tmp/zoom.us/j/1'" },
        ]
    }

    function test_favoriteLinkThatDoesNotOpenAlerts(data) {
        vm.favoritesDataService.addFavoriteTelco("Team", "jitsi", data.link)
        vm.favoritesDataService.fetchFavoriteTelcos()
        const home = createHome()
        TestSupport.setBrowserFailure("No Chromium-family browser is installed")
        TestSupport.setUrlHandOverSucceeds(data.handOver)
        mouseClick(child(home, "favoritesLink"))
        const favorites = child(home, "favoritesView")
        tryVerify(() => favorites.x === 0)
        const list = child(favorites, "favoritesList")
        tryCompare(list, "count", 1)
        tryVerify(() => list.itemAtIndex(0) !== null)
        mouseDoubleClickSequence(list.itemAtIndex(0), 200, 20)

        const alert = child(home, "errorAlert")
        tryVerify(() => alert.opened)
        compare(alert.title, "Error trying to launch call")
        compare(child(alert.contentItem, "errorMessage").text, data.message)
        compare(TestSupport.openedUrls(), [])
        compare(vm.allRecentCalls.count, 0)
        compare(TestSupport.clipboardWrites(), 1)
        compare(TestSupport.clipboardText(), data.link)
        mouseClick(child(alert.footer, "errorAlertOk"))
        tryVerify(() => !alert.visible)
    }

    // A quick action on a card with nothing to reach alerts instead of
    // opening a bare "sms:".
    function test_quickActionWithoutValueAlerts() {
        ListScreensTestSupport.removeAllCards()
        TestSupport.writeContact("nadie", "Nadie", "Ana", "", "")
        vm = TestSupport.createViewModel()
        const home = createHome()
        mouseClick(child(home, "contactsLink"))
        const contacts = child(home, "contactsView")
        tryVerify(() => contacts.x === 0)
        const list = child(contacts, "contactsList")
        tryCompare(list, "count", 2)
        tryVerify(() => list.itemAtIndex(1) !== null)
        tryVerify(() => findChild(list.itemAtIndex(1), "contactCard") !== null)
        const card = findChild(list.itemAtIndex(1), "contactCard")
        mouseMove(card, 100, 20)
        const text = child(card, "textAction")
        tryVerify(() => text.visible)
        mouseDoubleClickSequence(text)

        const alert = child(home, "errorAlert")
        tryVerify(() => alert.opened)
        compare(child(alert.contentItem, "errorMessage").text,
                "Error Creating call in Workspace with number: Error creating text message: ")
        compare(TestSupport.openedUrls(), [])
        compare(vm.allRecentCalls.count, 0)
        mouseClick(child(alert.footer, "errorAlertOk"))
        tryVerify(() => !alert.visible)
        ListScreensTestSupport.removeAllCards()
    }

    // Shift+Ctrl+V with a meeting link on the clipboard, however it was
    // copied: white space of every kind around it is dropped, the link
    // opens, and the history and the clipboard get the link alone.
    function test_clipboardMeetingLinkIsTrimmed_data() {
        const link = "https://meet.google.com/abc-defg-hij"
        return [
            { tag: "ASCII white space", text: " \t" + link + " \r\n" },
            { tag: "no-break space after", text: link + "\u00A0" },
            { tag: "em space after", text: link + "\u2003" },
            { tag: "ideographic spaces around", text: "\u3000" + link + "\u3000" },
            { tag: "no-break spaces around, line break last", text: "\u00A0" + link + "\u00A0\n" },
        ]
    }

    function test_clipboardMeetingLinkIsTrimmed(data) {
        const link = "https://meet.google.com/abc-defg-hij"
        const window = createTemporaryObject(mainComponent, testCase, { vm: vm })
        verify(window)
        window.requestActivate()
        tryVerify(() => window.active)
        TestSupport.setClipboardText(data.text)
        keyClick(Qt.Key_V, Qt.ShiftModifier | Qt.ControlModifier)
        compare(TestSupport.browserOpenedUrls(), [link])
        const history = vm.allRecentCalls
        compare(history.count, 1)
        compare(history.data(history.index(0, 0), RecentCallsListModel.DestinationValueRole), link)
        compare(TestSupport.clipboardText(), link)
    }

    function pasteInWindow(text) {
        const window = createTemporaryObject(mainComponent, testCase, { vm: vm })
        verify(window)
        window.requestActivate()
        tryVerify(() => window.active)
        TestSupport.setClipboardText(text)
        keyClick(Qt.Key_V, Qt.ShiftModifier | Qt.ControlModifier)
        return window
    }

    // A link with a password opens as given; the history, the clipboard and
    // the output keep it without.
    function test_clipboardLinkKeepsNoCredentials() {
        pasteInWindow("https://user:secret@zoom.us/j/123456")
        compare(TestSupport.browserOpenedUrls(), ["https://user:secret@zoom.us/j/123456"])
        const history = vm.allRecentCalls
        compare(history.count, 1)
        compare(history.data(history.index(0, 0), RecentCallsListModel.DestinationValueRole),
                "https://zoom.us/j/123456")
        compare(TestSupport.clipboardText(), "https://zoom.us/j/123456")
    }

    // What only names a meeting service is no meeting: nothing opens, the
    // history hears nothing, the alert says why.
    function test_clipboardLinkOfNoMeetingOpensNothing_data() {
        return [
            { tag: "service in the query", link: "https://evil.example/phish?next=https://meet.google.com/abc-defg-hij" },
            { tag: "look-alike host", link: "https://notzoom.us/j/1" },
            { tag: "javascript", link: "javascript://zoom.us/%0Aalert(1)" },
            { tag: "file", link: "file:///tmp/zoom.us/j/1" },
        ]
    }

    function test_clipboardLinkOfNoMeetingOpensNothing(data) {
        const window = pasteInWindow(data.link)
        const alert = findChild(window, "errorAlert")
        verify(alert)
        tryVerify(() => alert.opened)
        compare(child(alert.contentItem, "errorMessage").text,
                "Telco not supported: Attempt to open Telco of type: '" + data.link + "'")
        compare(TestSupport.browserOpenedUrls(), [])
        compare(TestSupport.openedUrls(), [])
        compare(vm.allRecentCalls.count, 0)
        mouseClick(child(alert.footer, "errorAlertOk"))
        tryVerify(() => !alert.visible)
    }

    // A message of ten thousand characters keeps the alert and its button
    // inside the window, and all of it can still be selected.
    function test_longMessageStaysInsideTheAlert() {
        const link = "https://evil.example/" + "a".repeat(10000)
        const window = pasteInWindow(link)
        const alert = findChild(window, "errorAlert")
        verify(alert)
        tryVerify(() => alert.opened)
        const message = child(alert.contentItem, "errorMessage")
        verify(message.text.length > 10000)
        compare(message.text, vm.callManagerErrorMessage)
        // The alert needs no more room than the window has, and is given it.
        verify(alert.implicitHeight <= window.height)
        verify(alert.height <= window.height)
        const ok = child(alert.footer, "errorAlertOk")
        const okBottom = ok.mapToItem(window.contentItem, 0, ok.height).y
        verify(okBottom <= window.height, "the Ok button is below the window")
        verify(message.readOnly)
        verify(message.selectByMouse)
        message.selectAll()
        compare(message.selectedText, vm.callManagerErrorMessage)
        mouseClick(ok)
        tryVerify(() => !alert.visible)
    }

    function test_launcherTurnsWhileItsPopOverIsOpen() {
        const home = createHome()
        const launcher = child(home, "launcherButton")
        mouseClick(launcher)
        verify(home.showLauncherPopOver)
        tryVerify(() => child(home, "launcherPopOver").opened)
        tryCompare(launcher, "rotation", 180)
        // Turned, the button still has its pop-over below it, not over it.
        const popOverItem = child(home, "launcherPopOver").contentItem.parent
        verify(popOverItem.mapToItem(null, 0, 0).y
               >= launcher.mapToItem(null, 0, launcher.height).y - 1)

        // Its buttons leave it open.
        TestSupport.setClipboardText("600 123 123")
        mouseClick(child(home, "clipboardCallButton"))
        compare(TestSupport.openedUrls(), ["tel://600123123"])
        verify(home.showLauncherPopOver)
        mouseClick(child(home, "newMeetButton"))
        compare(TestSupport.browserOpenedUrls(), ["https://meet.google.com/new"])
        verify(home.showLauncherPopOver)

        mouseClick(launcher)
        verify(!home.showLauncherPopOver)
        tryCompare(launcher, "rotation", 0)
    }

    function test_sidebarToggle() {
        const home = createHome()
        const sidebar = child(home, "sidebar")
        mouseClick(child(home, "sidebarToggle"))
        verify(!home.sidebarShown)
        tryVerify(() => !sidebar.visible)
        home.toggleSidebar()
        tryVerify(() => sidebar.visible && sidebar.width === 220)
    }

    // Once the weather and the city are known the small card comes first,
    // over the clock; the welcome screen shows the large one.
    function test_sidebarWeatherCardWithWeather() {
        vm = TestSupport.createViewModel(0, true)
        const home = createHome()
        tryVerify(() => vm.hasWeatherInfo && vm.cityName === "Madrid", 10000)
        tryCompare(child(home, "sidebarWeather"), "opacity", 1)
        const card = child(home, "sidebarWeatherCard")
        verify(card.visible)
        verify(!card.isLarge)
        compare(child(card, "temperature").text, "21.5\u00BA")
        compare(child(card, "temperature").font.pixelSize, 14)
        compare(child(card, "weatherIcon").width, 12)
        const clock = child(home, "sidebarClock")
        verify(clock.visible)
        verify(card.mapToItem(home, 0, 0).y < clock.mapToItem(home, 0, 0).y)
        verify(child(home, "welcomeWeatherCard").isLarge)
    }

    // The large card sits at the window's right edge: its forecast, centred
    // under it, is moved back inside the window whole, neither cut off nor
    // squeezed.
    function test_forecastStaysInsideTheWindow() {
        vm = TestSupport.createViewModel(0, true)
        const home = createHome()
        tryVerify(() => vm.hasWeatherInfo && vm.cityName === "Madrid", 10000)
        tryCompare(child(home, "weatherRow"), "opacity", 1)
        const card = child(home, "welcomeWeatherCard")
        mouseMove(card, card.width / 2, card.height / 2)
        tryVerify(() => card.popOver && card.popOver.opened)
        const popOver = card.popOver
        const popOverItem = popOver.contentItem.parent
        compare(popOverItem.width, popOver.implicitWidth)
        const left = popOverItem.mapToItem(null, 0, 0).x
        verify(left >= 0 && left + popOverItem.width <= testCase.width,
               left + " + " + popOverItem.width)
        mouseMove(home, 5, 5)
        tryVerify(() => !popOver.visible)
    }

    // The welcome screen with weather and quote at the view model's fixed
    // clock; the sidebar's clock is held at the same moment.
    // An address book that cannot be read: the alert waits for the contacts
    // screen, opens inside the window, and leaves the other screens usable.
    function test_contactsAlertOnlyOverTheContactsScreen() {
        ListScreensTestSupport.useDeniedContactStore()
        TestSupport.destroyViewModel()
        vm = TestSupport.createViewModel()
        TestSupport.captureDiagnostics()
        const home = createHome()
        // The alert belongs to the contacts screen, made when first shown.
        const alertShown = () => {
            const alert = findChild(home, "permissionAlert")
            return alert !== null && alert.visible
        }
        tryVerify(() => vm.contactsPermissionErrorDescription.length > 0)
        wait(50)
        verify(!alertShown())

        mouseClick(child(home, "recentsLink"))
        verify(vm.isRecentsShown)
        verify(!alertShown())

        mouseClick(child(home, "contactsLink"))
        verify(vm.isContactsShown)
        const alert = child(home, "permissionAlert")
        tryVerify(() => alert.opened)
        const box = alert.background.mapToItem(home, 0, 0)
        verify(box.x >= 0 && box.y >= 0, "alert at " + box.x + "," + box.y)
        verify(box.x + alert.background.width <= home.width, "alert's right edge")
        verify(box.y + alert.background.height <= home.height, "alert's bottom edge")

        mouseClick(child(home, "permissionAlertClose"))
        tryVerify(() => !alert.visible)
        // Closing the alert puts the error away.
        compare(vm.contactsPermissionErrorDescription, "")
        mouseClick(child(home, "dialerLink"))
        verify(vm.isDialerShown)

        // The screen says what it holds each time it comes on screen, and
        // not while it is built hidden.
        mouseClick(child(home, "contactsLink"))
        tryVerify(() => vm.isContactsShown)
        const appeared = TestSupport.diagnostics().filter(
                           line => line.startsWith("- Error on appear of allContactsView is "))
        compare(appeared.length, 2)
        verify(appeared[0].startsWith("- Error on appear of allContactsView is 💥!"), appeared[0])
        compare(appeared[1], "- Error on appear of allContactsView is default error")
        verify(!alert.visible)
    }

    function test_zzPictureForReview() {
        vm = TestSupport.createViewModel(0, true)
        const home = createHome()
        const clock = child(home, "sidebarClock")
        clock.running = false
        clock.date = vm.now()
        tryCompare(vm, "randomQuote", TestSupport.quoteText(), 10000)
        tryVerify(() => vm.hasWeatherInfo && vm.cityName === "Madrid", 10000)
        tryCompare(child(home, "sidebarWeather"), "opacity", 1)
        tryCompare(child(home, "weatherRow"), "opacity", 1)
        compare(child(home, "clockTime").text, "14:30")
        compare(child(home, "greeting").text, "Good afternoon !!!")
        waitForRendering(home)
        grabImage(home).save(TestSupport.reviewFile("home-welcome.png"))
    }

    // A first start as a new user has it: no weather key, no location
    // service, the place set to Madrid. The weather card and the forecast
    // come from Open-Meteo after one search for the place, the desktop is
    // never asked, and the forecast credits Open-Meteo with a link.
    function test_firstStartWithoutKeyWithAPlace_data() {
        return [ { tag: "light", dark: false }, { tag: "dark", dark: true } ]
    }

    function test_firstStartWithoutKeyWithAPlace(data) {
        ListScreensTestSupport.setDarkAppearance(data.dark)
        vm = TestSupport.createViewModelWithoutKey("Madrid")
        const home = createHome()
        const clock = child(home, "sidebarClock")
        clock.running = false
        clock.date = vm.now()
        tryVerify(() => vm.hasWeatherInfo && vm.cityName === "Madrid", 10000)
        verify(vm.weatherFromOpenMeteo)
        tryCompare(child(home, "weatherRow"), "opacity", 1)
        verify(vm.randomQuote.length > 0) // a built-in saying
        verify(!child(home, "weatherLocationHint").visible)
        const card = child(home, "welcomeWeatherCard")
        compare(child(card, "temperature").text, "21.5\u00BA")
        compare(vm.weatherInfo.icon, "cloud.fill") // scattered clouds
        compare(TestSupport.locationChecks(), 0)
        const paths = TestSupport.serverRequestPaths()
        compare(paths.filter(path => path === "/search").length, 1)
        compare(paths.filter(path => path === "/v1/forecast").length, 1)
        compare(paths.filter(path => path === "/reverse" || path === "/data/3.0/onecall").length, 0)
        waitForRendering(home)
        grabImage(home).save(TestSupport.reviewFile("home-first-start-open-meteo-" + data.tag + ".png"))

        mouseMove(card, card.width / 2, card.height / 2)
        tryVerify(() => card.popOver && card.popOver.opened)
        const popOver = card.popOver
        const forecast = child(popOver.contentItem, "dailyWeather")
        compare(child(forecast, "city").text, "Madrid")
        compare(forecast.cells.length, 5)
        compare(forecast.cells.map(cell => cell.icon),
                ["cloud.rain.fill", "sun.max.fill", "cloud.sun.fill", "cloud.sun.fill",
                 "cloud.rain.fill"])
        compare(child(child(forecast, "dayCell0"), "maxTemp").text, "26.0")
        compare(child(child(forecast, "dayCell0"), "minTemp").text, "13.1")
        const caption = child(forecast, "caption")
        compare(caption.text, "[Weather data by Open-Meteo.com](https://open-meteo.com/). "
                + "Last updated on Sat at 14:00")
        waitForRendering(caption)
        const links = new Set()
        for (let x = 0; x < caption.width; x += 2) {
            const link = caption.linkAt(x, caption.height / 2)
            if (link.length > 0)
                links.add(link)
        }
        compare(Array.from(links), ["https://open-meteo.com/"])
        const left = forecast.mapToItem(home, 0, 0).x
        const right = forecast.mapToItem(home, forecast.width, 0).x
        verify(left >= 0 && right <= home.width, "the forecast fits the window: " + left + " to " + right)
        waitForRendering(forecast)
        grabImage(home).save(TestSupport.reviewFile("home-first-start-forecast-" + data.tag + ".png"))
        mouseMove(child(home, "greeting"), 1, 1)
        tryVerify(() => !popOver.visible)
    }

    // Without a key, a location service or a place, the weather card's
    // place says how to choose one.
    function test_noPlaceSaysHowToSetOne_data() {
        return [ { tag: "light", dark: false }, { tag: "dark", dark: true } ]
    }

    function test_noPlaceSaysHowToSetOne(data) {
        ListScreensTestSupport.setDarkAppearance(data.dark)
        vm = TestSupport.createViewModelWithoutKey("")
        const home = createHome()
        const hint = child(home, "weatherLocationHint")
        tryVerify(() => hint.visible)
        verify(hint.text.startsWith("No location service answered. To see the weather, set a place in Preferences, General"))
        verify(!child(home, "weatherRow").visible)
        compare(TestSupport.serverRequestPaths(), [])
        waitForRendering(home)
        grabImage(home).save(TestSupport.reviewFile("home-no-place-hint-" + data.tag + ".png"))
    }
}
