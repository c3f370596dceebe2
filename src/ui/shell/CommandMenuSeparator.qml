// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick.Controls.Fusion

// The line between groups of commands in a CommandMenu.
MenuSeparator {}
