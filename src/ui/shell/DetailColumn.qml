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
// when it comes back. The other screens are named by their files, not by
// their types, so that the window's start does not compile them; they are
// compiled in the background once the window has settled.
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

    // Holds the screen of section `name`, made from the file `source` when
    // `section` first turns to it. `current` is false until the screen is
    // complete, so that it is made off screen and comes in as it does every
    // later time, and its `shown` turns true once it is made. The screen
    // slides in from the right, or, if `fades`, fades in where it stands.
    component Screen: Item {
        id: holder

        required property string name
        required property string section
        required property url source
        property bool fades: false
        property Component component: null
        property Item item: null
        readonly property bool current: item !== null && section === name
        // Where the screen stands: 0 when shown, the column's width when away.
        property real offset: current ? 0 : width
        property real fade: current ? 1 : 0

        Behavior on offset {
            NumberAnimation {
                duration: 300
                easing.type: Easing.InOutQuad
            }
        }
        Behavior on fade {
            NumberAnimation {
                duration: 300
                easing.type: Easing.InOutQuad
            }
        }

        // Compiles the screen without making it, off the main thread.
        function prepare() {
            if (!component)
                component = Qt.createComponent(source, Component.Asynchronous)
        }

        function make() {
            if (item || section !== name)
                return
            if (!component)
                component = Qt.createComponent(source)
            if (component.status === Component.Loading) {
                // Still compiling in the background: made when it is done.
                component.statusChanged.connect(make)
                return
            }
            component.statusChanged.disconnect(make)
            if (component.status !== Component.Ready) {
                console.warn(component.errorString())
                return
            }
            item = component.createObject(holder, {
                objectName: name + "View",
                vm: detail.vm,
                width: Qt.binding(() => holder.width),
                height: Qt.binding(() => holder.height),
                shown: Qt.binding(() => holder.current),
                x: Qt.binding(() => holder.fades ? 0 : holder.offset),
                opacity: Qt.binding(() => holder.fades ? holder.fade : 1),
                visible: Qt.binding(() => holder.current
                                          || (holder.fades ? holder.fade > 0
                                                           : holder.offset < holder.width))
            }) as Item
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
        source: "DialerView.qml"
    }

    Screen {
        id: recentsScreen
        objectName: "recentsScreen"
        name: "recents"
        section: detail.section
        anchors.fill: parent
        source: "RecentsView.qml"
    }

    Screen {
        id: favoritesScreen
        objectName: "favoritesScreen"
        name: "favorites"
        section: detail.section
        anchors.fill: parent
        source: "FavoritesView.qml"
        // The favourites fade in and out where they stand.
        fades: true
    }

    Screen {
        id: contactsScreen
        objectName: "contactsScreen"
        name: "contacts"
        section: detail.section
        anchors.fill: parent
        source: "AllContactsView.qml"
    }

    // A while after the window has shown, the screens not made yet are
    // compiled, so that the first visit to each takes only its making.
    Timer {
        interval: 1000
        running: true
        onTriggered: {
            for (const screen of [dialerScreen, recentsScreen, favoritesScreen, contactsScreen])
                screen.prepare()
        }
    }
}
