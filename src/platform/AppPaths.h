// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Where Ringloft keeps its files. Every folder is found through
// QStandardPaths, so tests in test mode never touch the user's files.
namespace AppPaths {

// $XDG_DATA_HOME/Ringloft, created (mode 0700) when missing.
QString dataDirectory();

// $XDG_DATA_HOME/Ringloft/browser: Ringloft's own browser profile, mode 0700.
QString browserProfileDirectory();

// Creates `path` and its parents; the last component gets mode 0700 and is
// narrowed to it when it already existed with wider rights.
bool makePrivateDirectory(const QString &path);

} // namespace AppPaths
