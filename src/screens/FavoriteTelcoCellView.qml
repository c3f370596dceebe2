// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ringloft

// One favourite telco: its avatar, name, kind and link.
Item {
    id: root

    // The telco's name, stored kind (raw value) and link.
    required property string telcoName
    required property string telcoType
    required property string telcoValue

    readonly property string kind: CallKindStyle.kindOf(telcoType)

    implicitWidth: 400
    implicitHeight: row.implicitHeight

    RowLayout {
        id: row
        width: root.width
        spacing: 8

        AvatarImageView {
            callType: root.kind
        }

        ColumnLayout {
            spacing: 2
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter

            Label {
                objectName: "telcoNameText"
                text: root.telcoName
                font.pixelSize: 17
                elide: Text.ElideRight
                maximumLineCount: 1
                Layout.fillWidth: true
            }
            Label {
                objectName: "telcoKindText"
                text: CallKindStyle.typeName(root.kind)
                font.pixelSize: 13
                font.bold: true
            }
            Label {
                objectName: "telcoValueText"
                text: root.telcoValue
                font.pixelSize: 11
                wrapMode: Text.WrapAnywhere
                elide: Text.ElideRight
                maximumLineCount: 2
                Layout.fillWidth: true
            }
        }
    }
}
