// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QQuickImageProvider>
#include <QSize>
#include <QString>

// Draws the screens' symbols and service marks for QML, registered on the
// engine as "symbol":
//
//     Image { source: "image://symbol/phone.fill"; sourceSize: Qt.size(20, 20) }
//     Image { source: "image://symbol/gear?color=" + encodeURIComponent(palette.windowText) }
//
// A symbol is the icon the desktop's icon theme has for it (see SymbolTable),
// Breeze when the user's theme has none. With a colour, every visible pixel
// takes that colour and keeps its opacity, so a monochrome icon shows in any
// colour (white on a green badge). Service marks are Ringloft's own badges
// and keep their colours.
//
// Pixmap providers run on the GUI thread, which the icon loader needs.
class SymbolImageProvider : public QQuickImageProvider
{
public:
    SymbolImageProvider();

    QPixmap requestPixmap(const QString &id, QSize *size, const QSize &requestedSize) override;

    // Draws the image of `id` at `requestedSize` now, for its first request
    // to take rather than draw: a window's first frame waits for every
    // symbol it shows, and this thread can draw them while the engine's
    // own thread compiles the window.
    void prepare(const QString &id, QSize requestedSize);

    // The image of `name` at `size` (square when one side is 0, 32 × 32 when
    // both are), tinted with
    // `color` when it is valid. A transparent image for a name without a
    // drawing.
    static QImage render(const QString &name, QSize size, const QColor &color = {});

    // Whether `name` can be drawn: a service mark, or a symbol whose icon the
    // theme (or Breeze) has.
    static bool canDraw(const QString &name);

    // Makes the icon theme usable where the platform set none up (the
    // offscreen platform): the icon folders of $XDG_DATA_DIRS as search
    // paths, Breeze as the theme when there is none and as the fallback.
    static void prepareIconTheme();

    // Splits a provider id "name?color=..." into the name and the colour.
    static QString parseId(const QString &id, QColor *color);

private:
    static QImage draw(const QString &id, QSize requestedSize);

    // Drawn by prepare(), until asked for once; the engine keeps the image
    // from then on.
    QHash<QString, QImage> m_prepared;
};
