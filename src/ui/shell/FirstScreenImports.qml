// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Controls.impl
import QtQuick.Layouts
import QtQuick.Templates as T
import QtQuick.Window
import Ringloft

// The modules the main window's first screen imports, its style's included,
// made once before the window's own documents compile: see
// app/RingloftApp.cpp. The style's documents import modules of their own:
// the controls' shared private module, named here, and the style's private
// parts, which the window's document, compiled here and never made, brings
// in.
QtObject {
    readonly property Component styledWindow: Component {
        ApplicationWindow {}
    }
}
