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
    width: 400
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

    function test_noWeatherRowWithoutWeather() {
        const view = createWelcome()
        verify(!vm.hasWeatherInfo)
        verify(!child(view, "weatherRow").visible)
    }

    function test_zzPictureForReview() {
        const view = createWelcome()
        view.now = new Date(2024, 2, 14, 9, 30)
        view.count = 2
        waitForRendering(view)
        grabImage(view.parent).save(TestSupport.reviewFile("welcome-waiting.png"))
    }
}
