// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Ringloft

// The search bar under a list: the search field, its clear key while it
// holds text, and the count of what the list shows.
Item {
    id: root

    property string text
    property string countText

    // Read out as the field's name: what it searches.
    property string searchName: qsTr("Search")

    signal edited(string text)
    // Down or Escape in the field: back to the list above.
    signal leave

    // Typing over the list starts the search with what was typed.
    function startTyping(typed) {
        field.forceActiveFocus()
        root.edited(field.text + typed)
        field.cursorPosition = field.length
    }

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
            Accessible.name: root.searchName
            Keys.onDownPressed: root.leave()
            Keys.onEscapePressed: event => {
                if (field.length > 0)
                    root.edited("")
                else
                    root.leave()
            }
            // A plain rounded border, the highlight colour while it has the focus.
            background: Rectangle {
                radius: 4
                color: systemPalette.base
                border.width: field.activeFocus ? 2 : 1
                border.color: field.activeFocus ? systemPalette.highlight : systemPalette.mid
            }
        }

        AbstractButton {
            // Qt 6.4 lists "Press" for the controls' buttons over AT-SPI but
            // does nothing with it: the buttons here answer it themselves.
            Accessible.onPressAction: clicked()
            id: clearKey
            objectName: "clearSearchButton"
            visible: root.text.length > 0
            Layout.rightMargin: 20
            implicitWidth: 20
            implicitHeight: 20
            focusPolicy: Qt.TabFocus
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Clear search")
            ToolTip.text: qsTr("Clear search (Escape)")
            ToolTip.visible: hovered || visualFocus
            FocusFrame {
                shown: clearKey.visualFocus
                anchors.margins: -2
                radius: 4
            }
            contentItem: Image {
                Accessible.ignored: true
                sourceSize.width: 40
                sourceSize.height: 40
                source: "image://symbol/delete.left.fill?color=" + encodeURIComponent(systemPalette.windowText)
            }
            onClicked: root.edited("")

            // The key springs into place as it appears (the window's spring,
            // response 0.55 s, damping fraction 0.825). The spring stops once
            // it moves slower than a fifth of the key's size a second, by
            // then within 0.025 of its place: under a quarter of a point at
            // the edges of the 20-point key, about 0.37 s in rather than
            // 0.74 s, each of the frames between drawn for nothing. Hidden,
            // it waits at its smallest: a spring back no one can see would
            // draw frames too.
            scale: 0.6
            onVisibleChanged: {
                if (visible) {
                    appearing.restart()
                } else {
                    appearing.stop()
                    scale = 0.6
                }
            }
            SpringAnimation {
                id: appearing
                target: clearKey
                property: "scale"
                from: 0.6
                to: 1
                spring: 4.2
                damping: 0.6
                epsilon: 0.2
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
