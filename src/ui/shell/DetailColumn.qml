// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import Ringloft

// The home window's detail column: the chosen section's screen, or the
// welcome screen while none is chosen. The screen shown slides in from the
// right while the one before slides away; the favourites fade instead.
//
// The window opens on the welcome screen, the only one made with it. Each
// other screen is made the first time its section is chosen and kept from
// then on, hidden, so that what was typed or chosen on it is still there
// when it comes back.
Item {
    id: detail

    required property HomeWindowViewModel vm
    // "welcome", "dialer", "recents", "favorites" or "contacts".
    readonly property string section: vm.isDialerShown ? "dialer"
                                    : vm.isRecentsShown ? "recents"
                                    : vm.isFavoritesShown ? "favorites"
                                    : vm.isContactsShown ? "contacts"
                                    : "welcome"

    clip: true

    // Holds the screen of section `name`, made from `screen` when `section`
    // first turns to it. `current` is false until the screen is complete,
    // so that it is made off screen and comes in as it does every later
    // time, and its `shown` turns true once it is made.
    component Screen: Item {
        id: holder

        required property string name
        required property string section
        required property Component screen
        property Item item: null
        readonly property bool current: item !== null && section === name

        function make() {
            if (!item && section === name)
                item = screen.createObject(holder) as Item
        }
        onSectionChanged: make()
        Component.onCompleted: make()
    }

    WelcomeView {
        objectName: "welcomeView"
        vm: detail.vm
        width: detail.width
        height: detail.height
        readonly property bool current: detail.section === "welcome"
        x: current ? 0 : detail.width
        visible: current || x < detail.width
        Behavior on x {
            NumberAnimation {
                duration: 300
                easing.type: Easing.InOutQuad
            }
        }
    }

    Screen {
        id: dialerScreen
        objectName: "dialerScreen"
        name: "dialer"
        section: detail.section
        anchors.fill: parent
        screen: DialerView {
            width: detail.width
            height: detail.height
            objectName: "dialerView"
            vm: detail.vm
            shown: dialerScreen.current
            x: dialerScreen.current ? 0 : detail.width
            visible: dialerScreen.current || x < detail.width
            Behavior on x {
                NumberAnimation {
                    duration: 300
                    easing.type: Easing.InOutQuad
                }
            }
        }
    }

    Screen {
        id: recentsScreen
        objectName: "recentsScreen"
        name: "recents"
        section: detail.section
        anchors.fill: parent
        screen: RecentsView {
            width: detail.width
            height: detail.height
            objectName: "recentsView"
            vm: detail.vm
            shown: recentsScreen.current
            x: recentsScreen.current ? 0 : detail.width
            visible: recentsScreen.current || x < detail.width
            Behavior on x {
                NumberAnimation {
                    duration: 300
                    easing.type: Easing.InOutQuad
                }
            }
        }
    }

    Screen {
        id: favoritesScreen
        objectName: "favoritesScreen"
        name: "favorites"
        section: detail.section
        anchors.fill: parent
        screen: FavoritesView {
            width: detail.width
            height: detail.height
            objectName: "favoritesView"
            vm: detail.vm
            shown: favoritesScreen.current
            // The favourites fade in and out where they stand.
            opacity: favoritesScreen.current ? 1 : 0
            visible: favoritesScreen.current || opacity > 0
            Behavior on opacity {
                NumberAnimation {
                    duration: 300
                    easing.type: Easing.InOutQuad
                }
            }
        }
    }

    Screen {
        id: contactsScreen
        objectName: "contactsScreen"
        name: "contacts"
        section: detail.section
        anchors.fill: parent
        screen: AllContactsView {
            width: detail.width
            height: detail.height
            objectName: "contactsView"
            vm: detail.vm
            shown: contactsScreen.current
            x: contactsScreen.current ? 0 : detail.width
            visible: contactsScreen.current || x < detail.width
            Behavior on x {
                NumberAnimation {
                    duration: 300
                    easing.type: Easing.InOutQuad
                }
            }
        }
    }
}
