// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtTest
import Ringloft
import RingloftTest

TestCase {
    id: testCase

    name: "AboutSettingsView"
    when: windowShown
    visible: true
    width: 400
    height: 400

    Component {
        id: framedView

        Pane {
            id: frame
            property alias view: view
            property HomeWindowViewModel vm: null
            padding: 0

            AboutSettingsView {
                id: view
                vm: frame.vm
            }
        }
    }

    function init() {
        TestSupport.useFakePlatform()
    }

    function createView(vm) {
        const frame = createTemporaryObject(framedView, testCase, { vm: vm === undefined ? null : vm })
        verify(frame)
        return frame.view
    }

    function test_credit() {
        const credit = findChild(createView(), "credit")
        verify(credit.text.indexOf("❤️") >= 0)
        compare(credit.lineCount, 1)
    }

    function test_mainTextHasThreeParagraphs() {
        const main = findChild(createView(), "mainText")
        const paragraphs = main.text.split("\n\n")
        compare(paragraphs.length, 3)
        compare(paragraphs[1], "Do you want to help me out improving this tool ? I believe that the Mac really deserves a better experiece to launch calls and handle your communicating with people.")
        verify(paragraphs[2].startsWith("Feel free to contact me "))
        verify(paragraphs[2].endsWith(" !!!"))
        verify(!main.truncated)
        verify(main.contentWidth <= 330)
    }

    // Finds the web site's link where it is drawn and clicks it.
    function test_clickingTheLinkOpensTheWebSite() {
        const main = findChild(createView(), "mainText")
        let target = null
        for (let y = main.height - 2; y > 0 && !target; y -= 3) {
            for (let x = 0; x < main.width && !target; x += 3) {
                if (main.linkAt(x, y) !== "")
                    target = Qt.point(x, y)
            }
        }
        verify(target, "the link is drawn")
        compare(main.linkAt(target.x, target.y), AboutSettings.websiteUrl)
        mouseClick(main, target.x, target.y)
        compare(TestSupport.openedUrls(), [AboutSettings.websiteUrl])
    }

    // Tab reaches the texts with a link, and Return opens it: the web site
    // from the main text, Open-Meteo from its credit.
    function test_linksOpenFromTheKeyboard() {
        const view = createView(TestSupport.createViewModelWithoutKey("Madrid"))
        const credit = findChild(view, "weatherAttribution")
        tryVerify(() => credit.visible)
        const main = findChild(view, "mainText")
        main.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Return)
        keyClick(Qt.Key_Tab)
        compare(view.Window.activeFocusItem, credit)
        compare(credit.Accessible.name, "Weather data by Open-Meteo.com")
        keyClick(Qt.Key_Space)
        compare(TestSupport.openedUrls(), [AboutSettings.websiteUrl, "https://open-meteo.com/"])
    }

    function test_onlyWebLinksAreOpened_data() {
        return [
            { tag: "https", link: "https://example.org/help", opened: true },
            { tag: "http", link: "http://example.org", opened: true },
            { tag: "file", link: "file:///etc/passwd", opened: false },
            { tag: "tel", link: "tel://123", opened: false },
            { tag: "no host", link: "https:///path", opened: false },
            { tag: "not a URL", link: "contact me", opened: false },
        ]
    }

    function test_onlyWebLinksAreOpened(data) {
        compare(AboutSettings.openLink(data.link), data.opened)
        compare(TestSupport.openedUrls().length, data.opened ? 1 : 0)
    }

    // Open-Meteo's credit, linked, only while the weather comes from there.
    function test_creditsOpenMeteoWhenItsDataAreShown_data() {
        return [
            { tag: "no key", withKey: false },
            { tag: "with a key", withKey: true },
        ]
    }

    function test_creditsOpenMeteoWhenItsDataAreShown(data) {
        const vm = data.withKey ? TestSupport.createViewModel()
                                : TestSupport.createViewModelWithoutKey("Madrid")
        const view = createView(vm)
        const credit = findChild(view, "weatherAttribution")
        tryCompare(vm, "weatherFromOpenMeteo", !data.withKey)
        compare(credit.visible, !data.withKey)
        if (data.withKey)
            return
        compare(credit.text, "[Weather data by Open-Meteo.com](https://open-meteo.com/)")
        waitForRendering(view)
        // Below the main text, not over the other lines.
        const main = findChild(view, "mainText")
        verify(credit.mapToItem(view, 0, 0).y >= main.mapToItem(view, 0, main.height).y)
        let target = null
        for (let x = 0; x < credit.width && !target; x += 2) {
            if (credit.linkAt(x, credit.height / 2) !== "")
                target = Qt.point(x, credit.height / 2)
        }
        verify(target, "the link is drawn")
        mouseClick(credit, target.x, target.y)
        compare(TestSupport.openedUrls(), ["https://open-meteo.com/"])
        grabImage(view.parent).save(TestSupport.reviewFile("settings-about-open-meteo.png"))
    }

    function test_zzPictureForReview() {
        const view = createView()
        waitForRendering(view)
        grabImage(view.parent).save(TestSupport.reviewFile("settings-about.png"))
    }
}
