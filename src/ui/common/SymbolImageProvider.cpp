// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SymbolImageProvider.h"

#include "SymbolTable.h"
#include "ThemeIconCache.h"
#include "ui/UiLog.h"

#include <QGuiApplication>
#include <QIcon>
#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QStandardPaths>
#include <QUrlQuery>

namespace {

const QString breeze = QStringLiteral("breeze");
constexpr int defaultExtent = 32;

// The theme's icon for `symbol`: the first of its names the theme has.
QIcon themeIcon(const QString &symbol)
{
    static ThemeIconCache icons;
    return icons.icon(symbol, [&symbol] {
        const QStringList names = SymbolTable::iconNames(symbol);
        for (const QString &name : names) {
            if (QIcon::hasThemeIcon(name))
                return QIcon::fromTheme(name);
        }
        return QIcon();
    });
}

QString preparedKey(const QString &id, QSize requestedSize)
{
    return id + u'@' + QString::number(requestedSize.width()) + u'x'
        + QString::number(requestedSize.height());
}

void warnOnce(const QString &name, const char *what)
{
    static QSet<QString> warned;
    if (!warned.contains(name)) {
        warned.insert(name);
        qCWarning(lcSymbols) << what << name;
    }
}

// Ringloft's own badges for the meeting and chat services: a disc in a
// colour of the service's family with its initial in white. Simple shapes of
// our own, not the services' logos.
struct ServiceMark
{
    QLatin1StringView name;
    QColor disc;
    QLatin1StringView letter;
    bool roundedSquare;
};

const ServiceMark serviceMarks[] {
    { QLatin1StringView("icon_skype"), QColor(0x1e, 0x88, 0xe5), QLatin1StringView("S"), false },
    { QLatin1StringView("icon_telegram"), QColor(0x29, 0xa9, 0xd6), QLatin1StringView("T"), false },
    { QLatin1StringView("icon_googlemeet"), QColor(0x2e, 0x9e, 0x5b), QLatin1StringView("M"),
      true },
    { QLatin1StringView("icon_zoom"), QColor(0x3d, 0x6e, 0xe0), QLatin1StringView("Z"), true },
    { QLatin1StringView("icon_webex"), QColor(0x1b, 0x7f, 0x79), QLatin1StringView("W"), false },
};

void drawServiceMark(QImage &image, QStringView name)
{
    const auto *mark = std::find_if(std::begin(serviceMarks), std::end(serviceMarks),
                                    [name](const ServiceMark &m) { return m.name == name; });
    if (mark == std::end(serviceMarks))
        return;

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const qreal extent = std::min(image.width(), image.height());
    const QRectF area((image.width() - extent) / 2, (image.height() - extent) / 2, extent, extent);
    const QRectF badge
        = area.adjusted(extent * 0.04, extent * 0.04, -extent * 0.04, -extent * 0.04);

    painter.setPen(Qt::NoPen);
    painter.setBrush(mark->disc);
    if (mark->roundedSquare)
        painter.drawRoundedRect(badge, badge.width() * 0.26, badge.height() * 0.26);
    else
        painter.drawEllipse(badge);

    QFont font;
    font.setBold(true);
    font.setPixelSize(std::max(1, int(badge.height() * 0.6)));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(badge, Qt::AlignCenter, QString(mark->letter));
}

} // namespace

SymbolImageProvider::SymbolImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Pixmap)
{
    prepareIconTheme();
}

void SymbolImageProvider::prepareIconTheme()
{
    QStringList searchPaths = QIcon::themeSearchPaths();
    const QStringList dataFolders
        = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    bool added = false;
    for (const QString &folder : dataFolders) {
        const QString icons = folder + QStringLiteral("/icons");
        if (!searchPaths.contains(icons)) {
            searchPaths.append(icons);
            added = true;
        }
    }
    if (added)
        QIcon::setThemeSearchPaths(searchPaths);
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(breeze);
    if (QIcon::fallbackThemeName() != breeze)
        QIcon::setFallbackThemeName(breeze);
    qCDebug(lcSymbols) << "icon theme" << QIcon::themeName() << "falling back to"
                       << QIcon::fallbackThemeName() << "in" << QIcon::themeSearchPaths();
}

QString SymbolImageProvider::parseId(const QString &id, QColor *color)
{
    const qsizetype question = id.indexOf(QLatin1Char('?'));
    if (question < 0)
        return id;
    if (color) {
        const QUrlQuery query(id.mid(question + 1));
        *color
            = QColor::fromString(query.queryItemValue(QStringLiteral("color"), QUrl::FullyDecoded));
    }
    return id.left(question);
}

bool SymbolImageProvider::canDraw(const QString &name)
{
    return SymbolTable::isServiceMark(name) || !themeIcon(name).isNull();
}

QImage SymbolImageProvider::render(const QString &name, QSize size, const QColor &color)
{
    // A size with one side given (sourceSize.width alone) is square.
    if (size.width() <= 0)
        size.setWidth(size.height());
    if (size.height() <= 0)
        size.setHeight(size.width());
    if (size.isEmpty())
        size = QSize(defaultExtent, defaultExtent);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);

    if (SymbolTable::isServiceMark(name)) {
        drawServiceMark(image, name);
        return image;
    }
    if (SymbolTable::iconNames(name).isEmpty()) {
        warnOnce(name, "no icon is mapped to the symbol");
        return image;
    }
    const QIcon icon = themeIcon(name);
    if (icon.isNull()) {
        warnOnce(name, "the icon theme has no icon for the symbol");
        return image;
    }

    // The engine asks in device pixels. The theme's icon is chosen for the
    // size in points at the screen's scale (Breeze's "@2x" designs at
    // 200 %): the symbol is the one it is at 100 %, with more pixels, rather
    // than the theme's design for a larger icon, which can differ (a filled
    // phone where the small one is an outline).
    const qreal scale = std::max<qreal>(1.0, qApp->devicePixelRatio());
    const QSize points = (QSizeF(size) / scale).toSize().expandedTo(QSize(1, 1));
    const QPixmap pixmap = icon.pixmap(points, scale);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QSize drawn = pixmap.size().scaled(size, Qt::KeepAspectRatio);
        const QRect target(
            QPoint((size.width() - drawn.width()) / 2, (size.height() - drawn.height()) / 2),
            drawn);
        painter.drawPixmap(target, pixmap);
        if (color.isValid()) {
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(image.rect(), color);
        }
    }
    return image;
}

QPixmap SymbolImageProvider::requestPixmap(const QString &id, QSize *size,
                                           const QSize &requestedSize)
{
    QImage image = m_prepared.take(preparedKey(id, requestedSize));
    if (image.isNull())
        image = draw(id, requestedSize);
    if (size)
        *size = image.size();
    return QPixmap::fromImage(image);
}

void SymbolImageProvider::prepare(const QString &id, QSize requestedSize)
{
    m_prepared.insert(preparedKey(id, requestedSize), draw(id, requestedSize));
}

QImage SymbolImageProvider::draw(const QString &id, QSize requestedSize)
{
    QColor color;
    const QString name = parseId(id, &color);
    return render(name, requestedSize, color);
}
