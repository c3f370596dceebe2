// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Ringloft

// Where each kind of call goes: Ringloft builds the link, and the
// application the desktop chose for it makes the call. A kind that no
// application takes says what to install.
SettingsTabLayout {
    id: root

    // The user may have installed or chosen an application since.
    function refresh() {
        handlers.refresh()
    }

    // The advice is a size smaller than the names.
    readonly property real hintPointSize: introText.font.pointSize - 1

    fillsHeight: true
    spacing: 6

    CallHandlers {
        id: handlers
    }

    Label {
        id: introText
        objectName: "callsIntro"
        Layout.fillWidth: true
        Layout.topMargin: 10
        wrapMode: Text.WordWrap
        text: qsTr("Ringloft hands each call to the application your desktop uses for it:")
    }

    Repeater {
        model: handlers.model

        delegate: RowLayout {
            id: row

            required property string kind
            required property bool available
            required property string application
            required property string icon
            required property string installHint

            objectName: "handler_" + kind
            Layout.fillWidth: true
            spacing: 8
            Accessible.role: Accessible.StaticText
            Accessible.name: kind + ": " + application + (installHint.length > 0 ? ". " + installHint : "")

            Image {
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: 24
                Layout.preferredHeight: 24
                sourceSize.width: 24
                sourceSize.height: 24
                source: row.available
                        ? "image://appicon/" + encodeURIComponent(row.icon.length > 0 ? row.icon : "application-x-executable")
                        : "image://symbol/xmark.circle.fill?color=" + encodeURIComponent(palette.placeholderText)
                Accessible.ignored: true
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0

                Label {
                    Layout.fillWidth: true
                    text: row.kind
                    font.bold: true
                    elide: Text.ElideRight
                }
                Label {
                    objectName: "applicationName"
                    Layout.fillWidth: true
                    text: row.application
                    color: row.available ? palette.windowText : palette.placeholderText
                    elide: Text.ElideRight
                }
                Label {
                    objectName: "installHint"
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: row.installHint
                    wrapMode: Text.WordWrap
                    font.pointSize: Math.max(1, root.hintPointSize)
                }
            }
        }
    }

    Item {
        Layout.fillHeight: true
    }
}
