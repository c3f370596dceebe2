// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QList>

namespace FirstScreenFonts {

// The fonts the home window's first screen lays its text out in, made from
// the application's font: its engines are loaded ahead, while the window's
// QML compiles. The tests check that it lists what the home window uses.
QList<QFont> from(const QFont &applicationFont);

} // namespace FirstScreenFonts
