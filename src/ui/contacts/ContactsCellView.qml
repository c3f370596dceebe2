// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Ringloft

// A contact card: avatar and name, quick-action buttons while the pointer
// is over it, and when it is the selected contact its detail chips and the
// chosen detail's value.
Item {
    id: root

    required property contact contact
    required property HomeWindowViewModel vm

    readonly property ContactCardState state: cardState
    // The row of chips while the card is expanded.
    property Item shownChipRow: null
    // The list's current card while the list has the keyboard focus: it
    // shows its frame and its quick actions, which its shortcuts launch.
    property bool keyboardCurrent: false
    readonly property bool showQuickActions: hover.hovered || keyboardCurrent
    // The quick actions have shown since the card was given its row; their
    // row and its buttons while it exists.
    property bool quickActionsMade: false
    property Item shownQuickActions: null
    property var quickActionButtons: []
    onShowQuickActionsChanged: if (showQuickActions)
                                   quickActionsMade = true
    // False while a list keeps the card, hidden, on a row that is not a
    // contact's: it is neither shown nor said to appear.
    property bool inUse: true

    visible: inUse

    // Return on the card: what a double click on its shown value launches,
    // the card expanded first when it was not.
    function launch() {
        if (!cardState.isSelected)
            cardState.toggleSelection()
        cardState.performQuickAction()
    }

    // Left and Right on an expanded card: the chip before or after the
    // chosen one.
    function chooseNextChip(step) {
        const chips = cardState.chips
        if (!cardState.isSelected || chips.length === 0)
            return
        let at = -1
        for (let i = 0; i < chips.length; ++i) {
            if (chips[i].id === cardState.selectedKeyId)
                at = i
        }
        at = Math.max(0, Math.min(chips.length - 1, at + step))
        cardState.chipClicked(chips[at].text, chips[at].number)
    }

    // The quick actions' shortcuts (Alt and a letter, shown in their
    // tooltips); true when `event` was one of them.
    function quickActionKey(event) {
        if (event.modifiers !== Qt.AltModifier)
            return false
        for (const button of root.quickActionButtons) {
            if (button.visible && button.usable && event.key === button.shortcutKey) {
                button.doubleClicked()
                return true
            }
        }
        return false
    }

    implicitWidth: 400
    implicitHeight: content.implicitHeight + 8

    Accessible.role: Accessible.ListItem
    Accessible.name: root.contact.organizationName.length > 0 && root.contact.organizationName !== root.contact.title
                     ? root.contact.title + ", " + root.contact.organizationName : root.contact.title
    Accessible.description: cardState.isSelected ? cardState.numberValue : ""
    Accessible.onPressAction: cardState.toggleSelection()

    // A button of the row of quick actions. A double click does not also
    // count as a click, so the click waits for the double-click interval.
    component QuickActionButton: Image {
        id: button

        required property string symbol
        property color tint: CallKindStyle.ringColor(CallKind.Telephone, palette.window.hslLightness < 0.5)
        property bool usable: true
        // What it does, read out and shown in the tooltip with its shortcut.
        required property string actionName
        required property int shortcutKey
        readonly property string shortcutText: "Alt+" + String.fromCharCode(shortcutKey)

        signal singleClicked
        signal doubleClicked

        // Forgets a click waiting for its double click.
        function stop() {
            clickDelay.stop()
        }

        width: 22
        height: 22
        sourceSize.width: 44
        sourceSize.height: 44
        opacity: usable ? 1 : 0.4
        source: "image://symbol/" + symbol + "?color=" + encodeURIComponent(tint)

        Timer {
            id: clickDelay
            interval: cardState.doubleClickInterval
            onTriggered: button.singleClicked()
        }

        Accessible.role: Accessible.Button
        Accessible.name: actionName
        Accessible.description: shortcutText
        Accessible.onPressAction: if (button.usable) button.doubleClicked()

        ToolTip.text: actionName + " (" + shortcutText + ")"
        ToolTip.visible: tipHover.hovered
        HoverHandler {
            id: tipHover
        }

        MouseArea {
            anchors.fill: parent
            // Takes the clicks of a disabled button too: they never reach the card.
            onClicked: if (button.usable) clickDelay.restart()
            onDoubleClicked: {
                clickDelay.stop()
                if (button.usable)
                    button.doubleClicked()
            }
        }
    }

    // The row of quick actions.
    component QuickActionsRow: Row {
        function buttons() {
            return [phoneAction, emailAction, textAction, facetimeAction, facetimeAudioAction]
        }

        spacing: 2

        QuickActionButton {
            id: phoneAction
            objectName: "phoneAction"
            actionName: qsTr("Call %1").arg(root.contact.title)
            shortcutKey: Qt.Key_P
            symbol: "phone.circle.fill"
            usable: cardState.phoneActionUsable
            onSingleClicked: cardState.select(ContactCardState.PhoneNumbers, CallKind.Telephone)
            onDoubleClicked: cardState.quickAction(CallKind.Telephone)
        }
        QuickActionButton {
            id: emailAction
            objectName: "emailAction"
            actionName: qsTr("Send e-mail to %1").arg(root.contact.title)
            shortcutKey: Qt.Key_E
            visible: cardState.emailActionShown
            symbol: "envelope.circle.fill"
            tint: CallKindStyle.ringColor(CallKind.Mail, palette.window.hslLightness < 0.5)
            onSingleClicked: cardState.select(ContactCardState.EMailAccounts, CallKind.Mail)
            onDoubleClicked: cardState.quickAction(CallKind.Mail)
        }
        QuickActionButton {
            id: textAction
            objectName: "textAction"
            actionName: qsTr("Send message to %1").arg(root.contact.title)
            shortcutKey: Qt.Key_M
            visible: cardState.textActionShown
            symbol: "message.circle.fill"
            onSingleClicked: cardState.select(ContactCardState.PhoneNumbers, CallKind.Messages)
            onDoubleClicked: cardState.quickAction(CallKind.Messages)
        }
        QuickActionButton {
            id: facetimeAction
            objectName: "facetimeAction"
            actionName: qsTr("FaceTime %1").arg(root.contact.title)
            shortcutKey: Qt.Key_F
            visible: cardState.facetimeActionShown
            symbol: "video.circle.fill"
            onSingleClicked: cardState.select(ContactCardState.PhoneNumbers, CallKind.Facetime)
            onDoubleClicked: cardState.quickAction(CallKind.Facetime)
        }
        QuickActionButton {
            id: facetimeAudioAction
            objectName: "facetimeAudioAction"
            actionName: qsTr("FaceTime audio %1").arg(root.contact.title)
            shortcutKey: Qt.Key_A
            visible: cardState.facetimeAudioActionShown
            symbol: "waveform.circle.fill"
            onSingleClicked: cardState.select(ContactCardState.PhoneNumbers,
                                              CallKind.Facetimeaudio)
            onDoubleClicked: cardState.quickAction(CallKind.Facetimeaudio)
        }
    }

    ContactCardState {
        id: cardState
        vm: root.vm
        contact: root.contact
    }

    HoverHandler {
        id: hover
    }

    FocusFrame {
        shown: root.keyboardCurrent
        radius: 4
    }

    MouseArea {
        objectName: "cardArea"
        anchors.fill: parent
        onClicked: cardState.toggleSelection()
    }

    RowLayout {
        id: content
        x: 4
        y: 4
        width: root.width - 12
        spacing: 8

        // A 44-point disc in a 48-point frame.
        Item {
            objectName: "cardAvatarFrame"
            Layout.preferredWidth: 48
            Layout.preferredHeight: 48
            Layout.alignment: cardState.anyContactSelected ? Qt.AlignTop : Qt.AlignVCenter

            ContactAvatarImage {
                objectName: "cardAvatar"
                person: root.contact
                anchors.centerIn: parent
                width: 44
                height: 44
            }
        }

        ColumnLayout {
            id: textColumn
            Layout.fillWidth: true
            Layout.alignment: cardState.anyContactSelected ? Qt.AlignTop : Qt.AlignVCenter
            spacing: 8

            RowLayout {
                id: headline
                Layout.fillWidth: true

                ColumnLayout {
                    id: names
                    Layout.alignment: Qt.AlignTop
                    spacing: 0

                    Label {
                        objectName: "nameText"
                        visible: text.length > 0
                        text: cardState.title
                        font.pixelSize: 17
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    Label {
                        objectName: "organizationText"
                        visible: root.contact.displayName.length > 0 && text.length > 0
                        text: cardState.organizationName
                        font.pixelSize: 10
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }

                Item {
                    Layout.fillWidth: true
                }

                // Made the first time they show, and kept until the list
                // gives the card to another row: a card that only shows its
                // name makes none of the buttons, their images and their
                // names (a click on one waits for its double click, also
                // after the pointer has left).
                Repeater {
                    id: quickActions
                    model: root.showQuickActions || root.quickActionsMade ? 1 : 0

                    QuickActionsRow {
                        id: actionsRow
                        objectName: "quickActions"
                        visible: root.showQuickActions
                        Layout.alignment: Qt.AlignTop
                        Layout.rightMargin: 5
                        Component.onCompleted: {
                            root.shownQuickActions = actionsRow
                            root.quickActionButtons = actionsRow.buttons()
                        }
                        Component.onDestruction: if (root.shownQuickActions === actionsRow) {
                                                     root.shownQuickActions = null
                                                     root.quickActionButtons = []
                                                 }
                    }
                }
            }

            // The chips and the chosen value exist only while the card is
            // the expanded one.
            Repeater {
                id: details
                model: cardState.isSelected ? 1 : 0

                delegate: ColumnLayout {
                        objectName: "details"

                        Layout.fillWidth: true
                        spacing: 4

                        Flickable {
                            Layout.fillWidth: true
                            Layout.preferredHeight: chipRow.implicitHeight + 4
                            contentWidth: chipRow.implicitWidth
                            flickableDirection: Flickable.HorizontalFlick
                            boundsBehavior: Flickable.StopAtBounds
                            clip: true

                            Row {
                                id: chipRow
                                y: 2
                                spacing: 4
                                Component.onCompleted: root.shownChipRow = chipRow
                                Component.onDestruction: if (root.shownChipRow === chipRow)
                                                             root.shownChipRow = null

                                Repeater {
                                    model: cardState.isSelected ? cardState.chips : []

                                    SelectableKeyTagView {
                                        required property var modelData
                                        card: cardState
                                        text: modelData.text
                                        number: modelData.number
                                        keyId: modelData.id
                                    }
                                }
                            }
                        }

                        Label {
                            objectName: "numberValueText"
                            text: cardState.numberValue
                            font.pixelSize: 13
                            Accessible.role: Accessible.Button
                            Accessible.name: qsTr("Launch %1").arg(text)
                            Accessible.onPressAction: cardState.performQuickAction()

                            MouseArea {
                                anchors.fill: parent
                                onDoubleClicked: cardState.performQuickAction()
                            }
                        }
                    }
            }
        }
    }

    // The list keeps this card for another contact: what belongs to the
    // last one stops (the choices themselves live in the view model).
    function prepareForReuse() {
        for (const button of root.quickActionButtons)
            button.stop()
        quickActionsMade = false
    }

    // Lays the card out now rather than before the next frame. A card the
    // list takes back from its pool was hidden there, and layouts leave out
    // what is hidden: until they run again, its buttons, chips and value sit
    // where the hidden card had them (the value over a chip, a quick action
    // over the chips), and a click in between lands on the wrong one.
    // Sizes are worked out from the inside out, then places from the
    // outside in.
    function settleLayout() {
        const shownDetails = details.itemAt(0)
        const inner = [root.shownQuickActions, names, root.shownChipRow, shownDetails, headline, textColumn]
        for (const item of inner) {
            if (item)
                item.ensurePolished()
        }
        content.ensurePolished()
        for (const item of inner.reverse()) {
            if (item)
                item.ensurePolished()
        }
    }

    // The card comes on screen, built or reused.
    function appeared() {
        cardState.appeared()
    }

    Component.onCompleted: if (inUse)
                               cardState.appeared()
}
