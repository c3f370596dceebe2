// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Fusion

// A screen's content that scrolls once the window is too short for it, as
// on a small screen or a large scale: at its full height nothing moves and
// no scroll bar shows; shorter, the scroll bar stays in sight, and whatever
// takes the keyboard focus inside is scrolled into view.
//
// The content is laid out as tall as contentHeight: at least the view's
// own height, more when naturalHeight asks for it.
Flickable {
    id: root

    // The height the content needs to show whole.
    property real naturalHeight: 0
    // Room kept around a focused item, enough for its focus frame.
    property real revealMargin: 8
    readonly property bool scrolls: contentHeight > height
    readonly property Item focusedItem: Window.activeFocusItem

    implicitHeight: naturalHeight
    contentWidth: width
    contentHeight: Math.max(height, Math.ceil(naturalHeight))
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    flickableDirection: Flickable.VerticalFlick
    interactive: scrolls

    ScrollBar.vertical: ScrollBar {
        objectName: "screenScrollBar"
        policy: root.scrolls ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
    }

    // Scrolls so that the item, inside this view, is wholly in sight.
    function reveal(item) {
        if (!item || !scrolls)
            return
        let ancestor = item.parent
        while (ancestor && ancestor !== contentItem)
            ancestor = ancestor.parent
        if (!ancestor)
            return
        const area = item.mapToItem(contentItem, 0, 0, item.width, item.height)
        const top = area.y - revealMargin
        const bottom = area.y + area.height + revealMargin
        let y = contentY
        if (bottom > y + height)
            y = bottom - height
        if (top < y)
            y = top
        contentY = Math.max(0, Math.min(y, contentHeight - height))
    }

    function keepInBounds() {
        contentY = Math.max(0, Math.min(contentY, contentHeight - height))
        reveal(focusedItem)
    }

    onFocusedItemChanged: reveal(focusedItem)
    // A window made shorter keeps the focused item in sight, one made
    // taller shows no space past the content's end.
    onHeightChanged: keepInBounds()
    onContentHeightChanged: keepInBounds()
}
