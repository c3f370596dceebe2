// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FirstScreenFonts.h"

namespace FirstScreenFonts {

namespace {

// A font as the screens change the application's: a size in pixels or in
// points (none: the application's own) and a weight.
struct Change
{
    int pixelSize = 0;
    int pointSize = 0;
    QFont::Weight weight = QFont::Normal;
};

constexpr Change changes[] = {
    {}, // the menus, the sidebar's links, the hint for the weather's place
    { .weight = QFont::Bold }, // the toolbar's title, the sidebar's heading
    { .pixelSize = 40, .weight = QFont::ExtraBold }, // the clock's time
    { .pointSize = 8, .weight = QFont::Bold }, // the clock's date
    { .pointSize = 22 }, // the greeting
};

} // namespace

QList<QFont> from(const QFont &applicationFont)
{
    QList<QFont> fonts;
    for (const Change &change : changes) {
        QFont font = applicationFont;
        if (change.pixelSize > 0)
            font.setPixelSize(change.pixelSize);
        if (change.pointSize > 0)
            font.setPointSize(change.pointSize);
        font.setWeight(change.weight);
        fonts.append(font);
    }
    return fonts;
}

} // namespace FirstScreenFonts
