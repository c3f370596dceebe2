// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtTest
import Ringloft
import RingloftTest

TestCase {
    id: testCase

    name: "WelcomeView"
    when: windowShown
    visible: true
    // Room to the right of the welcome screen for the forecast pop-over
    // (the home window's own room is tested with the home window).
    width: 620
    height: 600

    Component {
        id: welcomeComponent

        Pane {
            id: frame
            property alias view: view
            property HomeWindowViewModel vm
            width: 400
            height: 600
            padding: 0

            WelcomeView {
                id: view
                vm: frame.vm
                anchors.fill: parent
                running: false
            }
        }
    }

    property HomeWindowViewModel vm: null

    function init() {
        vm = TestSupport.createViewModel()
    }

    function createWelcome() {
        const frame = createTemporaryObject(welcomeComponent, testCase, { vm: vm })
        verify(frame)
        return frame.view
    }

    function child(view, name) {
        const found = findChild(view, name)
        verify(found, name)
        return found
    }

    function test_greetingFollowsTheInjectedClock_data() {
        return [
            { tag: "04:59", hour: 4, minute: 59, text: "Good night !!!" },
            { tag: "05:00", hour: 5, minute: 0, text: "Good morning !!!" },
            { tag: "12:00", hour: 12, minute: 0, text: "Good afternoon !!!" },
            { tag: "18:00", hour: 18, minute: 0, text: "Good evening !!!" },
            { tag: "22:00", hour: 22, minute: 0, text: "Good night !!!" },
        ]
    }

    function test_greetingFollowsTheInjectedClock(data) {
        const view = createWelcome()
        view.now = new Date(2024, 2, 14, data.hour, data.minute)
        compare(child(view, "greeting").text, data.text)
    }

    // Without a quote (the test's server answers nothing) the circles rise
    // one after the other, then all rest.
    function test_waitingAnimation() {
        const view = createWelcome()
        compare(vm.randomQuote, "")
        verify(child(view, "waitingAnimation").visible)
        verify(!child(view, "quote").visible)
        const circles = [child(view, "circle1"), child(view, "circle2"), child(view, "circle3")]
        const raised = () => circles.map(circle => circle.y === 0)
        compare(raised(), [false, false, false])
        for (const count of [1, 2, 3]) {
            view.count = count
            compare(raised(), [count === 1, count === 2, count === 3])
        }
        view.count = 0
        compare(raised(), [false, false, false])

        // The timer's ticks: 1, 2, 3, then 0.
        view.count = 3
        view.running = true
        tryCompare(view, "count", 0, 2000)
        tryCompare(view, "count", 1, 2000)
        view.running = false
    }

    Component {
        id: clockComponent

        DigitalClockView {}
    }

    // Idle means idle: the welcome screen ticks only while shown and its
    // circles move only while waiting for the quote; the clock, which shows
    // no seconds, ticks at the turn of each minute.
    function test_ticksOnlyWhereSomethingMoves() {
        const waitingView = createWelcome()
        const waitingTicks = child(waitingView, "welcomeTicks")
        waitingView.running = true
        verify(waitingTicks.running)
        waitingView.visible = false
        verify(!waitingTicks.running)
        waitingView.visible = true
        verify(waitingTicks.running)
        waitingView.count = 2
        waitingTicks.triggered()
        compare(waitingView.count, 3)
        waitingView.running = false

        const clock = createTemporaryObject(clockComponent, testCase)
        const clockTicks = child(clock, "clockTicks")
        tryVerify(() => clockTicks.interval > 1000)
        const shown = clock.date
        const untilMinute = 60000 - (shown.getSeconds() * 1000 + shown.getMilliseconds())
        verify(clockTicks.interval >= untilMinute && clockTicks.interval <= untilMinute + 100,
               clockTicks.interval + " ms to the next minute, " + untilMinute)
        clock.visible = false
        verify(!clockTicks.running)
    }

    Component {
        id: windowComponent

        Window {
            id: frame
            property alias view: view
            property alias clock: clock
            property HomeWindowViewModel vm
            width: 400
            height: 600
            visible: true

            WelcomeView {
                id: view
                vm: frame.vm
                anchors.fill: parent
            }
            DigitalClockView {
                id: clock
            }
        }
    }

    // Neither the welcome screen nor the clock ticks while their window is
    // hidden or minimised, and both tick again once it is back.
    function test_noTicksInAHiddenOrMinimisedWindow_data() {
        return [
            { tag: "hidden", away: window => window.hide() },
            { tag: "minimised", away: window => window.showMinimized() },
        ]
    }

    function test_noTicksInAHiddenOrMinimisedWindow(data) {
        const window = createTemporaryObject(windowComponent, null, { vm: vm })
        verify(window)
        const ticks = [child(window.view, "welcomeTicks"), child(window.clock, "clockTicks")]
        tryVerify(() => window.visibility !== Window.Hidden)
        for (const timer of ticks)
            verify(timer.running, timer.objectName)
        data.away(window)
        tryVerify(() => window.visibility === (data.tag === "hidden" ? Window.Hidden : Window.Minimized))
        for (const timer of ticks)
            verify(!timer.running, timer.objectName)
        window.showNormal()
        tryVerify(() => window.visibility === Window.Windowed)
        for (const timer of ticks)
            verify(timer.running, timer.objectName)
        window.view.running = false
    }

    // Each new weather value springs into place on the card.
    function test_newWeatherSpringsIntoPlace() {
        const view = createWelcomeWithWeather()
        const card = child(view, "welcomeWeatherCard")
        const row = child(card, "weatherCardRow")
        tryCompare(row, "scale", 1)
        vm.weatherInfoAnimated()
        verify(child(card, "weatherArrival").running)
        verify(row.scale < 1)
        tryCompare(row, "scale", 1)
    }

    // A built-in saying from the first frame: no circles to move.
    function test_noCirclesToMoveUnderASaying() {
        vm = TestSupport.createViewModel(0, false, false)
        const view = createWelcome()
        const ticks = child(view, "welcomeTicks")
        view.running = true
        verify(!child(view, "waitingAnimation").visible)
        view.count = 2
        ticks.triggered()
        compare(view.count, 2)
        view.running = false
    }

    // With no quote service named, a built-in saying of the user's language
    // is on the screen from the first frame, never the waiting dots.
    function test_builtInSayingWithoutAQuoteService() {
        vm = TestSupport.createViewModel(0, false, false)
        const view = createWelcome()
        const sayings = TestSupport.builtInSayings(vm.languageLocale)
        verify(sayings.includes(vm.randomQuote), vm.randomQuote)
        const quote = child(view, "quote")
        verify(quote.visible)
        compare(quote.text, "\"" + vm.randomQuote + "\"")
        verify(!child(view, "waitingAnimation").visible)
        waitForRendering(view)
        grabImage(view.parent).save(TestSupport.reviewFile("welcome-saying.png"))
    }

    function test_noWeatherRowWithoutWeather() {
        const view = createWelcome()
        verify(!vm.hasWeatherInfo)
        verify(!child(view, "weatherRow").visible)
    }

    // With weather: the view model's clock is 1 June 2024, 14:30, the day
    // of the fixture, whose last update was at 14:00.
    function createWelcomeWithWeather() {
        vm = TestSupport.createViewModel(0, true)
        const view = createWelcome()
        tryCompare(vm, "randomQuote", TestSupport.quoteText(), 10000)
        tryVerify(() => vm.hasWeatherInfo && vm.cityName === "Madrid", 10000)
        tryCompare(child(view, "weatherRow"), "opacity", 1)
        return view
    }

    function test_weatherAndQuote() {
        const view = createWelcomeWithWeather()
        compare(view.now, vm.now())
        compare(child(view, "greeting").text, "Good afternoon !!!")
        const quote = child(view, "quote")
        verify(quote.visible)
        compare(quote.text, "\"" + TestSupport.quoteText() + "\"")
        verify(!child(view, "waitingAnimation").visible)

        const card = child(view, "welcomeWeatherCard")
        verify(card.isLarge)
        compare(child(card, "temperature").text, "21.5\u00BA")
        compare(child(card, "temperature").font.pixelSize, 60)
        compare(child(card, "weatherIcon").width, 48)
        compare(vm.weatherInfo.icon, "cloud.fill")
        verify(child(card, "weatherIcon").source.toString().startsWith("image://symbol/cloud.fill?color="))
    }

    function test_hoverOpensTheForecast() {
        const view = createWelcomeWithWeather()
        const card = child(view, "welcomeWeatherCard")
        // The pop-over and its forecast are made as it first opens.
        compare(findChild(card, "dailyWeatherPopOver"), null)
        verify(!card.popOver)
        mouseMove(card, card.width / 2, card.height / 2)
        tryVerify(() => card.popOver && card.popOver.opened)
        const popOver = card.popOver
        compare(popOver.objectName, "dailyWeatherPopOver")
        verify(card.showDailyWeatherPopOver)

        const popOverItem = popOver.contentItem.parent
        const forecast = child(popOver.contentItem, "dailyWeather")
        compare(forecast.now, TestSupport.fixedNow())
        compare(child(forecast, "city").text, "Madrid")
        const expected = [
            { label: "Today", alpha: 0.3, max: "26.0", min: "13.1", icon: "cloud.rain.fill" },
            { label: "Sun", alpha: 0.05, max: "29.4", min: "15.0", icon: "sun.max.fill" },
        ]
        compare(forecast.cells.length, expected.length)
        for (let i = 0; i < expected.length; ++i) {
            const cell = child(forecast, "dayCell" + i)
            compare(child(cell, "dayLabel").text, expected[i].label)
            compare(child(cell, "maxTemp").text, expected[i].max)
            compare(child(cell, "minTemp").text, expected[i].min)
            compare(forecast.cells[i].icon, expected[i].icon)
            fuzzyCompare(cell.color.a, expected[i].alpha, 0.01, expected[i].label)
            fuzzyCompare(cell.color.r, forecast.palette.text.r, 0.01)
        }

        // The caption is Markdown: the provider's name is a link to its site.
        const caption = child(forecast, "caption")
        compare(caption.textFormat, Text.MarkdownText)
        compare(caption.text, "free weather data provided by [Open Weather Map](https://openweathermap.org). "
                + "Last updated on Sat at 14:00")
        waitForRendering(caption)
        const links = new Set()
        for (let x = 0; x < caption.width; x += 2) {
            const link = caption.linkAt(x, caption.height / 2)
            if (link.length > 0)
                links.add(link)
        }
        compare(Array.from(links), ["https://openweathermap.org"])

        waitForRendering(forecast)
        grabImage(popOverItem).save(TestSupport.reviewFile("welcome-forecast.png"))

        // Leaving the card closes it.
        mouseMove(view, 5, view.height - 5)
        tryVerify(() => !popOver.visible)
        verify(!card.showDailyWeatherPopOver)

        // Opened again, the same forecast reads the weather anew.
        forecast.cells = []
        mouseMove(card, card.width / 2, card.height / 2)
        tryVerify(() => popOver.opened)
        verify(child(popOver.contentItem, "dailyWeather") === forecast)
        compare(forecast.cells.length, expected.length)
        mouseMove(view, 5, view.height - 5)
        tryVerify(() => !popOver.visible)
    }

    function test_zzPictureWithWeatherAndQuote() {
        const view = createWelcomeWithWeather()
        view.running = false
        mouseMove(testCase, testCase.width - 1, testCase.height - 1)
        const card = child(view, "welcomeWeatherCard")
        tryVerify(() => !card.popOver || !card.popOver.visible)
        waitForRendering(view)
        grabImage(view.parent).save(TestSupport.reviewFile("welcome-weather-quote.png"))
    }

    function test_zzPictureForReview() {
        const view = createWelcome()
        view.now = new Date(2024, 2, 14, 9, 30)
        view.count = 2
        waitForRendering(view)
        grabImage(view.parent).save(TestSupport.reviewFile("welcome-waiting.png"))
    }
}
