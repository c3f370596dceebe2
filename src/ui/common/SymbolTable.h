// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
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

// A symbol as a screen shows it: its name and its size in points.
struct ShownSymbol
{
    QString name;
    int extent = 0;

    friend bool operator==(const ShownSymbol &, const ShownSymbol &) = default;
};

// The symbols of the main window's first frame (the toolbar's and the
// sidebar's), drawn ahead while the window's QML compiles. The tests check
// that it lists what the home window asks for.
const QList<ShownSymbol> &onTheFirstScreen();

// The freedesktop icon names for `symbol`, best first; empty when the
// symbol is not mapped (or is a service mark).
QStringList iconNames(QStringView symbol);

// Whether `name` is one of the service marks drawn by Ringloft itself.
bool isServiceMark(QStringView name);

} // namespace SymbolTable
