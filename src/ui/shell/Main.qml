// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Templates as T
import Ringloft
import "FirstUse.js" as FirstUse

// The main window: the home window with the application's menus. The
// settings window opens from the application menu.
ApplicationWindow {
    id: window

    required property HomeWindowViewModel vm

    // The controls draw with the application palette, light or dark.
    Component.onCompleted: AppearancePalette.follow(window)

    // As wide as its columns; as tall as its screens, unless the screen is
    // shorter (a small screen, a large scale): then as tall as the screen
    // allows, and shorter still if wanted, the screens scrolling.
    readonly property real fullHeight: menuBar.height + home.implicitHeight
    width: home.implicitWidth
    height: Math.min(fullHeight, Math.min(Screen.height, Screen.desktopAvailableHeight))
    minimumWidth: width
    maximumWidth: width
    minimumHeight: Math.min(360, height)
    maximumHeight: fullHeight
    title: qsTr("Ringloft")
    visible: true

    HomeWindowController {
        id: controller
        viewModel: window.vm
    }

    // The application's commands, which the menus and the shortcuts below
    // share. The ones that act on this window bring it forward first when
    // another of Ringloft's windows has the focus.
    function bringForward() {
        if (window.active)
            return
        window.show()
        window.raise()
        window.requestActivate()
    }
    function showSection(flag) {
        bringForward()
        window.vm[flag] = true
    }
    function toggleSidebarFromAnyWindow() {
        bringForward()
        home.toggleSidebar()
    }
    function callFromClipboard() {
        bringForward()
        window.vm.makeCallFromClipboard()
    }
    function startNewMeeting() {
        bringForward()
        window.vm.makeCallInBrowser(CallKind.GoogleMeetNew)
    }

    // The commands, with their shortcuts, which work whether or not a menu
    // has been opened: the menus make their items the first time they open.
    // They are the plain actions of the templates: the style's Action adds
    // nothing, and costs the start a document of its own for each.
    T.Action {
        id: preferencesCommand
        objectName: "preferencesAction"
        text: qsTr("Preferences…")
        shortcut: "Ctrl+,"
        onTriggered: window.showSettings()
    }
    T.Action {
        id: quitCommand
        text: qsTr("Quit Ringloft")
        shortcut: "Ctrl+Q"
        onTriggered: Qt.quit()
    }
    T.Action {
        id: toggleSidebarCommand
        text: qsTr("Toggle sidebar")
        shortcut: "Ctrl+0"
        onTriggered: window.toggleSidebarFromAnyWindow()
    }
    T.Action {
        id: updateWeatherCommand
        text: qsTr("Update weather info")
        shortcut: "Shift+Ctrl+W"
        onTriggered: controller.updateWeatherInfo()
    }
    T.Action {
        id: dialerCommand
        text: qsTr("iPhone")
        shortcut: "Ctrl+1"
        onTriggered: window.showSection("isDialerShown")
    }
    T.Action {
        id: recentsCommand
        text: qsTr("Recents")
        shortcut: "Ctrl+2"
        onTriggered: window.showSection("isRecentsShown")
    }
    T.Action {
        id: favoritesCommand
        text: qsTr("Favorites")
        shortcut: "Ctrl+3"
        onTriggered: window.showSection("isFavoritesShown")
    }
    T.Action {
        id: contactsCommand
        text: qsTr("Contacts")
        shortcut: "Ctrl+4"
        onTriggered: window.showSection("isContactsShown")
    }
    T.Action {
        id: callFromDialerCommand
        text: qsTr("Make call from dialpad")
        shortcut: "Ctrl+Return"
        onTriggered: window.vm.makeCallFromDialer()
    }
    T.Action {
        id: clearDisplayCommand
        text: qsTr("Clear display")
        shortcut: "Ctrl+Backspace"
        onTriggered: controller.clearDisplay()
    }
    T.Action {
        id: callFromClipboardCommand
        text: qsTr("Make call from clipboard")
        shortcut: "Shift+Ctrl+V"
        onTriggered: window.callFromClipboard()
    }
    T.Action {
        id: newMeetingCommand
        text: qsTr("Create new Google Meet call")
        shortcut: "Shift+Ctrl+G"
        onTriggered: window.startNewMeeting()
    }
    T.Action {
        id: sidebarCommand
        text: home.sidebarShown ? qsTr("Hide Sidebar") : qsTr("Show Sidebar")
        shortcut: "Meta+Ctrl+S"
        onTriggered: home.toggleSidebar()
    }

    // The menus, by title, with their commands (null for a separator).
    readonly property var commandMenus: [
        { title: qsTr("&Ringloft"), commands: [preferencesCommand, null, quitCommand] },
        { title: qsTr("Tools"), commands: [toggleSidebarCommand, updateWeatherCommand, null,
                dialerCommand, recentsCommand, favoritesCommand, contactsCommand] },
        { title: qsTr("Calls"), commands: [callFromDialerCommand, clearDisplayCommand, null,
                callFromClipboardCommand, newMeetingCommand] },
        { title: qsTr("&View"), commands: [sidebarCommand] }
    ]

    // The first frame's menu bar shows the menus' titles only. The bar with
    // the style's menus, each with its list and frame, takes its place once
    // that frame has shown, made from its file: the start neither compiles
    // nor makes a menu nobody has opened. The two bars are alike in size.
    menuBar: MenuBar {
        id: titles
        Component {
            id: menuTitle
            T.Menu {}
        }
        Component.onCompleted: {
            for (const menu of window.commandMenus)
                titles.addMenu(menuTitle.createObject(titles, { title: menu.title }) as T.Menu)
        }
    }
    Connections {
        id: firstFrame
        target: window
        function onFrameSwapped() {
            firstFrame.enabled = false
            menuBarMaking.start()
        }
    }
    // In a later turn than the frame's other handlers.
    Timer {
        id: menuBarMaking
        interval: 0
        onTriggered: {
            const menus = FirstUse.make("CommandMenuBar.qml", window, {
                commandMenus: window.commandMenus
            })
            if (!menus)
                return
            window.menuBar = menus as Item
            titles.destroy()
        }
    }

    HomeWindowView {
        id: home
        anchors.fill: parent
        vm: window.vm
    }

    // Qt gives the active focus to an item that asks for it (the dial pad's
    // number does as it shows) in a window that has not had the keyboard
    // yet too: its cursor would blink, and the window be drawn twice a
    // second, for no one. Until the window has the keyboard its content
    // holds the focus without it being active, as after the window loses
    // the keyboard; the item that asked for it gets it then.
    onActiveFocusItemChanged: if (!active && contentItem.activeFocus)
                                  contentItem.focus = false
    onActiveChanged: if (active)
                         contentItem.focus = true

    // The settings window is made the first time it is asked for, and kept
    // (hidden when closed) from then on. It is named by its file, not by
    // its type, so that the main window's start does not compile it.
    property Window settingsWindow: null

    function showSettings() {
        if (!settingsWindow) {
            settingsWindow = FirstUse.make("SettingsWindow.qml", window, {
                objectName: "settingsWindow",
                vm: window.vm,
                // The menus' shortcuts belong to the main window; these make
                // the same commands work from the settings window. The dial
                // pad's own keys (Ctrl+Return, Ctrl+Backspace) stay with the
                // main window.
                commands: [
                    { sequence: "Ctrl+,", run: () => window.showSettings() },
                    { sequence: "Ctrl+Q", run: () => Qt.quit() },
                    { sequence: "Ctrl+0", run: () => window.toggleSidebarFromAnyWindow() },
                    { sequence: "Ctrl+1", run: () => window.showSection("isDialerShown") },
                    { sequence: "Ctrl+2", run: () => window.showSection("isRecentsShown") },
                    { sequence: "Ctrl+3", run: () => window.showSection("isFavoritesShown") },
                    { sequence: "Ctrl+4", run: () => window.showSection("isContactsShown") },
                    { sequence: "Shift+Ctrl+V", run: () => window.callFromClipboard() },
                    { sequence: "Shift+Ctrl+G", run: () => window.startNewMeeting() }
                ]
            }) as Window
            if (!settingsWindow)
                return
        }
        settingsWindow.show()
        settingsWindow.raise()
        settingsWindow.requestActivate()
    }
}
