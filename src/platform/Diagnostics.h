// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

// The fixed diagnostic lines of the application go to standard output, one
// line each, exactly as worded by their callers. Tests can capture them.
namespace Diagnostics {

void print(const QString &line);

using Sink = std::function<void(const QString &line)>;

// Replaces the destination of every line; an empty sink restores stdout.
// Returns the previous sink.
Sink setSink(Sink sink);

} // namespace Diagnostics
