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
    width: 620
    height: 700

    Component {
        id: homeComponent

        HomeWindowView {
            width: 620
            height: implicitHeight
        }
    }

    property HomeWindowViewModel vm: null

    function init() {
        TestSupport.clearPreferences()
        vm = TestSupport.createViewModel()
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

    function test_startsOnTheWelcomeScreenWithTheClockFirst() {
        const home = createHome()
        verify(child(home, "welcomeView").visible)
        verify(!child(home, "dialerView").visible)
        // No weather yet: the sidebar's first thing is the clock.
        verify(!child(home, "sidebarWeatherCard").visible)
        verify(child(home, "sidebarClock").visible)
        for (const link of ["dialerLink", "recentsLink", "favoritesLink", "contactsLink"])
            verify(!child(home, link).highlighted, link)
    }

    function test_linksAreBoundBothWays() {
        const home = createHome()
        mouseClick(child(home, "recentsLink"))
        verify(vm.isRecentsShown)
        verify(child(home, "recentsLink").highlighted)
        tryVerify(() => child(home, "recentsView").x === 0)

        // The menu command sets the flag; only its link stays chosen.
        vm.isFavoritesShown = true
        verify(!vm.isRecentsShown)
        verify(child(home, "favoritesLink").highlighted)
        verify(!child(home, "recentsLink").highlighted)
        tryVerify(() => !child(home, "welcomeView").visible && !child(home, "recentsView").visible)
        verify(child(home, "favoritesView").visible)
    }

    function test_errorAlertOnEachNewFailure() {
        const home = createHome()
        const alert = child(home, "errorAlert")
        TestSupport.setUrlHandOverSucceeds(false)

        failCall("600111222")
        tryVerify(() => alert.opened)
        compare(alert.title, "Error trying to launch call")
        verify(child(alert.contentItem, "errorMessage").text.startsWith("Error Creating call in Workspace with number: "))
        mouseClick(child(alert.footer, "errorAlertOk"))
        tryVerify(() => !alert.visible)
        verify(vm.callManagerErrorMessage.length > 0)

        // The same failure again changes nothing, so no new alert.
        failCall("600111222")
        wait(50)
        verify(!alert.visible)

        // A different failure in between brings it back.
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

    function test_launcherTurnsWhileItsPopOverIsOpen() {
        const home = createHome()
        const launcher = child(home, "launcherButton")
        mouseClick(launcher)
        verify(home.showLauncherPopOver)
        tryVerify(() => child(home, "launcherPopOver").opened)
        tryCompare(launcher, "rotation", 180)

        // Its buttons leave it open.
        TestSupport.setClipboardText("600 123 123")
        mouseClick(child(home, "clipboardCallButton"))
        compare(TestSupport.openedUrls(), ["tel://600123123"])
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

    function test_zzPictureForReview() {
        const home = createHome()
        waitForRendering(home)
        grabImage(home).save(TestSupport.reviewFile("home-welcome.png"))
    }
}
