// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ApplicationIconProvider.h"

#include "SymbolImageProvider.h"
#include "ThemeIconCache.h"

#include <QFileInfo>
#include <QIcon>
#include <QUrl>

namespace {

constexpr int defaultExtent = 32;

// The icon of `name`: a file's, or the theme's, looked up in the theme
// once per name; each size is drawn from the one icon.
QIcon iconNamed(const QString &name)
{
    if (name.isEmpty())
        return {};
    if (QFileInfo(name).isAbsolute())
        return QIcon(name);
    static ThemeIconCache icons;
    return icons.icon(name, [&name] { return QIcon::fromTheme(name); });
}

} // namespace

ApplicationIconProvider::ApplicationIconProvider()
    : QQuickImageProvider(QQuickImageProvider::Pixmap)
{
    SymbolImageProvider::prepareIconTheme();
}

QPixmap ApplicationIconProvider::requestPixmap(const QString &id, QSize *size,
                                               const QSize &requestedSize)
{
    const QString name = QUrl::fromPercentEncoding(id.toUtf8());
    QSize extent = requestedSize;
    if (extent.width() <= 0)
        extent.setWidth(extent.height() > 0 ? extent.height() : defaultExtent);
    if (extent.height() <= 0)
        extent.setHeight(extent.width());

    const QIcon icon = iconNamed(name);
    // The engine asks in device pixels already: the icon is drawn at exactly
    // that many, not at that size again times the screen's scale.
    QPixmap pixmap = icon.isNull() ? QPixmap() : icon.pixmap(extent, 1.0);
    if (pixmap.isNull()) {
        pixmap = QPixmap(extent);
        pixmap.fill(Qt::transparent);
    }
    if (size)
        *size = pixmap.size();
    return pixmap;
}
