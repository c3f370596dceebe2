// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The screens name their images by symbol ("phone.fill", "gear",
// "cloud.moon.rain.fill") and by service mark ("icon_zoom"). This table says
// how each is drawn on this desktop: a symbol by the first of its
// freedesktop icon names that the icon theme has, a service mark by
// Ringloft's own badge.
namespace SymbolTable {

// Every symbol and service mark that the screens show. A screen that shows
// an image adds its name here; the tests check that each one is drawn.
const QStringList &namesUsedByScreens();

// The freedesktop icon names for `symbol`, best first; empty when the
// symbol is not mapped (or is a service mark).
QStringList iconNames(QStringView symbol);

// Whether `name` is one of the service marks drawn by Ringloft itself.
bool isServiceMark(QStringView name);

} // namespace SymbolTable
