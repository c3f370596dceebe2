// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import QtQuick.Templates as T
import Ringloft

// The contacts screen: every contact in sections by initial, a search bar,
// an alphabet column while the pointer is over the screen, and the alert
// for a contact store that cannot be read.
Item {
    id: root

    required property HomeWindowViewModel vm

    // Whether the screen is the one the window shows. The alert opens only
    // then, so that it never stands in front of another screen.
    property bool shown: true
    // Shown while the pointer is over the screen, and while the list has the
    // keyboard focus, so that screen readers find the letters.
    property bool showAlphabetNavigationMenu: hover.hovered || list.activeFocus
    // The alert was closed; a new error opens it again.
    property bool permissionAlertDismissed: false

    implicitWidth: 400
    implicitHeight: 600

    // The row the alphabet column last sent the list to.
    property int scrolledToRow: -1
    function scrollToInitial(initial) {
        const row = sections.rowOfInitial(initial)
        if (row < 0)
            return
        scrolledToRow = row
        const from = list.contentY
        list.positionViewAtIndex(row, ListView.Beginning)
        const to = list.contentY
        list.contentY = from
        scroll.to = to
        scroll.restart()
    }

    // Each time the screen comes on screen.
    onShownChanged: if (shown) {
                        list.forceActiveFocus()
                        controller.appeared()
                    }

    // The card of the list's current row; null on a section header.
    property ContactsCellView currentCard: null

    // The current row moves by `step` contacts, over the section headers;
    // it stays where it was when no contact lies that way.
    function moveCurrentContact(step) {
        const from = list.currentIndex
        for (let at = from + step; at >= 0 && at < list.count; at += step) {
            list.currentIndex = at
            if (root.currentCard)
                return
        }
        list.currentIndex = from
    }

    ContactsController {
        id: controller
        viewModel: root.vm
    }

    ContactSections {
        id: sections
        vm: root.vm
    }

    HoverHandler {
        id: hover
    }

    // The cards' menu, one for the whole list: a menu in every card would
    // be built with each card, for the few times it opens.
    RowMenu {
        id: contactMenu
        objectName: "contactMenu"

        // The contact it was opened for.
        property contact target

        // Opens at `card` for `person`: hanging from the card when opened
        // from the keyboard, at the pointer otherwise.
        function openFor(card, person, fromKeyboard) {
            target = person
            if (fromKeyboard)
                popupAt(card)
            else
                popup(card)
        }

        MenuItem {
            // Qt 6.4 lists "Press" for the controls' buttons over AT-SPI but
            // does nothing with it: the buttons here answer it themselves.
            Accessible.onPressAction: clicked()
            objectName: "addAsFavorite"
            text: qsTr("Add as Favorite")
            icon.source: "image://symbol/star.fill"
            onTriggered: controller.addAsFavorite(contactMenu.target)
        }
    }

    ColumnLayout {
        width: 400
        height: parent.height
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 0

        ListView {
            id: list
            objectName: "contactsList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: sections.model
            reuseItems: true
            // Only the cards on screen are laid out: when a search's first
            // letter replaces most of the rows, each card kept ready off
            // screen cost half a millisecond more, and scrolling binds a
            // pooled card as it comes into view within its frame.
            cacheBuffer: 0
            ScrollBar.vertical: ScrollBar {
                Accessible.name: qsTr("Scroll contacts")
            }
            activeFocusOnTab: true
            highlightMoveDuration: 0
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Contacts")

            // The first contact, not its section's header, is current at first,
            // also when the rows come after the focus (the screen is made as it
            // first shows, and its sections are worked out apart).
            onActiveFocusChanged: if (activeFocus && !root.currentCard)
                                      root.moveCurrentContact(1)
            onCountChanged: if (activeFocus && !root.currentCard)
                                root.moveCurrentContact(1)

            // Up and Down move the current card over the headers; Return
            // launches what its shown value launches; Space expands or
            // collapses it, Left and Right choose its chip; the menu key and
            // Shift+F10 open its menu; Alt and a letter its quick actions;
            // anything else typed starts the search.
            Keys.onPressed: event => {
                // The model's changes since the last frame first.
                list.forceLayout()
                const card = root.currentCard
                if (event.key === Qt.Key_Up && event.modifiers === Qt.NoModifier) {
                    root.moveCurrentContact(-1)
                } else if (event.key === Qt.Key_Down && event.modifiers === Qt.NoModifier) {
                    root.moveCurrentContact(1)
                } else if (card && (event.key === Qt.Key_Return || event.key === Qt.Key_Enter)) {
                    card.launch()
                } else if (card && event.key === Qt.Key_Space) {
                    card.state.toggleSelection()
                } else if (card && (event.key === Qt.Key_Left || event.key === Qt.Key_Right)) {
                    card.chooseNextChip(event.key === Qt.Key_Left ? -1 : 1)
                } else if (card && (event.key === Qt.Key_Menu
                                    || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier)))) {
                    card.openContextMenu()
                } else if (card && card.quickActionKey(event)) {
                    // launched
                } else if (KeyboardTyping.startsSearch(event.text, event.modifiers)) {
                    searchBar.startTyping(event.text)
                } else {
                    return
                }
                event.accepted = true
            }

            // The spring of the alphabet column (response 0.55 s, damping
            // fraction 0.825).
            SpringAnimation on contentY {
                id: scroll
                running: false
                spring: 4.2
                damping: 0.6
                epsilon: 0.5
                // Far rows' places are estimates until their cards are made
                // on the way: the row is put exactly at the top once there.
                onFinished: if (root.scrolledToRow >= 0 && root.scrolledToRow < list.count)
                                list.positionViewAtIndex(root.scrolledToRow, ListView.Beginning)
            }

            delegate: Item {
                id: row

                required property bool isHeader
                required property string initial
                required property contact contact
                required property int index

                width: ListView.view.width
                implicitHeight: row.isHeader ? header.implicitHeight : cards.implicitHeight
                height: implicitHeight

                Label {
                    id: header
                    objectName: "sectionHeader"
                    visible: row.isHeader
                    x: 10
                    text: row.initial
                    Accessible.role: Accessible.Heading
                    leftPadding: 10
                    topPadding: 10
                    bottomPadding: 10
                }

                // The card of a contact's row. The list keeps delegates
                // that scroll away for the rows that come; what a person
                // chose on a card is kept per contact in the view model, so
                // a card given to another contact starts from its own
                // choices. A header keeps its delegate's card, hidden: a
                // search's first letter turns most rows into others, and
                // building a card again for each header given a contact's
                // row cost most of that keystroke.
                Column {
                    id: cards
                    x: 10
                    width: parent.width - 20 - alphabetColumn.room

                    ContactsCellView {
                        id: cardView
                        objectName: "contactCard"
                        inUse: !row.isHeader
                        // Out of the scene while hidden: its items are not
                        // walked at each frame.
                        parent: inUse ? cards : null
                        width: cards.width
                        contact: row.contact
                        vm: root.vm
                        keyboardCurrent: isCurrent && list.activeFocus
                        readonly property bool isCurrent: row.ListView.isCurrentItem && !row.isHeader
                        onIsCurrentChanged: {
                            if (isCurrent)
                                root.currentCard = cardView
                            else if (root.currentCard === cardView)
                                root.currentCard = null
                        }
                        Component.onCompleted: if (isCurrent)
                                                   root.currentCard = cardView
                        function openContextMenu() {
                            contactMenu.openFor(cardView, row.contact, true)
                        }

                        TapHandler {
                            acceptedButtons: Qt.RightButton
                            onTapped: contactMenu.openFor(cardView, row.contact, false)
                        }
                    }
                }

                // Pooled: what the card started stops, and its menu closes;
                // reused: the card is laid out for its new row at once. A
                // row given another contact where it stands (the rows of a
                // long list that a search replaces) is a card handed over
                // in the same way.
                property bool listed: false
                function letGo() {
                    cardView.prepareForReuse()
                    if (contactMenu.visible && contactMenu.parent === cardView)
                        contactMenu.close()
                }
                function takeUp() {
                    if (!row.isHeader) {
                        cardView.settleLayout()
                        cards.ensurePolished()
                        cardView.appeared()
                    }
                }
                Component.onCompleted: listed = true
                onContactChanged: if (listed) {
                                      letGo()
                                      takeUp()
                                  }
                ListView.onPooled: {
                    listed = false
                    letGo()
                }
                ListView.onReused: {
                    takeUp()
                    listed = true
                }
            }
        }

        SearchBar {
            id: searchBar
            objectName: "contactsSearchBar"
            searchName: qsTr("Search contacts")
            onLeave: list.forceActiveFocus()
            Layout.fillWidth: true
            text: root.vm.searchTextForContacts
            countText: (root.vm.searchTextForContacts.length === 0
                        ? root.vm.allContacts.count : root.vm.filteredContacts.count)
                       + " contacts"
            onEdited: text => root.vm.searchTextForContacts = text
        }
    }

    // As many letters as the list's height holds, in the middle of it: a
    // book in many scripts has more initials than a short window has room.
    FontMetrics {
        id: letterMetrics
        font.pixelSize: 10
    }
    Column {
        id: alphabetColumn
        objectName: "alphabetColumn"
        // A letter's height: its line and its button's padding.
        readonly property real letterHeight: Math.ceil(letterMetrics.height) + 4
        readonly property int places: Math.floor((list.height - 8) / letterHeight)
        // What the cards leave free at their right for the column, which
        // shows whenever a card's quick actions can (the pointer over the
        // screen, the keyboard in the list): the widest letter, its padding,
        // the column's margin past the cards' own and a gap. Kept while the
        // column hides, so the cards never change width under the pointer.
        readonly property real room: root.letters.length > 0
                                     ? Math.ceil(letterMetrics.maximumCharacterWidth) + 8 + 15 - 10 + 4
                                     : 0
        visible: root.showAlphabetNavigationMenu
        anchors.right: parent.right
        anchors.rightMargin: 15
        y: Math.max(0, (list.height - height) / 2)

        Repeater {
            model: controller.lettersThatFit(root.letters, alphabetColumn.places)

            AbstractButton {
                Accessible.onPressAction: clicked()
                id: letterButton

                required property string modelData

                objectName: "letter_" + modelData
                // The column goes first when the letters change.
                anchors.right: parent ? parent.right : undefined
                // The keyboard's way to a letter is typing it in the search.
                focusPolicy: Qt.NoFocus
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Jump to letter %1").arg(modelData)
                leftPadding: 4
                rightPadding: 4
                topPadding: 2
                bottomPadding: 2
                contentItem: Label {
                    Accessible.ignored: true
                    text: letterButton.modelData
                    font.pixelSize: 10
                }
                onClicked: root.scrollToInitial(modelData)
            }
        }
    }

    Dialog {
        id: permissionAlert
        objectName: "permissionAlert"
        // In the middle of the window, wherever the screen slides.
        parent: T.Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: 320
        title: qsTr("Contacts Permission Denied")
        visible: root.shown && root.vm.contactsPermissionErrorDescription.length > 0
                 && !root.permissionAlertDismissed
        closePolicy: Popup.NoAutoClose

        contentItem: Label {
            objectName: "permissionAlertMessage"
            text: root.vm.contactsPermissionErrorDescription
            wrapMode: Text.WordWrap
        }

        footer: Item {
            implicitHeight: closeButton.implicitHeight + 16

            Button {
                Accessible.onPressAction: clicked()
                id: closeButton
                objectName: "permissionAlertClose"
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("close")
                onClicked: permissionAlert.accept()
            }
        }
        onAccepted: {
            root.permissionAlertDismissed = true
            controller.alertDismissed()
        }
    }

    Connections {
        target: root.vm
        function onContactsPermissionErrorChanged() {
            root.permissionAlertDismissed = false
        }
        function onContactsToShowChanged() {
            root.updateLetters()
        }
    }

    // The letters of the alphabet column. The view model announces its
    // initials again at each step of a search; the column's buttons are
    // built again only when the letters differ.
    property var letters: []
    function updateLetters() {
        const next = root.vm.contactsToShow
        if (next.length !== letters.length || next.some((letter, i) => letter !== letters[i]))
            letters = next
    }

    Component.onCompleted: {
        updateLetters()
        if (shown)
            controller.appeared()
    }
}
