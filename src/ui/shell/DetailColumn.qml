// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Ringloft

// The home window's detail column: the chosen section's screen, or the
// welcome screen while none is chosen. The screen shown slides in from the
// right while the one before slides away; the favourites fade instead.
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

    DialerView {
        objectName: "dialerView"
        vm: detail.vm
        width: detail.width
        height: detail.height
        readonly property bool current: detail.section === "dialer"
        shown: current
        x: current ? 0 : detail.width
        visible: current || x < detail.width
        Behavior on x {
            NumberAnimation {
                duration: 300
                easing.type: Easing.InOutQuad
            }
        }
    }

    RecentsView {
        objectName: "recentsView"
        vm: detail.vm
        width: detail.width
        height: detail.height
        readonly property bool current: detail.section === "recents"
        shown: current
        x: current ? 0 : detail.width
        visible: current || x < detail.width
        Behavior on x {
            NumberAnimation {
                duration: 300
                easing.type: Easing.InOutQuad
            }
        }
    }

    FavoritesView {
        objectName: "favoritesView"
        vm: detail.vm
        width: detail.width
        height: detail.height
        readonly property bool current: detail.section === "favorites"
        shown: current
        // The favourites fade in and out where they stand.
        opacity: current ? 1 : 0
        visible: current || opacity > 0
        Behavior on opacity {
            NumberAnimation {
                duration: 300
                easing.type: Easing.InOutQuad
            }
        }
    }

    AllContactsView {
        objectName: "contactsView"
        vm: detail.vm
        width: detail.width
        height: detail.height
        readonly property bool current: detail.section === "contacts"
        shown: current
        x: current ? 0 : detail.width
        visible: current || x < detail.width
        Behavior on x {
            NumberAnimation {
                duration: 300
                easing.type: Easing.InOutQuad
            }
        }
    }
}
