// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Ringloft

// The sheet that adds a favourite telco, or edits the selected one: a name
// and a link, both required. Escape cancels, Return saves.
FocusScope {
    id: root

    // The favourites screen's, which saves the telco.
    required property FavoritesController controller
    property bool isEditMode
    property string telcoName
    property string telcoValue

    readonly property bool telcoNameIsValid: telcoName.length > 0
    readonly property bool telcoURLIsValid: telcoValue.length > 0

    // The sheet is done, saved or not.
    signal closed

    // Each time the sheet opens, typing starts in its first field.
    function takeFocus() {
        nameField.forceActiveFocus()
    }

    function save() {
        if (!telcoNameIsValid || !telcoURLIsValid)
            return
        controller.saveTelco(isEditMode, telcoName, telcoValue)
        closed()
    }

    implicitWidth: 360
    implicitHeight: column.implicitHeight

    Keys.onEscapePressed: closed()
    Keys.onReturnPressed: save()
    Keys.onEnterPressed: save()

    SystemPalette {
        id: systemPalette
    }

    component SheetField: TextField {
        Layout.fillWidth: true
        Layout.margins: 6
        Layout.preferredHeight: 24
        font.pixelSize: 13
        font.bold: true
        // Rounded, the highlight colour while it has the focus.
        background: Rectangle {
            radius: 10
            color: systemPalette.base
            border.width: parent.activeFocus ? 2 : 1
            border.color: parent.activeFocus ? systemPalette.highlight : systemPalette.mid
        }
        Keys.onEscapePressed: root.closed()
        Keys.onReturnPressed: root.save()
        Keys.onEnterPressed: root.save()
    }

    ColumnLayout {
        id: column
        x: 20
        width: root.width - 40
        spacing: 0

        Label {
            Layout.topMargin: 20
            Layout.bottomMargin: 4
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Add a new favorite telco")
            font.pixelSize: 22
        }
        Label {
            Layout.bottomMargin: 20
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("save a telco with a name and a URL for easy access later")
            font.pixelSize: 12
        }
        SheetField {
            id: nameField
            objectName: "telcoNameField"
            placeholderText: qsTr("name")
            Accessible.name: qsTr("Name")
            text: root.telcoName
            onTextEdited: root.telcoName = text
            focus: true
        }
        SheetField {
            objectName: "telcoValueField"
            placeholderText: qsTr("URL ")
            Accessible.name: qsTr("Number or link")
            text: root.telcoValue
            onTextEdited: root.telcoValue = text
        }
        RowLayout {
            Layout.margins: 6
            Layout.alignment: Qt.AlignHCenter

            Button {
                // Qt 6.4 lists "Press" for the controls' buttons over AT-SPI but
                // does nothing with it: the buttons here answer it themselves.
                Accessible.onPressAction: clicked()
                objectName: "cancelButton"
                text: qsTr("Cancel")
                onClicked: root.closed()
            }
            Button {
                Accessible.onPressAction: clicked()
                objectName: "addTelcoButton"
                text: qsTr("Add Telco")
                highlighted: true
                enabled: root.telcoNameIsValid && root.telcoURLIsValid
                onClicked: root.save()
            }
        }
    }
}
