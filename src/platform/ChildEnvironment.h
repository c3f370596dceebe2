// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcessEnvironment>
#include <QStringList>

// The environment every process Ringloft starts gets: its own, without the
// variables that hold secrets of Ringloft's (the weather provider's key).
// A child needs none of them, and a browser or a desktop handler would pass
// them on to whatever it starts in turn.
namespace ChildEnvironment {

// The variables left out.
const QStringList &withheldVariables();

// The process environment as it is now, less those variables.
QProcessEnvironment childEnvironment();

} // namespace ChildEnvironment
