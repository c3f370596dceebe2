// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Ringloft

// The favourites screen: the favourite contacts, the favourite telcos in
// the user's order (dragged to reorder, called by a double click), and the
// bar that opens the sheet for a new telco. From the keyboard the contacts
// and the links read as one list: Down from the last contact goes on to the
// first link, Up from the first link back to the last contact.
Item {
    id: root

    required property HomeWindowViewModel vm

    property bool showSheetForAddNewFavoriteTelco: false
    property bool showSheetForEditFavoriteTelco: false
    // Whether the favourites are the screen the window shows: they take the
    // keyboard focus into the first of their lists then.
    property bool shown: visible
    onShownChanged: if (shown)
                        (contactList.count > 0 ? contactList : list).forceActiveFocus()

    // Moves the current link one place up (-1) or down (+1), as a drag of
    // one row does.
    function moveCurrentTelco(step) {
        const from = list.currentIndex
        const to = from + step
        if (from < 0 || to < 0 || to >= list.count)
            return
        root.vm.moveFavoriteTelcos([from], step > 0 ? to + 1 : to)
        // The list takes in the moved rows first, then follows the link.
        list.forceLayout()
        list.currentIndex = to
    }

    implicitWidth: 400
    implicitHeight: 600

    function revealCurrentTelco() {
        revealItem(list.currentItem)
    }

    // Scrolls the page so that `item`, a row of either list, is in view.
    function revealItem(item) {
        if (!item)
            return
        const top = item.mapToItem(page.contentItem, 0, 0).y
        if (top < page.contentY)
            page.contentY = top
        else if (top + item.height > page.contentY + page.height)
            page.contentY = Math.min(top + item.height - page.height,
                                     Math.max(0, page.contentHeight - page.height))
    }

    FavoritesController {
        id: controller
        viewModel: root.vm
    }

    ColumnLayout {
        width: 400
        height: parent.height
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 0

        // The favourite contacts, the links and the actions scroll as one
        // page, however many there are; "+" stays below it, always in reach.
        Flickable {
            id: page
            objectName: "favoritesPage"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: pageColumn.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
                Accessible.name: qsTr("Scroll favorites")
            }

            ColumnLayout {
                id: pageColumn
                width: page.width
                spacing: 0

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0

                    RowLayout {
                        objectName: "contactsHeader"
                        visible: root.vm.allFavoriteContacts.count > 0
                        Layout.topMargin: 20
                        Layout.fillWidth: true
                        Layout.leftMargin: 10
                        Layout.rightMargin: 10

                        Label {
                            text: qsTr("Contacts")
                            font.pixelSize: 17
                        }
                        Item {
                            Layout.fillWidth: true
                        }
                        Label {
                            text: "total of " + root.vm.allFavoriteContacts.count
                            font.pixelSize: 10
                        }
                    }

                    // The favourite contacts as a list of the keyboard: Up and
                    // Down move the framed current card, Return launches what
                    // its shown value launches, Space expands or collapses it,
                    // Left and Right choose its chip, Alt and a letter its quick
                    // actions, the menu key and Shift+F10 open its menu, and
                    // Delete removes it from the favourites as its menu does.
                    Item {
                        id: contactList
                        objectName: "favoriteContactsList"

                        property int currentIndex: 0
                        readonly property int count: contactRepeater.count
                        readonly property ContactsCellView currentCard: activeCard(currentIndex)

                        function activeCard(index) {
                            return index >= 0 && index < contactRepeater.count
                                    ? contactRepeater.itemAt(index) as ContactsCellView : null
                        }

                        // From the links, Up on the first one.
                        function focusLast() {
                            currentIndex = count - 1
                            forceActiveFocus()
                        }

                        Layout.fillWidth: true
                        Layout.preferredHeight: contactColumn.implicitHeight
                        visible: count > 0
                        activeFocusOnTab: true
                        Accessible.role: Accessible.List
                        Accessible.name: qsTr("Favorite contacts")

                        // A removed card takes the current one with it: the next
                        // (or the new last) becomes current; with none left the
                        // focus goes on to the links.
                        onCountChanged: {
                            currentIndex = Math.max(0, Math.min(currentIndex, count - 1))
                            if (count === 0 && activeFocus)
                                list.forceActiveFocus()
                        }
                        onCurrentCardChanged: if (activeFocus)
                                                  root.revealItem(currentCard)
                        onActiveFocusChanged: if (activeFocus)
                                                  root.revealItem(currentCard)

                        Keys.onPressed: event => {
                            const card = currentCard
                            const plain = event.modifiers === Qt.NoModifier
                            if (plain && event.key === Qt.Key_Up) {
                                currentIndex = Math.max(0, currentIndex - 1)
                            } else if (plain && event.key === Qt.Key_Down) {
                                if (currentIndex < count - 1)
                                    ++currentIndex
                                else if (list.count > 0)
                                    list.focusFirst()
                            } else if (!card) {
                                return
                            } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                                card.launch()
                            } else if (plain && event.key === Qt.Key_Space) {
                                card.state.toggleSelection()
                            } else if (plain && (event.key === Qt.Key_Left || event.key === Qt.Key_Right)) {
                                card.chooseNextChip(event.key === Qt.Key_Left ? -1 : 1)
                            } else if (plain && event.key === Qt.Key_Delete) {
                                controller.removeFavoriteContact(card.contact.id)
                            } else if (event.key === Qt.Key_Menu
                                       || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))) {
                                card.openContextMenu()
                            } else if (card.quickActionKey(event)) {
                                // launched
                            } else {
                                return
                            }
                            event.accepted = true
                        }

                        ColumnLayout {
                            id: contactColumn
                            width: parent.width
                            spacing: 0

                            Repeater {
                                id: contactRepeater
                                model: root.vm.allFavoriteContacts

                                ContactsCellView {
                                    id: contactRow

                                    required property int index

                                    objectName: "favoriteContact"
                                    Layout.fillWidth: true
                                    vm: root.vm
                                    keyboardCurrent: index === contactList.currentIndex && contactList.activeFocus

                                    function openContextMenu() {
                                        contactMenu.popupAt(contactRow)
                                    }

                                    TapHandler {
                                        acceptedButtons: Qt.RightButton
                                        onTapped: contactMenu.popup()
                                    }

                                    RowMenu {
                                        id: contactMenu
                                        objectName: "favoriteContactMenu"

                                        MenuItem {
                                            // Qt 6.4 lists "Press" for the controls' buttons over AT-SPI but
                                            // does nothing with it: the buttons here answer it themselves.
                                            Accessible.onPressAction: clicked()
                                            objectName: "removeFavoriteContact"
                                            text: qsTr("Remove from Favorites")
                                            icon.source: "image://symbol/trash.fill"
                                            onTriggered: controller.removeFavoriteContact(contactRow.contact.id)
                                        }
                                    }
                                }
                            }
                        }
                    }

                    RowLayout {
                        objectName: "telcosHeader"
                        visible: root.vm.allFavoriteTelcos.count > 0
                        Layout.topMargin: 10
                        Layout.fillWidth: true
                        Layout.leftMargin: 10
                        Layout.rightMargin: 10

                        Label {
                            text: qsTr("Telcos")
                            font.pixelSize: 17
                        }
                        Item {
                            Layout.fillWidth: true
                        }
                        Label {
                            text: "total of " + root.vm.allFavoriteTelcos.count
                            font.pixelSize: 10
                        }
                    }
                }

                ListView {
                    id: list
                    objectName: "favoritesList"
                    Layout.fillWidth: true
                    Layout.preferredHeight: contentHeight
                    // The page scrolls; the links' list is as tall as its rows.
                    interactive: false
                    // Not flicked, but still moved through by the arrow keys.
                    keyNavigationEnabled: true
                    model: root.vm.allFavoriteTelcos
                    activeFocusOnTab: true
                    highlightMoveDuration: 0
                    Accessible.role: Accessible.List
                    Accessible.name: qsTr("Favorite telcos")

                    // From the contacts, Down on the last one.
                    function focusFirst() {
                        currentIndex = 0
                        forceActiveFocus()
                    }
                    // Rows read again can take the current one with them: the first
                    // becomes current, so that the keys always have a row to act on.
                    onCountChanged: if (currentIndex < 0 && count > 0)
                                        currentIndex = 0

                    // The page scrolls so that the current link is in view.
                    onCurrentItemChanged: if (activeFocus)
                                              root.revealCurrentTelco()
                    onActiveFocusChanged: if (activeFocus)
                                              root.revealCurrentTelco()

                    // Up and Down move the current link, Ctrl+Up and Ctrl+Down
                    // move the link itself; Return calls it as a double click
                    // does, Delete removes it, and the menu key and Shift+F10
                    // open its menu.
                    Keys.onPressed: event => {
                        // The model's changes since the last frame first.
                        forceLayout()
                        const ctrl = (event.modifiers & Qt.ControlModifier) !== 0
                        if (ctrl && event.key === Qt.Key_Up) {
                            root.moveCurrentTelco(-1)
                        } else if (ctrl && event.key === Qt.Key_Down) {
                            root.moveCurrentTelco(1)
                        } else if (event.key === Qt.Key_Up && event.modifiers === Qt.NoModifier
                                   && currentIndex <= 0 && contactList.count > 0) {
                            contactList.focusLast()
                        } else if (!currentItem) {
                            return
                        } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                            controller.callTelco(currentItem.entity)
                        } else if (event.key === Qt.Key_Delete) {
                            controller.removeTelco(currentItem.entity)
                        } else if (event.key === Qt.Key_Menu
                                   || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))) {
                            currentItem.openContextMenu()
                        } else {
                            return
                        }
                        event.accepted = true
                    }

                    delegate: Item {
                        id: telcoRow

                        required property QtObject entity
                        required property int index

                        objectName: "telcoRow"
                        width: ListView.view.width
                        height: cell.implicitHeight
                        z: dragArea.drag.active ? 2 : 1

                        function openContextMenu() {
                            telcoMenu.popupAt(telcoRow)
                        }

                        Accessible.role: Accessible.ListItem
                        Accessible.name: cell.accessibleText
                        Accessible.description: qsTr("Return calls, Delete removes, Ctrl+Up and Ctrl+Down move")
                        Accessible.onPressAction: controller.callTelco(telcoRow.entity)

                        FocusFrame {
                            shown: telcoRow.ListView.isCurrentItem && list.activeFocus
                            x: 6
                            width: parent.width - 12
                            anchors.fill: undefined
                            height: parent.height
                            radius: 4
                        }

                        FavoriteTelcoCellView {
                            id: cell
                            x: 10
                            width: parent.width - 20
                            favoriteTelco: telcoRow.entity
                        }

                        MouseArea {
                            id: dragArea
                            anchors.fill: parent
                            acceptedButtons: Qt.LeftButton | Qt.RightButton
                            drag.target: cell
                            drag.axis: Drag.YAxis
                            // A drag reorders the links; the page scrolls by wheel.
                            preventStealing: true
                            onDoubleClicked: mouse => {
                                if (mouse.button === Qt.LeftButton)
                                    controller.callTelco(telcoRow.entity)
                            }
                            onClicked: mouse => {
                                if (mouse.button === Qt.RightButton)
                                    telcoMenu.popup()
                            }
                            onReleased: {
                                if (!drag.active && cell.y === 0)
                                    return
                                // Dropped over the row that takes its place.
                                const centre = telcoRow.mapToItem(list.contentItem, 0,
                                                                  cell.y + cell.height / 2)
                                cell.y = 0
                                let to = list.indexAt(10, centre.y)
                                if (to < 0)
                                    to = centre.y < 0 ? 0 : list.count - 1
                                if (to !== telcoRow.index)
                                    root.vm.moveFavoriteTelcos([telcoRow.index],
                                                               to > telcoRow.index ? to + 1 : to)
                            }
                        }

                        RowMenu {
                            id: telcoMenu
                            objectName: "telcoMenu"

                            MenuItem {
                                Accessible.onPressAction: clicked()
                                objectName: "editFavorite"
                                text: qsTr("Edit favorite")
                                icon.source: "image://symbol/pencil.circle.fill"
                                onTriggered: {
                                    controller.selectTelcoForEditing(telcoRow.entity)
                                    root.showSheetForEditFavoriteTelco = true
                                }
                            }
                            MenuItem {
                                Accessible.onPressAction: clicked()
                                objectName: "copyTelcoValue"
                                text: qsTr("Copy Value to clipboard")
                                icon.source: "image://symbol/doc.on.doc.fill"
                                onTriggered: root.vm.copyValueToClipboard(cell.telcoValue)
                            }
                            MenuSeparator {}
                            MenuItem {
                                Accessible.onPressAction: clicked()
                                objectName: "removeFavoriteTelco"
                                text: qsTr("Remove from Favorites")
                                icon.source: "image://symbol/trash.fill"
                                onTriggered: controller.removeTelco(telcoRow.entity)
                            }
                        }
                    }
                }

                Label {
                    objectName: "actionsHeader"
                    visible: controller.favoriteActionCount > 0
                    topPadding: 20
                    leftPadding: 10
                    text: qsTr("Actions")
                    font.pixelSize: 17
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 50

            SystemPalette {
                id: systemPalette
            }

            Item {
                Layout.fillWidth: true
            }
            AbstractButton {
                Accessible.onPressAction: clicked()
                id: plusButton
                objectName: "addTelcoPlus"
                Layout.rightMargin: 10
                implicitWidth: 18
                implicitHeight: 18
                focusPolicy: Qt.TabFocus
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Add a favorite telco")
                ToolTip.text: Accessible.name
                ToolTip.visible: hovered || visualFocus
                FocusFrame {
                    shown: plusButton.visualFocus
                    anchors.margins: -3
                    radius: 4
                }
                contentItem: Image {
                    Accessible.ignored: true
                    sourceSize.width: 36
        sourceSize.height: 36
                    source: "image://symbol/plus?color=" + encodeURIComponent(systemPalette.windowText)
                }
                onClicked: root.showSheetForAddNewFavoriteTelco = true
            }
        }
    }

    Popup {
        id: sheet
        objectName: "telcoSheet"
        anchors.centerIn: parent
        modal: true
        padding: 0
        closePolicy: Popup.CloseOnEscape
        visible: root.showSheetForAddNewFavoriteTelco || root.showSheetForEditFavoriteTelco
        // Where the keyboard focus was before the sheet; it goes back there.
        property Item focusBefore: null

        onClosed: {
            root.showSheetForAddNewFavoriteTelco = false
            root.showSheetForEditFavoriteTelco = false
            controller.reloadTelcos()
            if (focusBefore && focusBefore.visible)
                focusBefore.forceActiveFocus()
            else
                list.forceActiveFocus()
            focusBefore = null
        }

        onAboutToShow: {
            focusBefore = root.Window.activeFocusItem
            sheetView.isEditMode = root.showSheetForEditFavoriteTelco
            sheetView.telcoName = sheetView.isEditMode ? controller.selectedTelcoName() : ""
            sheetView.telcoValue = sheetView.isEditMode ? controller.selectedTelcoValue() : ""
        }
        onOpened: sheetView.takeFocus()

        AddNewFavoriteTelcoView {
            id: sheetView
            objectName: "telcoSheetView"
            controller: controller
            isEditMode: false
            onClosed: sheet.close()
        }
    }
}
