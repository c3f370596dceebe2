// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Ringloft

// The history screen: the recent calls newest first, searchable, each row
// called again by a double click.
Item {
    id: root

    required property HomeWindowViewModel vm
    // Whether the history is the screen the window shows: it takes the
    // keyboard focus into its list then.
    property bool shown: visible
    onShownChanged: if (shown)
                        list.forceActiveFocus()

    implicitWidth: 400
    implicitHeight: 600

    RecentsController {
        id: controller
        viewModel: root.vm
    }

    RecentCallMenu {
        id: rowMenu
        controller: controller
    }

    ColumnLayout {
        width: 400
        height: parent.height
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 0

        ListView {
            id: list
            objectName: "recentsList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: root.vm.filteredRecentCalls
            ScrollBar.vertical: ScrollBar {
                Accessible.name: qsTr("Scroll recent calls")
            }
            activeFocusOnTab: true
            keyNavigationWraps: false
            highlightMoveDuration: 0
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Recent calls")
            // Rows read again can take the current one with them: the first
            // becomes current, so that the keys always have a row to act on.
            onCountChanged: if (currentIndex < 0 && count > 0)
                                currentIndex = 0

            reuseItems: true
            delegate: RecentCallItemCellView {
                id: cell
                width: ListView.view.width
                controller: controller
                menu: rowMenu
                keyboardCurrent: ListView.isCurrentItem && ListView.view.activeFocus

                // Pooled: its menu closes; reused: the row is laid out for
                // its new entry at once.
                ListView.onPooled: if (rowMenu.visible && rowMenu.parent === cell)
                                       rowMenu.close()
                ListView.onReused: cell.settleLayout()
            }

            // The arrow keys move the current row; Return calls it again as a
            // double click does; the menu key and Shift+F10 open its menu;
            // anything else typed starts the search.
            Keys.onReturnPressed: callCurrent()
            Keys.onEnterPressed: callCurrent()
            Keys.onMenuPressed: openCurrentMenu()
            Keys.onPressed: event => {
                if (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier)) {
                    openCurrentMenu()
                    event.accepted = true
                } else if (KeyboardTyping.startsSearch(event.text, event.modifiers)) {
                    searchBar.startTyping(event.text)
                    event.accepted = true
                }
            }
            // The rows the model changed since the last frame are taken in
            // first: the keys act on the row shown, not on one just removed.
            function callCurrent() {
                forceLayout()
                const row = currentItem as RecentCallItemCellView
                if (row)
                    controller.callAgain(row.entity)
            }
            function openCurrentMenu() {
                forceLayout()
                const row = currentItem as RecentCallItemCellView
                if (row)
                    row.openContextMenu()
            }
        }

        SearchBar {
            id: searchBar
            objectName: "recentsSearchBar"
            searchName: qsTr("Search recent calls")
            onLeave: list.forceActiveFocus()
            Layout.fillWidth: true
            text: root.vm.searchTextForRecents
            countText: root.vm.filteredRecentCalls.count + " entries"
            onEdited: text => root.vm.searchTextForRecents = text
        }
    }

    // Each time the list comes on screen it is read again.
    onVisibleChanged: if (visible) controller.reload()
    Component.onCompleted: controller.reload()
}
