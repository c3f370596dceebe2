// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import QtQuick.Window
import Ringloft

// The modules the main window's first screen imports, its style's included,
// made once before the window's own documents compile: see
// app/RingloftApp.cpp. The style's documents import modules of their own
// (the style's private parts): the window's, compiled here and never made,
// brings them in.
QtObject {
    readonly property Component styledWindow: Component {
        ApplicationWindow {}
    }
}
