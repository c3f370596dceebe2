// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtTest
import Ringloft
import RingloftTest

TestCase {
    id: testCase

    name: "SettingsView"
    when: windowShown
    visible: true
    width: 460
    height: 420

    Component {
        id: settingsComponent

        SettingsView {}
    }

    Component {
        id: settingsWindowComponent

        SettingsWindow {}
    }

    Component {
        id: launchAtLoginComponent

        LaunchAtLoginSetting {}
    }

    Component {
        id: preferencesComponent

        StoredPreferences {}
    }

    property HomeWindowViewModel vm: null

    function init() {
        TestSupport.clearPreferences()
        vm = TestSupport.createViewModel()
    }

    function createSettings() {
        const view = createTemporaryObject(settingsComponent, testCase, { vm: vm })
        verify(view)
        return view
    }

    function child(parentItem, name) {
        const found = findChild(parentItem, name)
        verify(found, name)
        return found
    }

    function test_fiveTabsStartingOnGeneral() {
        const view = createSettings()
        compare(view.currentIndex, 0)
        const texts = []
        for (const name of ["generalTab", "callsTab", "quickActionsTab", "resetTab", "aboutTab"])
            texts.push(child(view, name).text)
        compare(texts, ["General", "Calls", "Quick Actions", "Reset", "About"])
        for (const name of ["generalSettings", "callsSettings", "quickActionsSettings", "resetSettings", "aboutSettings"]) {
            compare(child(view, name).width, 350, name)
            compare(child(view, name).height, 300, name)
        }
        // The weather location, last, fits the frame.
        const general = child(view, "generalSettings")
        const field = child(view, "weatherLocationField")
        const bottom = field.mapToItem(general, 0, field.height).y
        verify(bottom <= general.height, "the weather location fits: " + bottom)
    }

    function test_generalDefaultsOnAnEmptyStore_data() {
        return [
            { tag: "Chrome", toggle: "useChromeToggle", text: "Use Chrome as default browser", checked: true },
            { tag: "Clipboard", toggle: "copyToClipboardToggle", text: "Copy called numbers and urls to Clipboard", checked: true },
            { tag: "Weather", toggle: "hourlyWeatherToggle", text: "Update weather information every hour?", checked: true },
            { tag: "Login", toggle: "launchAtLoginToggle", text: "Launch at login", checked: false },
            { tag: "Quotes", toggle: "fixedQuoteToggle", text: "Fix welcome screen with quotes on startup", checked: false },
        ]
    }

    function test_generalDefaultsOnAnEmptyStore(data) {
        const toggle = child(createSettings(), data.toggle)
        compare(toggle.text, data.text)
        compare(toggle.checked, data.checked)
    }

    function test_togglesStoreAtOnce_data() {
        return [
            { tag: "Chrome", toggle: "useChromeToggle", key: "useChromeAsDefaultBrowser" },
            { tag: "Clipboard", toggle: "copyToClipboardToggle", key: "copyNumberURLToClipBoard" },
            { tag: "Quotes", toggle: "fixedQuoteToggle", key: "fixedQuoteOnStartup" },
        ]
    }

    function test_togglesStoreAtOnce(data) {
        const toggle = child(createSettings(), data.toggle)
        const before = toggle.checked
        mouseClick(toggle)
        compare(TestSupport.storedValue(data.key), !before)
        const reader = createTemporaryObject(preferencesComponent, testCase)
        compare(reader[data.key], !before)
    }

    function test_hourlyWeatherToggle() {
        const toggle = child(createSettings(), "hourlyWeatherToggle")
        verify(TestSupport.isWeatherTimerRunning())
        const checksBefore = TestSupport.locationChecks()

        mouseClick(toggle)
        compare(TestSupport.storedValue("updateWeatherInfoEveryHour"), false)
        verify(!TestSupport.isWeatherTimerRunning())
        compare(TestSupport.locationChecks(), checksBefore)

        mouseClick(toggle)
        compare(TestSupport.storedValue("updateWeatherInfoEveryHour"), true)
        compare(TestSupport.locationChecks(), checksBefore + 1)
        verify(TestSupport.isWeatherTimerRunning())
    }

    function openConfirmation(view, buttonName) {
        view.currentIndex = 3
        mouseClick(child(view, buttonName))
        const confirmation = child(view, "resetConfirmation")
        tryVerify(() => confirmation.opened)
        return confirmation
    }

    function test_resetConfirmations_data() {
        return [
            { tag: "history", button: "resetCallHistoryButton", title: "Reset recent calls history" },
            { tag: "telcos", button: "resetFavoriteTelcosButton", title: "Reset favorite telcos" },
            { tag: "contacts", button: "resetFavoriteContactsButton", title: "Reset favorite contacts" },
        ]
    }

    function test_resetConfirmations(data) {
        const view = createSettings()
        const confirmation = openConfirmation(view, data.button)
        compare(confirmation.title, data.title)
        compare(child(confirmation.contentItem, "resetMessage").text,
                "Are you sure you want to delete all items in the database ?")
        compare(child(confirmation.footer, "dismissButton").text, "Dismiss")
        compare(child(confirmation.footer, "resetButton").text, "Reset")
        if (data.tag === "telcos") {
            waitForRendering(view)
            grabImage(view).save(TestSupport.reviewFile("settings-reset-confirmation.png"))
        }
        mouseClick(child(confirmation.footer, "dismissButton"))
        tryVerify(() => !confirmation.visible)
        verify(!child(view, "resetSettings").showAlert)
    }

    function test_dismissTouchesNothingAndResetEmptiesOnlyItsCollection() {
        vm.dialerDisplayText = "600111222"
        vm.makeCallFromDialer()
        vm.favoritesDataService.addFavoriteTelco("Standup", "meet", "https://meet.google.com/abc-defg-hij")
        vm.favoritesDataService.fetchFavoriteTelcos()
        compare(vm.allRecentCalls.rowCount(), 1)
        compare(vm.allFavoriteTelcos.rowCount(), 1)

        const view = createSettings()
        let confirmation = openConfirmation(view, "resetCallHistoryButton")
        mouseClick(child(confirmation.footer, "dismissButton"))
        tryVerify(() => !confirmation.visible)
        compare(vm.allRecentCalls.rowCount(), 1)

        confirmation = openConfirmation(view, "resetFavoriteTelcosButton")
        mouseClick(child(confirmation.footer, "resetButton"))
        tryVerify(() => !confirmation.visible)
        compare(vm.allFavoriteTelcos.rowCount(), 0)
        compare(vm.allRecentCalls.rowCount(), 1)

        // An already empty list stays empty.
        confirmation = openConfirmation(view, "resetFavoriteContactsButton")
        mouseClick(child(confirmation.footer, "resetButton"))
        tryVerify(() => !confirmation.visible)
        compare(vm.allFavoriteContacts.rowCount(), 0)
        compare(vm.allRecentCalls.rowCount(), 1)
    }

    function test_absentTypeShowsError() {
        const view = createSettings()
        view.currentIndex = 3
        const reset = child(view, "resetSettings")
        reset.showAlert = true
        const confirmation = child(view, "resetConfirmation")
        tryVerify(() => confirmation.opened)
        compare(confirmation.title, "ERROR")
        verify(!child(confirmation.contentItem, "resetMessage").visible)
        verify(!child(confirmation.footer, "resetButton").visible)
        mouseClick(child(confirmation.footer, "dismissButton"))
        tryVerify(() => !confirmation.visible)
        verify(!reset.showAlert)
    }

    // The autostart entry changed by another program (here another
    // LaunchAtLoginSetting, through the real XDG autostart service) shows
    // the next time the window opens, without a restart.
    function test_launchAtLoginReadAgainEachTimeTheWindowOpens() {
        const window = createTemporaryObject(settingsWindowComponent, testCase, { vm: vm })
        verify(window)
        window.show()
        tryVerify(() => window.visible)
        const toggle = child(window.contentItem, "launchAtLoginToggle")
        verify(!toggle.checked)
        window.hide()

        const elsewhere = createTemporaryObject(launchAtLoginComponent, testCase)
        elsewhere.enabled = true
        verify(elsewhere.enabled)
        window.show()
        tryVerify(() => toggle.checked)

        window.hide()
        elsewhere.enabled = false
        window.show()
        tryVerify(() => !toggle.checked)
        window.hide()
    }

    // Each kind of call names the application the desktop hands it to, or
    // "none" with what to install; an application installed while the
    // window was closed shows when it opens again.
    function test_callsTabNamesWhereCallsGo() {
        TestSupport.installApplication("ringloft-test-mail.desktop", "Test Mail", "", ["mailto"])
        const window = createTemporaryObject(settingsWindowComponent, testCase, { vm: vm })
        verify(window)
        window.show()
        tryVerify(() => window.visible)
        mouseClick(child(window.contentItem, "callsTab"))
        const phone = child(window.contentItem, "handler_Phone calls")
        verify(phone.visible)
        compare(child(phone, "applicationName").text, "none")
        compare(child(phone, "installHint").text, "Install KDE Connect or GNOME Calls to make phone calls.")
        const mail = child(window.contentItem, "handler_E-mail")
        compare(child(mail, "applicationName").text, "Test Mail")
        verify(!child(mail, "installHint").visible)
        window.hide()

        TestSupport.installApplication("org.kde.kdeconnect.handler.desktop", "KDE Connect",
                                       "call-start", ["tel", "sms"])
        window.show()
        tryCompare(child(phone, "applicationName"), "text", "KDE Connect")
        verify(!child(phone, "installHint").visible)
        compare(child(child(window.contentItem, "handler_Text messages"), "applicationName").text,
                "KDE Connect")
        window.hide()
    }

    function typeInto(field, text) {
        mouseClick(field)
        verify(field.activeFocus)
        field.selectAll()
        keyClick(Qt.Key_Delete)
        for (const c of text)
            keyClick(c)
        keyClick(Qt.Key_Return)
    }

    // Typed into the General tab's last field: a name or a coordinate is
    // stored at once and followed by the location service; anything else
    // is refused with a message saying what to write, and the stored place
    // stays.
    function test_weatherLocationField_data() {
        return [
            { tag: "name", text: "Madrid", stored: "Madrid", problem: "" },
            { tag: "coordinate", text: "40.4168,-3.7038", stored: "40.4168,-3.7038", problem: "" },
            { tag: "latitude out of range", text: "91,-3.7", stored: "Sevilla",
              problem: "The latitude must lie between -90 and 90 degrees." },
            { tag: "three numbers", text: "1,2,3", stored: "Sevilla",
              problem: "Write a latitude and a longitude in degrees, with a point and separated by a comma: 40.4168,-3.7038." },
            { tag: "no letter", text: "#!", stored: "Sevilla",
              problem: "Write a place name, such as Madrid, or a latitude and a longitude, such as 40.4168,-3.7038." },
            { tag: "emptied", text: "", stored: undefined, problem: "" },
        ]
    }

    function test_weatherLocationField(data) {
        const reader = createTemporaryObject(preferencesComponent, testCase)
        reader.weatherLocation = "Sevilla"
        const view = createSettings()
        const field = child(view, "weatherLocationField")
        const message = child(view, "weatherLocationMessage")
        compare(field.text, "Sevilla")
        compare(field.Accessible.name, "Weather location:")
        typeInto(field, data.text)
        compare(TestSupport.storedValue("weatherLocation"), data.stored)
        if (data.problem.length > 0) {
            compare(message.text, data.problem)
            compare(field.text, data.text) // left to be mended
        } else {
            compare(message.text, "Leave it empty to use the desktop's location service.")
        }
        if (data.tag === "coordinate") {
            fuzzyCompare(vm.currentLocation.latitude, 40.4168, 1e-9)
            fuzzyCompare(vm.currentLocation.longitude, -3.7038, 1e-9)
        }
    }

    // Whether `item` shows the focus frame of ours it holds.
    function showsFocusFrame(item) {
        for (let i = 0; i < item.children.length; ++i) {
            const part = item.children[i]
            if (part.shown === true && part.visible && part.border !== undefined && part.border.width >= 2)
                return true
        }
        return false
    }

    // Tab from the tabs goes through every control of the shown tab, each
    // with its frame, and back to the tabs; disabled toggles and plain
    // texts are passed over.
    function test_tabReachesEveryControlWithItsFrame_data() {
        return [
            { tag: "General", index: 0, controls: ["useChromeToggle", "copyToClipboardToggle",
                    "hourlyWeatherToggle", "launchAtLoginToggle", "fixedQuoteToggle", "weatherLocationField"] },
            { tag: "Calls", index: 1, controls: [] },
            { tag: "Quick Actions", index: 2, controls: ["facetimeToggle", "facetimeAudioToggle",
                    "textToggle", "skypeToggle"] },
            { tag: "Reset", index: 3, controls: ["resetCallHistoryButton", "resetFavoriteTelcosButton",
                    "resetFavoriteContactsButton"] },
            { tag: "About", index: 4, controls: ["mainText"] },
        ]
    }

    function test_tabReachesEveryControlWithItsFrame(data) {
        const view = createSettings()
        const tabNames = ["generalTab", "callsTab", "quickActionsTab", "resetTab", "aboutTab"]
        // From the keyboard: the tabs' own keys choose the tab.
        child(view, "generalTab").forceActiveFocus(Qt.TabFocusReason)
        for (let i = 0; i < data.index; ++i)
            keyClick(Qt.Key_Right)
        keyClick(Qt.Key_Space)
        compare(view.currentIndex, data.index)
        const reached = []
        for (let step = 0; step < 20; ++step) {
            keyClick(Qt.Key_Tab)
            const item = view.Window.activeFocusItem
            verify(item, "something has the focus")
            verify(showsFocusFrame(item), item.objectName + " shows no focus frame")
            if (tabNames.indexOf(item.objectName) >= 0) {
                if (reached.length > 0 || data.controls.length === 0)
                    break
                continue
            }
            reached.push(item.objectName)
        }
        compare(reached, data.controls)
    }

    // A reset's confirmation takes the keyboard on "Dismiss" and gives it
    // back to the button that opened it; the keys alone reset.
    function test_resetByKeysAlone() {
        vm.dialerDisplayText = "600111222"
        vm.makeCallFromDialer()
        compare(vm.allRecentCalls.rowCount(), 1)
        const view = createSettings()
        view.currentIndex = 3
        const button = child(view, "resetCallHistoryButton")
        button.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Space)
        const confirmation = child(view, "resetConfirmation")
        tryVerify(() => confirmation.opened)
        compare(view.Window.activeFocusItem, child(confirmation.footer, "dismissButton"))
        keyClick(Qt.Key_Escape)
        tryVerify(() => !confirmation.visible)
        compare(view.Window.activeFocusItem, button)
        compare(vm.allRecentCalls.rowCount(), 1)

        keyClick(Qt.Key_Space)
        tryVerify(() => confirmation.opened)
        keyClick(Qt.Key_Tab)
        compare(view.Window.activeFocusItem, child(confirmation.footer, "resetButton"))
        keyClick(Qt.Key_Space)
        tryVerify(() => !confirmation.visible)
        tryCompare(vm.allRecentCalls, "count", 0)
    }

    function test_zzPicturesForReview_data() {
        return [ { tag: "light", dark: false }, { tag: "dark", dark: true } ]
    }

    function test_zzPicturesForReview(data) {
        ListScreensTestSupport.setDarkAppearance(data.dark)
        const view = createSettings()
        TestSupport.installApplication("org.kde.kdeconnect.handler.desktop", "KDE Connect",
                                       "call-start", ["tel", "sms"])
        const suffix = data.dark ? "-dark" : ""
        for (const [index, name] of [[0, "general"], [1, "calls"], [3, "reset"]]) {
            view.currentIndex = index
            waitForRendering(view)
            grabImage(view).save(TestSupport.reviewFile("settings-" + name + suffix + ".png"))
        }
        // The General tab with a refused place.
        view.currentIndex = 0
        typeInto(child(view, "weatherLocationField"), "91,0")
        waitForRendering(view)
        grabImage(view).save(TestSupport.reviewFile("settings-general-refused-place" + suffix + ".png"))
        ListScreensTestSupport.setDarkAppearance(false)
    }
}
