// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Ringloft

// One favourite telco: its avatar, name, kind and link.
Item {
    id: root

    // The FavoriteTelcoEntity shown.
    required property QtObject favoriteTelco

    FavoriteTelcoItemViewModel {
        id: item
        favoriteTelco: root.favoriteTelco
    }

    readonly property string telcoValue: item.telcoValue
    // The row as a screen reader reads it: name, kind and link.
    readonly property string accessibleText: item.telcoName + ", " + CallKindStyle.typeName(item.kind)
                                             + ", " + item.telcoValue

    implicitWidth: 400
    implicitHeight: row.implicitHeight

    RowLayout {
        id: row
        width: root.width
        spacing: 8
        // Read as the row's name.
        Accessible.ignored: true

        AvatarImageView {
            callType: item.kind
        }

        ColumnLayout {
            spacing: 2
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter

            Label {
                objectName: "telcoNameText"
                text: item.telcoName
                font.pixelSize: 17
                elide: Text.ElideRight
                maximumLineCount: 1
                Layout.fillWidth: true
            }
            Label {
                objectName: "telcoKindText"
                text: CallKindStyle.typeName(item.kind)
                font.pixelSize: 13
                font.bold: true
            }
            Label {
                objectName: "telcoValueText"
                text: item.telcoValue
                font.pixelSize: 11
                wrapMode: Text.WrapAnywhere
                elide: Text.ElideRight
                maximumLineCount: 2
                Layout.fillWidth: true
            }
        }
    }
}
