// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import QtQuick.Templates as T
import Ringloft

// Empties the call history, the favourite telcos or the favourite contacts,
// each after a confirmation.
SettingsTabLayout {
    id: root

    required property HomeWindowViewModel vm
    property bool showAlert: false
    // Which collection the confirmation is about; -1 until a button was
    // pressed. The same cases, in the same order, as
    // SettingsController::ResetAlertType.
    enum ResetAlertType {
        ResetCallsHistory,
        ResetFavoriteTelcos,
        ResetFavoriteContacts
    }
    property int alertType: -1

    fillsHeight: true

    SettingsController {
        id: controller
        viewModel: root.vm
    }

    SystemPalette {
        id: systemPalette
    }

    function askToReset(type: int) {
        alertType = type
        showAlert = !showAlert
    }

    onShowAlertChanged: showAlert ? confirmation.open() : confirmation.close()

    Label {
        objectName: "warningTitle"
        Layout.topMargin: 10
        Layout.bottomMargin: 5
        textFormat: Text.MarkdownText
        text: qsTr("**Warning !!!**")
        font.pointSize: 16
    }
    Label {
        Layout.fillWidth: true
        Layout.bottomMargin: 20
        text: qsTr("You will delete all stored information on the database. Proceed with caution.")
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignLeft
    }
    Label {
        text: qsTr("Recent Calls History:")
    }
    SettingsButton {
        objectName: "resetCallHistoryButton"
        Layout.bottomMargin: 10
        text: qsTr("Reset call history")
        onClicked: root.askToReset(ResetSettingsView.ResetCallsHistory)
    }
    Label {
        text: qsTr("Favorites:")
    }
    SettingsButton {
        objectName: "resetFavoriteTelcosButton"
        text: qsTr("Reset favorite telcos")
        onClicked: root.askToReset(ResetSettingsView.ResetFavoriteTelcos)
    }
    SettingsButton {
        objectName: "resetFavoriteContactsButton"
        Layout.bottomMargin: 10
        text: qsTr("Reset favorite contacts")
        onClicked: root.askToReset(ResetSettingsView.ResetFavoriteContacts)
    }
    Item {
        Layout.fillHeight: true
    }

    // Built from alertType when it opens; an absent type shows "ERROR" with
    // a single dismiss button.
    Dialog {
        id: confirmation
        objectName: "resetConfirmation"
        parent: T.Overlay.overlay
        anchors.centerIn: parent
        modal: true
        readonly property bool known: root.alertType >= 0
        title: controller.resetAlertTitle(root.alertType)
        closePolicy: Popup.CloseOnEscape
        // It takes the keyboard on its safe button, and gives it back to the
        // button that opened it.
        focus: true
        property Item focusBefore: null
        onAboutToShow: focusBefore = root.Window.activeFocusItem
        onOpened: dismissButton.forceActiveFocus()
        onClosed: {
            root.showAlert = false
            if (focusBefore && focusBefore.visible)
                focusBefore.forceActiveFocus()
            focusBefore = null
        }

        Label {
            objectName: "resetMessage"
            visible: confirmation.known
            text: controller.resetAlertMessage()
            wrapMode: Text.WordWrap
        }

        footer: DialogButtonBox {
            SettingsButton {
                id: dismissButton
                objectName: "dismissButton"
                text: confirmation.known ? qsTr("Dismiss") : qsTr("OK")
                onClicked: confirmation.close()
            }
            SettingsButton {
                objectName: "resetButton"
                visible: confirmation.known
                text: qsTr("Reset")
                palette.buttonText: AppearancePalette.errorColor(systemPalette.window.hslLightness < 0.5)
                onClicked: {
                    controller.reset(root.alertType)
                    confirmation.close()
                }
            }
        }
    }
}
