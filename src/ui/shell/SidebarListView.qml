// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import QtQuick.Templates as T
import Ringloft
import "FirstUse.js" as FirstUse

// The home window's sidebar: the small weather card once the weather and
// the city are known, the clock, the four sections and the configuration
// menu.
Pane {
    id: root

    required property HomeWindowViewModel vm
    readonly property bool weatherShown: vm.hasWeatherInfo && vm.cityName.length > 0

    padding: 0
    implicitWidth: 220

    // A window too short for the sidebar scrolls it.
    ScreenScroller {
        id: scroller
        objectName: "sidebarScroller"
        anchors.fill: parent
        naturalHeight: column.implicitHeight

        ColumnLayout {
            id: column
            width: scroller.width
            height: scroller.contentHeight
            spacing: 0

            // The small weather card, made the first time the weather is
            // known (see makeWeatherCard).
            Loader {
                id: weatherCard
                objectName: "sidebarWeather"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 20
                opacity: root.weatherShown ? 1 : 0
                visible: opacity > 0
                Behavior on opacity {
                    NumberAnimation {
                        duration: 250
                        easing.type: Easing.InOutQuad
                    }
                }
            }

            DigitalClockView {
                objectName: "sidebarClock"
                Layout.alignment: Qt.AlignHCenter
                Layout.bottomMargin: 20
            }

            Label {
                Layout.leftMargin: 12
                Layout.bottomMargin: 4
                text: qsTr("Tools")
                font.bold: true
                color: palette.placeholderText
            }

            // Each link is bound both ways to its flag: choosing it sets the flag,
            // and the flag set elsewhere (a menu, the welcome timer) shows it chosen.
            SidebarLink {
                objectName: "dialerLink"
                text: qsTr("iPhone")
                icon.source: "image://symbol/menubar.dock.rectangle"
                highlighted: root.vm.isDialerShown
                onClicked: root.vm.isDialerShown = true
            }
            SidebarLink {
                objectName: "recentsLink"
                text: qsTr("Recents")
                icon.source: "image://symbol/list.dash"
                highlighted: root.vm.isRecentsShown
                onClicked: root.vm.isRecentsShown = true
            }
            SidebarLink {
                objectName: "favoritesLink"
                text: qsTr("Favorites")
                icon.source: "image://symbol/heart.fill"
                highlighted: root.vm.isFavoritesShown
                onClicked: root.vm.isFavoritesShown = true
            }
            SidebarLink {
                objectName: "contactsLink"
                text: qsTr("Contacts")
                icon.source: "image://symbol/person.circle.fill"
                highlighted: root.vm.isContactsShown
                onClicked: root.vm.isContactsShown = true
            }

            Item {
                Layout.fillHeight: true
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.preferredHeight: 60
                Layout.leftMargin: 10
                Layout.rightMargin: 10

                ToolButton {
                    // Qt 6.4 lists "Press" for the controls' buttons over AT-SPI but
                    // does nothing with it: the buttons here answer it themselves.
                    Accessible.onPressAction: clicked()
                    id: configurationButton
                    objectName: "configurationMenuButton"
                    Layout.preferredWidth: 24
                    Layout.preferredHeight: 50
                    // The style's padding would leave the icon half its size
                    // in a frame this narrow.
                    leftPadding: 1
                    rightPadding: 1
                    icon.source: "image://symbol/gear"
                    icon.color: palette.buttonText
                    icon.width: 22
                    icon.height: 22
                    hoverEnabled: true
                    Accessible.name: qsTr("Configuration")
                    // The templates' attached tool tip, as the toolbar's.
                    T.ToolTip.text: qsTr("Configuration")
                    T.ToolTip.visible: hovered || visualFocus
                    onClicked: root.openConfigurationMenu(configurationButton)
                }
                Item {
                    Layout.fillWidth: true
                }
            }
        }
    }

    HomeWindowController {
        id: controller
        viewModel: root.vm
    }

    // From its file, so that the window's start, which never has the
    // weather yet, compiles none of it.
    function makeWeatherCard() {
        if (weatherShown && !weatherCard.item)
            weatherCard.setSource("WeatherCardView.qml", {
                objectName: "sidebarWeatherCard",
                vm: root.vm,
                isLarge: false
            })
    }
    onWeatherShownChanged: makeWeatherCard()
    Component.onCompleted: makeWeatherCard()

    // Made the first time it opens, from its file, so that the window's
    // start compiles none of it.
    property T.Menu configurationMenu: null

    function openConfigurationMenu(button) {
        if (!configurationMenu) {
            configurationMenu = FirstUse.make("ConfigurationMenu.qml", button, {
                objectName: "configurationMenu"
            }) as T.Menu
            if (!configurationMenu)
                return
            configurationMenu.quitRequested.connect(controller.quitApp)
        }
        configurationMenu.open()
    }
}
