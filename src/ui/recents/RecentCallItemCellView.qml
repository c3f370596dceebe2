// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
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

    // The menu key and Shift+F10: the row's menu, at the row.
    function openContextMenu() {
        contextMenu.popupAt(root)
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
                contextMenu.popup()
        }
    }

    RowMenu {
        id: contextMenu
        objectName: "recentCallMenu"

        MenuItem {
            // Qt 6.4 lists "Press" for the controls' buttons over AT-SPI but
            // does nothing with it: the buttons here answer it themselves.
            Accessible.onPressAction: clicked()
            objectName: "addToFavorites"
            text: qsTr("Add to favorites")
            icon.source: "image://symbol/star.fill"
            onTriggered: root.controller.addToFavorites(root.entity)
        }
        MenuSeparator {}
        MenuItem {
            Accessible.onPressAction: clicked()
            objectName: "copyValue"
            text: qsTr("Copy Value to clipboard")
            icon.source: "image://symbol/doc.on.doc.fill"
            onTriggered: root.controller.copyValue(root.entity)
        }
        MenuSeparator {}
        MenuItem {
            Accessible.onPressAction: clicked()
            objectName: "removeFromHistory"
            text: qsTr("Remove from history")
            icon.source: "image://symbol/trash.circle.fill"
            onTriggered: root.controller.removeFromHistory(root.entity)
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
            Layout.leftMargin: 8
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter

            ColumnLayout {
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
