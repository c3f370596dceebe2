// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Ringloft

// A few words about Ringloft and where to reach its makers.
SettingsTabLayout {
    id: root

    // When given, the credit of the weather provider in use is shown too.
    property HomeWindowViewModel vm: null

    fillsHeight: true

    ColumnLayout {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignHCenter
        spacing: 0

        Label {
            objectName: "credit"
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 10
            textFormat: Text.MarkdownText
            text: qsTr("Made with ❤️ by the Ringloft developers")
            font.pointSize: mainText.font.pointSize * 1.25
        }

        Label {
            id: mainText
            objectName: "mainText"
            Layout.fillWidth: true
            leftPadding: 10
            rightPadding: 10
            textFormat: Text.MarkdownText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignLeft
            text: qsTr("Ringloft is free and open source software. Its first author wrote it for his own use during the pandemic, when keeping in touch with people had to happen from the computer rather than from the phone, and so it is shared with the world for free.")
                  + "\n\n"
                  + qsTr("Do you want to help me out improving this tool ? I believe that the Mac really deserves a better experiece to launch calls and handle your communicating with people.")
                  + "\n\n"
                  + qsTr("Feel free to contact me ") + "[" + AboutSettings.websiteUrl + "](" + AboutSettings.websiteUrl + ")" + qsTr(" !!!")
            onLinkActivated: link => AboutSettings.openLink(link)

            // Its one link from the keyboard: Tab reaches the text, Return
            // or Space opens the web site.
            activeFocusOnTab: true
            Accessible.description: qsTr("Return opens %1").arg(AboutSettings.websiteUrl)
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                    AboutSettings.openLink(AboutSettings.websiteUrl)
                    event.accepted = true
                }
            }

            HoverHandler {
                cursorShape: parent.hoveredLink.length > 0 ? Qt.PointingHandCursor : Qt.ArrowCursor
            }

            FocusFrame {
                shown: mainText.activeFocus
                radius: 3
            }
        }
    }

    // The licence of Open-Meteo's data asks for its credit, linked.
    Label {
        id: weatherAttribution
        objectName: "weatherAttribution"
        visible: root.vm !== null && root.vm.weatherFromOpenMeteo
        Layout.fillWidth: true
        Layout.topMargin: 10
        leftPadding: 10
        rightPadding: 10
        textFormat: Text.MarkdownText
        text: WelcomeTexts.openMeteoAttribution()
        onLinkActivated: link => AboutSettings.openLink(link)

        // The credit is one link: "[words](address)".
        readonly property string linkText: text.replace(/^\[(.*)\]\((.*)\)$/, "$1")
        readonly property string linkAddress: text.replace(/^\[(.*)\]\((.*)\)$/, "$2")
        activeFocusOnTab: true
        Accessible.role: Accessible.Link
        Accessible.name: linkText
        Accessible.onPressAction: AboutSettings.openLink(linkAddress)
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                AboutSettings.openLink(linkAddress)
                event.accepted = true
            }
        }

        HoverHandler {
            cursorShape: parent.hoveredLink.length > 0 ? Qt.PointingHandCursor : Qt.ArrowCursor
        }

        FocusFrame {
            shown: weatherAttribution.activeFocus
            radius: 3
        }
    }

    Item {
        Layout.fillHeight: true
    }
}
