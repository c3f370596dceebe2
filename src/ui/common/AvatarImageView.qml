// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Ringloft

// The avatar of a call: the contact's avatar when there is one, a ring in
// the colour of the kind of call, and for most kinds a badge with the
// kind's icon at the top-trailing corner.
Item {
    id: root

    // The kind of call, a CallKind.
    required property int callType
    property contact contact
    property bool hasContact: false

    readonly property bool dark: systemPalette.window.hslLightness < 0.5
    readonly property color badgeColor: CallKindStyle.badgeColor(callType, dark)
    readonly property bool hasBadge: badgeColor.a > 0

    // Decoration: the row it is in says who it is.
    Accessible.ignored: true

    implicitWidth: 44
    implicitHeight: 60

    SystemPalette {
        id: systemPalette
    }

    ContactAvatarImage {
        objectName: "avatarContact"
        x: 0
        y: 8
        width: 44
        height: 44
        visible: root.hasContact
        person: root.contact
    }

    Rectangle {
        objectName: "avatarRing"
        x: 0
        y: 8
        width: 44
        height: 44
        radius: 22
        color: "transparent"
        border.width: 2
        border.color: CallKindStyle.ringColor(root.callType, root.dark)
    }

    Rectangle {
        objectName: "avatarBadge"
        visible: root.hasBadge
        width: 22
        height: 22
        radius: 11
        // Top-trailing inside 2 points of padding, moved 4 right and 8 up.
        x: 44 - width - 2 + 4
        y: 8 + 2 - 8
        color: root.badgeColor
        border.width: CallKindStyle.badgeRingColor(root.callType, root.dark).a > 0 ? 2 : 0
        border.color: CallKindStyle.badgeRingColor(root.callType, root.dark)

        Image {
            anchors.centerIn: parent
            width: 14
            height: 14
            sourceSize.width: 28
        sourceSize.height: 28
            source: "image://symbol/" + CallKindStyle.iconName(root.callType) + "?color="
                    + encodeURIComponent("white")
        }
    }
}
