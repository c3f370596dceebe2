// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ringloft

// The search bar under a list: the search field, its clear key while it
// holds text, and the count of what the list shows.
Item {
    id: root

    property string text
    property string countText

    signal edited(string text)

    implicitHeight: row.implicitHeight + 40

    SystemPalette {
        id: systemPalette
    }

    BlurWindow {
        anchors.fill: parent
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.topMargin: 20
        anchors.bottomMargin: 20

        TextField {
            id: field
            objectName: "searchField"
            Layout.leftMargin: 8
            Layout.preferredWidth: 220
            placeholderText: qsTr("search...")
            horizontalAlignment: TextInput.AlignLeft
            text: root.text
            onTextEdited: root.edited(text)
            // A plain rounded border: no focus ring.
            background: Rectangle {
                radius: 4
                color: systemPalette.base
                border.width: 1
                border.color: systemPalette.mid
            }
        }

        AbstractButton {
            id: clearKey
            objectName: "clearSearchButton"
            visible: root.text.length > 0
            Layout.rightMargin: 20
            implicitWidth: 20
            implicitHeight: 20
            contentItem: Image {
                sourceSize.width: 40
        sourceSize.height: 40
                source: "image://symbol/delete.left.fill?color=" + encodeURIComponent(systemPalette.windowText)
            }
            onClicked: root.edited("")

            // The key springs into place.
            scale: visible ? 1 : 0.6
            Behavior on scale {
                SpringAnimation {
                    spring: 4.2
                    damping: 0.6
                }
            }
        }

        Item {
            Layout.fillWidth: true
        }

        Label {
            objectName: "countText"
            Layout.rightMargin: 8
            text: root.countText
        }
    }
}
