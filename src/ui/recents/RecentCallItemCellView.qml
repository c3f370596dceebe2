// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Ringloft

// One history row: the call's avatar, the name or meeting kind with the
// number or link, and when the call was made.
Item {
    id: root

    required property QtObject entity
    // The history screen's, which acts on the entry.
    required property RecentsController controller
    // The moment the day labels count from; the present when unset.
    property alias now: itemVM.now

    readonly property RecentCallItemViewModel recentCallItemVM: itemVM
    // The list's current row while the list has the keyboard focus.
    property bool keyboardCurrent: false

    // The rows' menu, one for the whole list (a menu in every row would be
    // built with each row, for the few times it opens).
    required property RecentCallMenu menu

    // The menu key and Shift+F10: the row's menu, at the row.
    function openContextMenu() {
        root.menu.openFor(root, true)
    }

    // Lays the row out now rather than before the next frame: a row the
    // list takes back from its pool was hidden there, and layouts leave out
    // what is hidden; until they run again its texts sit where the hidden
    // row had them. Sizes from the inside out, then places from the outside
    // in.
    function settleLayout() {
        const inner = [tagRow, texts, times, middle]
        for (const item of inner)
            item.ensurePolished()
        row.ensurePolished()
        for (const item of inner.reverse())
            item.ensurePolished()
    }

    implicitWidth: 400
    implicitHeight: row.implicitHeight

    // One item for a screen reader: who, the kind of call and when.
    Accessible.role: Accessible.ListItem
    Accessible.name: itemVM.accessibleText
    Accessible.description: qsTr("Return calls again")
    Accessible.onPressAction: root.controller.callAgain(root.entity)

    FocusFrame {
        shown: root.keyboardCurrent
        radius: 4
    }

    RecentCallItemViewModel {
        id: itemVM
        recentCallItem: root.entity
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onDoubleClicked: mouse => {
            if (mouse.button === Qt.LeftButton)
                root.controller.callAgain(root.entity)
        }
        onClicked: mouse => {
            if (mouse.button === Qt.RightButton)
                root.menu.openFor(root, false)
        }
    }

    RowLayout {
        id: row
        width: root.width
        spacing: 0
        // Read as the row's name.
        Accessible.ignored: true

        AvatarImageView {
            objectName: "avatar"
            callType: itemVM.kind
            contact: itemVM.contact
            hasContact: itemVM.hasContact
        }

        RowLayout {
            id: middle
            Layout.leftMargin: 8
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter

            ColumnLayout {
                id: texts
                spacing: 2
                Layout.fillWidth: true

                Label {
                    objectName: "titleText"
                    visible: itemVM.layout === RecentCallItemViewModel.ContactWithName
                             || itemVM.layout === RecentCallItemViewModel.Meeting
                    text: itemVM.layout === RecentCallItemViewModel.Meeting ? itemVM.typeName
                                                                            : itemVM.contactName
                    font.pixelSize: 17
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    Layout.fillWidth: true
                }

                RowLayout {
                    id: tagRow
                    visible: itemVM.layout !== RecentCallItemViewModel.NoText
                    spacing: 4

                    KeyTagView {
                        objectName: "tagChip"
                        visible: itemVM.layout !== RecentCallItemViewModel.Meeting
                                 && itemVM.tag.length > 0
                        text: itemVM.tag
                        number: itemVM.value
                        type: itemVM.kind
                    }

                    Label {
                        objectName: "valueText"
                        text: itemVM.value
                        font.pixelSize: itemVM.layout === RecentCallItemViewModel.ContactWithoutName
                                        ? 17 : 11
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        Layout.fillWidth: true
                    }
                }
            }

            ColumnLayout {
                id: times
                spacing: 2
                Layout.rightMargin: 8

                Label {
                    objectName: "dayText"
                    visible: text.length > 0
                    text: itemVM.dayLabel
                    font.pixelSize: 11
                    Layout.alignment: Qt.AlignRight
                }
                Label {
                    objectName: "timeText"
                    text: itemVM.timeText
                    font.pixelSize: 11
                    Layout.alignment: Qt.AlignRight
                }
            }
        }
    }
}
