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
            property alias view: view
            padding: 0

            AboutSettingsView {
                id: view
            }
        }
    }

    function init() {
        TestSupport.useFakePlatform()
    }

    function createView() {
        const frame = createTemporaryObject(framedView, testCase)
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

    function test_zzPictureForReview() {
        const view = createView()
        waitForRendering(view)
        grabImage(view.parent).save(TestSupport.reviewFile("settings-about.png"))
    }
}
