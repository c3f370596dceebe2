// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtTest
import Ringloft
import RingloftTest

TestCase {
    id: testCase

    name: "QuickActionsSettingsView"
    when: windowShown
    visible: true
    width: 400
    height: 400

    Component {
        id: framedView

        Pane {
            property alias view: view
            padding: 0

            QuickActionsSettingsView {
                id: view
            }
        }
    }

    Component {
        id: preferencesComponent

        StoredPreferences {}
    }

    function init() {
        TestSupport.clearPreferences()
    }

    function createView() {
        const frame = createTemporaryObject(framedView, testCase)
        verify(frame)
        return frame.view
    }

    function toggle(view, objectName) {
        const found = findChild(view, objectName)
        verify(found, objectName)
        return found
    }

    function test_defaultsOnAnEmptyStore_data() {
        return [
            { tag: "iPhone calls", toggle: "phoneCallsToggle", text: "iPhone calls (default)", checked: true, enabled: false },
            { tag: "Mail", toggle: "emailsToggle", text: "Mail", checked: true, enabled: false },
            { tag: "Facetime", toggle: "facetimeToggle", text: "Facetime", checked: false, enabled: true },
            { tag: "Facetime Audio", toggle: "facetimeAudioToggle", text: "Facetime Audio", checked: false, enabled: true },
            { tag: "iMessage", toggle: "textToggle", text: "iMessage", checked: true, enabled: true },
            { tag: "Skype", toggle: "skypeToggle", text: "Skype", checked: false, enabled: true },
        ]
    }

    function test_defaultsOnAnEmptyStore(data) {
        const shown = toggle(createView(), data.toggle)
        compare(shown.text, data.text)
        compare(shown.checked, data.checked)
        compare(shown.enabled, data.enabled)
    }

    // Each label edits its own key ("iMessage" the text messages), at once.
    function test_clickStoresTheKeyAtOnce_data() {
        return [
            { tag: "Facetime", toggle: "facetimeToggle", key: "quickActionIsSetForFacetimeCalls", before: false },
            { tag: "Facetime Audio", toggle: "facetimeAudioToggle", key: "quickActionIsSetForFacetimeAudioCalls", before: false },
            { tag: "iMessage", toggle: "textToggle", key: "quickActionIsSetForText", before: true },
            { tag: "Skype", toggle: "skypeToggle", key: "quickActionIsSetForSkype", before: false },
        ]
    }

    function test_clickStoresTheKeyAtOnce(data) {
        const clicked = toggle(createView(), data.toggle)
        mouseClick(clicked)
        compare(clicked.checked, !data.before)
        compare(TestSupport.storedValue(data.key), !data.before)
        const reader = createTemporaryObject(preferencesComponent, testCase)
        compare(reader[data.key], !data.before)

        mouseClick(clicked)
        compare(TestSupport.storedValue(data.key), data.before)
    }

    function test_defaultActionsIgnoreClicks_data() {
        return [
            { tag: "iPhone calls", toggle: "phoneCallsToggle", key: "quickActionIsSetForPhoneCalls" },
            { tag: "Mail", toggle: "emailsToggle", key: "quickActionIsSetForEmails" },
        ]
    }

    function test_defaultActionsIgnoreClicks(data) {
        const locked = toggle(createView(), data.toggle)
        mouseClick(locked)
        verify(locked.checked)
        compare(TestSupport.storedValue(data.key), undefined)
    }

    function test_showsValuesStoredElsewhere() {
        const view = createView()
        const writer = createTemporaryObject(preferencesComponent, testCase)
        writer.quickActionIsSetForFacetimeCalls = true
        writer.quickActionIsSetForEmails = false
        verify(toggle(view, "facetimeToggle").checked)
        verify(!toggle(view, "emailsToggle").checked)
    }

    function test_everythingFitsTheTab() {
        const view = createView()
        compare(view.width, 350)
        compare(view.height, 300)
        const description = findChild(view, "description")
        verify(description.lineCount > 1)
        verify(!description.truncated)
        verify(description.contentWidth <= 330)
        for (const name of ["description", "phoneCallsToggle", "skypeToggle"]) {
            const row = findChild(view, name)
            const topLeft = row.mapToItem(view, 0, 0)
            verify(topLeft.x >= 10 && topLeft.x + row.width <= 340, name)
            verify(topLeft.y >= 0 && topLeft.y + row.height <= 300, name)
        }
    }

    function test_zzPictureForReview() {
        const view = createView()
        toggle(view, "skypeToggle").checked = true
        waitForRendering(view)
        grabImage(view.parent).save(TestSupport.reviewFile("settings-quick-actions.png"))
    }
}
