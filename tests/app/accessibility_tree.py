#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Ringloft developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Ringloft as a screen reader meets it, over AT-SPI.

Shows each screen of the main window by pressing its sidebar link and
reports every control on screen that has no role or no name: anything a
user can focus or act on (a role of the interactive kinds, or an action
beyond taking the focus). Then places a call by AT-SPI actions alone: the
keys of the dial pad found by their names, pressed, and "Call" pressed;
the screens are walked after it, when the history has a row. Last, the
settings window, opened with its key (Ctrl+,): each of its tabs shown by
pressing it and walked the same way, the reset confirmation opened and
dismissed by actions, and the toggle TOGGLE pressed (its stored value is
the caller's to check).
Prints one line per fault and ends with status 1 when there was any.

Usage: accessibility_tree.py NUMBER TOGGLE
"""
import subprocess
import sys
import time

import pyatspi

INTERACTIVE_ROLES = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY,
    pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_ITEM,
    pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_SLIDER, pyatspi.ROLE_SPIN_BUTTON,
    pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_SCROLL_BAR,
    pyatspi.ROLE_LINK,
}
# Roles that say nothing about what the element is.
NO_ROLE = {pyatspi.ROLE_INVALID, pyatspi.ROLE_UNKNOWN, pyatspi.ROLE_FILLER,
           pyatspi.ROLE_PANEL, pyatspi.ROLE_REDUNDANT_OBJECT}

# Each screen: the link that shows it and an element only that screen has.
SCREENS = [
    ("dial pad", "Show iPhone", "Number to call"),
    ("history", "Show Recents", "Recent calls"),
    ("favourites", "Show Favorites", "Favorite telcos"),
    ("contacts", "Show Contacts", "Search contacts"),
]


def wait_for(condition, what, timeout=60.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        try:
            found = condition()
        except Exception:  # the tree changes under the walk
            found = None
        if found:
            return found
        time.sleep(0.2)
    raise SystemExit(f"timed out waiting for {what}")


def actions(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def shown_nodes(node):
    """The node and its descendants, not below what is not on screen."""
    if node is None or not showing(node):
        return
    yield node
    for child in node:
        yield from shown_nodes(child)


# Each tab of the settings window: its name and an element only it has.
SETTINGS_TABS = [
    ("General", "Weather location:"),
    ("Calls", "Ringloft hands each call"),
    ("Quick Actions", "Facetime Audio"),
    ("Reset", "Reset call history"),
    ("About", "Made with"),
]


def window(title):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Ringloft":
            for frame in app:
                if frame is not None and frame.name == title and showing(frame):
                    return frame
    return None


def main_window():
    return window("Ringloft")


def find(frame, name):
    for node in shown_nodes(frame):
        if node.name == name:
            return node
    return None


def press(frame, name):
    node = wait_for(lambda: find(frame, name), f'"{name}" on screen', 15)
    names = actions(node)
    if "Press" not in names:
        raise SystemExit(f'"{name}" ({node.getRoleName()}) cannot be pressed: {names}')
    node.queryAction().doAction(names.index("Press"))


def faults(frame, screen):
    for node in shown_nodes(frame):
        role = node.getRole()
        acts = [a for a in actions(node) if a != "SetFocus"]
        if role not in INTERACTIVE_ROLES and not acts:
            continue
        where = f"{screen}: {node.getRoleName()} '{node.name}' in {node.parent.getRoleName()} '{node.parent.name}'"
        if role in NO_ROLE:
            yield where + " has no role"
        if not node.name.strip():
            yield where + " has no name"


def main():
    number = sys.argv[1]
    frame = wait_for(main_window, "Ringloft's main window")
    press(frame, "Show iPhone")
    wait_for(lambda: find(frame, "Number to call"), "the dial pad", 15)
    time.sleep(0.6)
    for digit in number:
        press(frame, digit)
    field = find(frame, "Number to call").queryText()
    wait_for(lambda: field.getText(0, -1) == number, f"{number} in the number field", 15)
    press(frame, "Call")
    # Where the call went is said in an alert, made by this first launch.
    wait_for(lambda: any(node.getRole() == pyatspi.ROLE_ALERT and number in node.name
                         for node in shown_nodes(frame)),
             "the alert saying where the call went", 15)

    # Walked after the call, the history has a row to read.
    found = []
    for screen, link, marker in SCREENS:
        press(frame, link)
        wait_for(lambda: find(frame, marker), f"the {screen}", 15)
        # The screen before slides away.
        time.sleep(0.6)
        found.extend(faults(frame, screen))
        if screen == "history" and not any(
                node.getRole() == pyatspi.ROLE_LIST_ITEM and number in node.name
                for node in shown_nodes(frame)):
            found.append(f"history: no row reads the call to {number}")

    # A standard tool button acts on "Press" too.
    press(frame, "Hide sidebar")
    wait_for(lambda: find(frame, "Show sidebar"), "the sidebar hidden", 15)

    found.extend(walk_settings(sys.argv[2]))

    for line in found:
        print(line)
    return 1 if found else 0


def starts_with(frame, prefix):
    for node in shown_nodes(frame):
        if node.name.startswith(prefix):
            return node
    return None


def walk_settings(toggle):
    """The settings window's tabs, each pressed and walked."""
    # The window's key, typed to the main window.
    subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Ringloft$",
                    "windowfocus", "--sync", "key", "ctrl+comma"], check=True, timeout=30)
    settings = wait_for(lambda: window("Ringloft Settings"), "the settings window", 30)
    found = []
    for tab, marker in SETTINGS_TABS:
        node = wait_for(lambda: next((n for n in shown_nodes(settings)
                                      if n.getRole() == pyatspi.ROLE_PAGE_TAB
                                      and n.name == tab), None), f'the tab "{tab}"', 15)
        if "Press" not in actions(node):
            raise SystemExit(f'the tab "{tab}" cannot be pressed: {actions(node)}')
        node.queryAction().doAction(actions(node).index("Press"))
        wait_for(lambda: starts_with(settings, marker), f"the {tab} tab", 15)
        found.extend(faults(settings, f"settings {tab}"))
        if tab == "General":
            box = wait_for(lambda: find(settings, toggle), f'"{toggle}" on screen', 15)
            before = box.getState().contains(pyatspi.STATE_CHECKED)
            press(settings, toggle)
            wait_for(lambda: box.getState().contains(pyatspi.STATE_CHECKED) != before,
                     f'"{toggle}" toggled', 15)
        if tab == "Reset":
            # The confirmation's buttons are read, and "Dismiss" leaves the
            # history as it was.
            press(settings, "Reset call history")
            wait_for(lambda: find(settings, "Dismiss"), "the reset confirmation", 15)
            found.extend(faults(settings, "settings reset confirmation"))
            press(settings, "Dismiss")
            wait_for(lambda: not find(settings, "Dismiss"), "the confirmation closed", 15)
    return found


if __name__ == "__main__":
    sys.exit(main())
