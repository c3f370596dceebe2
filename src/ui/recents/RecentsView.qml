// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ringloft

// The history screen: the recent calls newest first, searchable, each row
// called again by a double click.
Item {
    id: root

    required property HomeWindowViewModel vm

    implicitWidth: 400
    implicitHeight: 600

    RecentsController {
        id: controller
        viewModel: root.vm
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
            ScrollBar.vertical: ScrollBar {}

            delegate: RecentCallItemCellView {
                width: ListView.view.width
                controller: controller
            }
        }

        SearchBar {
            objectName: "recentsSearchBar"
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
