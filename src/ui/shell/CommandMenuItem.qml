// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick.Controls.Fusion

// A command's item in a CommandMenu.
MenuItem {}
