// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Ringloft

// A contact's avatar: the photo of its card, else its initials (or the
// building symbol for a company) on a grey disc in a ring of a colour drawn
// from avatarRingColor.
Item {
    id: root

    required property contact person
    property list<color> avatarRingColor: ContactAvatar.defaultRingColors()
    property string letters: ContactAvatar.initials(person)

    readonly property url photoSource: ContactAvatar.photoSource(person)
    readonly property bool showsPhoto: photo.status === Image.Ready

    // Decoration: the row it is in says who it is.
    Accessible.ignored: true

    implicitWidth: 44
    implicitHeight: 44

    SystemPalette {
        id: systemPalette
    }

    Image {
        id: photo
        objectName: "avatarPhoto"
        anchors.fill: parent
        visible: root.showsPhoto
        source: root.photoSource
        asynchronous: true
        sourceSize.width: root.width * 2
        sourceSize.height: root.height * 2
    }

    Rectangle {
        anchors.fill: parent
        visible: root.showsPhoto
        radius: width / 2
        color: "transparent"
        border.width: 2
        border.color: systemPalette.mid
    }

    Rectangle {
        objectName: "avatarInitialsDisc"
        anchors.fill: parent
        visible: !root.showsPhoto
        radius: width / 2
        color: "#8e8e93"
        border.width: 2
        border.color: ContactAvatar.randomRingColor(root.avatarRingColor)

        Text {
            objectName: "avatarLetters"
            Accessible.ignored: true
            anchors.centerIn: parent
            visible: root.letters.length > 0
            text: root.letters
            color: "black"
            font.pixelSize: 13
            font.bold: true
        }

        Image {
            objectName: "avatarBuilding"
            anchors.centerIn: parent
            visible: root.letters.length === 0
            width: 16
            height: 16
            sourceSize.width: 32
        sourceSize.height: 32
            source: "image://symbol/building.2.fill?color=" + encodeURIComponent("black")
        }
    }
}
