// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Ringloft

// The dial pad: the number being composed with its delete key and warnings,
// the keypad (7 8 9 on top) and the call button. Holding "0" for half a
// second types "+" when it is released.
Item {
    id: root

    required property HomeWindowViewModel vm
    readonly property bool longPressDetected: controller.longPressDetected
    // Whether the dial pad is the screen the window shows. A hidden item
    // keeps the keyboard focus it had, so the number field gives it up as
    // soon as another screen is chosen: keys typed there never reach it.
    property bool shown: visible

    implicitWidth: 400
    implicitHeight: column.implicitHeight

    // Typing goes to the number as soon as the dial pad shows.
    onShownChanged: {
        if (shown)
            numberField.forceActiveFocus()
        else
            numberField.focus = false
    }
    Component.onCompleted: if (shown)
                               numberField.forceActiveFocus()

    DialerController {
        id: controller
        viewModel: root.vm
    }

    // Ctrl+Backspace in the number field is the menu's "Clear display".
    HomeWindowController {
        id: homeWindow
        viewModel: root.vm
    }

    SystemPalette {
        id: systemPalette
    }

    // A window too short for the dial pad scrolls it; the key that takes
    // the focus comes into view.
    ScreenScroller {
        id: scroller
        objectName: "dialerScroller"
        anchors.fill: parent
        naturalHeight: column.implicitHeight

        ColumnLayout {
            id: column
            width: 400
            x: Math.round((scroller.width - width) / 2)
            y: Math.round((scroller.contentHeight - height) / 2)
            spacing: 0

            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                spacing: 0

                TextField {
                    id: numberField
                    objectName: "numberField"
                    Layout.maximumWidth: 275
                    Layout.preferredWidth: 275
                    // As tall as at full size, however small a long number is
                    // drawn, so that the keypad below never moves.
                    Layout.preferredHeight: Math.ceil(fullSize.height) + topPadding + bottomPadding
                    placeholderText: ""
                    text: root.vm.dialerDisplayText
                    // The number always shows whole, from its first character to
                    // its last: a long one is drawn smaller rather than scrolled,
                    // so what is called is what is seen.
                    font.pixelSize: Math.max(1, Math.min(32, Math.floor(32 * (width - leftPadding - rightPadding - 2) / Math.max(1, naturalWidth.advanceWidth))))
                    horizontalAlignment: TextInput.AlignHCenter
                    color: palette.text
                    selectByMouse: true
                    activeFocusOnTab: root.shown
                    Accessible.name: qsTr("Number to call")
                    // A plain outline, the focus frame while typing goes here.
                    background: Rectangle {
                        radius: 5
                        color: "transparent"
                        border.width: numberField.activeFocus ? 2 : 1
                        border.color: numberField.activeFocus ? systemPalette.highlight : systemPalette.mid
                    }
                    onTextEdited: root.vm.dialerDisplayText = text
                    // Return calls the number, as the call button does.
                    Keys.onReturnPressed: root.vm.makeCallFromDialer()
                    Keys.onEnterPressed: root.vm.makeCallFromDialer()

                    FontMetrics {
                        id: fullSize
                        font.family: numberField.font.family
                        font.pixelSize: 32
                    }
                    TextMetrics {
                        id: naturalWidth
                        font.family: numberField.font.family
                        font.pixelSize: 32
                        text: numberField.displayText
                    }
                    // Ctrl+Backspace clears the dial pad here too, rather than
                    // deleting a word.
                    Keys.onPressed: event => {
                        if (event.key === Qt.Key_Backspace && (event.modifiers & Qt.ControlModifier)) {
                            homeWindow.clearDisplay()
                            event.accepted = true
                        }
                    }
                }

                DialerButton {
                    id: deleteKey
                    objectName: "deleteKey"
                    Layout.leftMargin: 8
                    buttonStyle: DialerButton.WhiteButtonStyle
                    readonly property bool present: root.vm.dialer.display.length > 0
                    visible: present
                    focusPolicy: Qt.TabFocus
                    Accessible.name: qsTr("Delete last digit")
                    ToolTip.text: Accessible.name + " (" + qsTr("Backspace") + ")"
                    ToolTip.visible: hovered || visualFocus
                    contentItem: Image {
                        Accessible.ignored: true
                        source: "image://symbol/delete.left.fill?color=" + encodeURIComponent(deleteKey.foreground)
                        sourceSize.width: 26
                        sourceSize.height: 20
                        fillMode: Image.PreserveAspectFit
                    }
                    scale: appearance.value
                    SpringFollower {
                        id: appearance
                        target: deleteKey.present ? 1 : 0.5
                    }
                    onClicked: controller.deleteLastCharacter()
                }
            }

            Label {
                objectName: "invalidNumberWarning"
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("invalid number")
                font.pixelSize: 12
                color: AppearancePalette.warningColor(systemPalette.window.hslLightness < 0.5)
                opacity: root.vm.dialer.isInvalidNumber && root.vm.dialer.display.length > 0 ? 1 : 0
                // Read out when it appears; absent from the tree while hidden.
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
                Accessible.ignored: opacity === 0
            }

            Label {
                objectName: "invalidClipboardWarning"
                Layout.alignment: Qt.AlignHCenter
                Layout.bottomMargin: 30
                text: qsTr("invalid URL on Clipboard")
                font.pixelSize: 12
                color: AppearancePalette.warningColor(systemPalette.window.hslLightness < 0.5)
                opacity: root.vm.dialer.isInvalidNumberFromClipBoard && root.vm.dialer.display.length > 0 ? 1 : 0
                // Read out when it appears; absent from the tree while hidden.
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
                Accessible.ignored: opacity === 0
            }

            ColumnLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: 10

                // The keypad, 7 8 9 on top as on a numeric keypad.
                GridLayout {
                    columns: 3
                    rowSpacing: 10
                    columnSpacing: 10

                    // Each key takes the focus from Tab while the dial pad shows;
                    // Space presses the focused key.
                    Repeater {
                        model: ["7", "8", "9", "4", "5", "6", "1", "2", "3", "*", "0", "#"]

                        DialerKey {
                            required property string modelData

                            text: modelData
                            controller: controller
                            focusPolicy: root.shown ? Qt.TabFocus : Qt.NoFocus
                        }
                    }
                }

                DialerButton {
                    objectName: "callButton"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 10
                    text: "✆"
                    fontSize: 40
                    diameter: 60
                    buttonStyle: DialerButton.GreenButtonStyle
                    focusPolicy: Qt.TabFocus
                    Accessible.name: qsTr("Call")
                    ToolTip.text: qsTr("Call (Return)")
                    ToolTip.visible: hovered || visualFocus
                    onClicked: root.vm.makeCallFromDialer()
                }
            }
        }
    }
}
