// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import QtQuick.Templates as T
import Ringloft

// The alert of a failed launch, over the middle of the window: the view
// model's message, and what to install when no application takes the
// link. It takes the keyboard focus in its button and gives it back where
// it was.
Dialog {
    id: errorAlert

    required property HomeWindowViewModel vm

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(360, (parent ? parent.width : 400) - 40)
    modal: true
    title: qsTr("Error trying to launch call")
    closePolicy: Popup.CloseOnEscape
    focus: true
    // Where the keyboard focus was before the alert; it goes back there.
    property Item focusBefore: null
    onAboutToShow: focusBefore = parent ? parent.Window.activeFocusItem : null
    onOpened: okButton.forceActiveFocus()
    onClosed: {
        if (focusBefore && focusBefore.visible)
            focusBefore.forceActiveFocus()
        focusBefore = null
    }

    ColumnLayout {
        width: errorAlert.availableWidth
        spacing: 8

        // A long message keeps the alert on the screen: a few lines show,
        // the rest scrolls, and all of it can be selected and copied.
        ScrollView {
            objectName: "errorMessageScroll"
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(errorMessage.implicitHeight, 160)
            ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
            clip: true

            TextArea {
                id: errorMessage
                objectName: "errorMessage"
                text: errorAlert.vm.callManagerErrorMessage
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.Wrap
                readOnly: true
                selectByMouse: true
                padding: 0
                background: null
                // Read out as an alert as the dialog opens.
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }
        }
        // What to install, when no application takes the link.
        Label {
            objectName: "errorAdvice"
            Layout.fillWidth: true
            visible: text.length > 0
            text: errorAlert.vm.callManagerErrorAdvice
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
        }
    }

    footer: DialogButtonBox {
        Button {
            // Qt 6.4 lists "Press" for the controls' buttons over AT-SPI but
            // does nothing with it: the button answers it itself.
            Accessible.onPressAction: clicked()
            id: okButton
            objectName: "errorAlertOk"
            text: qsTr("Ok")
            onClicked: errorAlert.close()
        }
    }
}
