// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppearancePalette.h"

#include <QEvent>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

struct Roles
{
    QPalette::ColorRole role;
    const char *light;
    const char *dark;
    // The name of the role in a Qt Quick palette.
    const char *property;
};

// One line a role: the light colour, the dark one.
constexpr Roles roles[] = {
    { QPalette::Window, "#efefef", "#2b2b2b", "window" },
    { QPalette::WindowText, "#000000", "#ffffff", "windowText" },
    { QPalette::Base, "#ffffff", "#1e1e1e", "base" },
    { QPalette::AlternateBase, "#f7f7f7", "#262626", "alternateBase" },
    { QPalette::Text, "#000000", "#ffffff", "text" },
    { QPalette::Button, "#efefef", "#353535", "button" },
    { QPalette::ButtonText, "#000000", "#ffffff", "buttonText" },
    { QPalette::BrightText, "#ffffff", "#ffffff", "brightText" },
    { QPalette::Highlight, "#2a6fb0", "#3d8ee0", "highlight" },
    { QPalette::HighlightedText, "#ffffff", "#000000", "highlightedText" },
    { QPalette::ToolTipBase, "#ffffdc", "#3b3b3b", "toolTipBase" },
    { QPalette::ToolTipText, "#000000", "#ffffff", "toolTipText" },
    { QPalette::PlaceholderText, "#666666", "#a0a0a0", "placeholderText" },
    { QPalette::Link, "#0b57a8", "#6cb4ff", "link" },
    { QPalette::LinkVisited, "#6a3d9a", "#c29cf0", "linkVisited" },
    { QPalette::Light, "#ffffff", "#505050", "light" },
    { QPalette::Midlight, "#cacaca", "#404040", "midlight" },
    { QPalette::Mid, "#858585", "#7a7a7a", "mid" },
    { QPalette::Dark, "#9f9f9f", "#1a1a1a", "dark" },
    { QPalette::Shadow, "#767676", "#000000", "shadow" },
};

double luminance(const QColor &color)
{
    const auto channel = [](double value) {
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = color.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF())
        + 0.0722 * channel(rgb.blueF());
}

// Copies the application palette into a Qt Quick palette.
void copyPalette(QObject *target)
{
    const QPalette source = QGuiApplication::palette();
    for (const Roles &entry : roles) {
        target->setProperty(entry.property, source.color(QPalette::Active, entry.role));
        for (const char *group : { "inactive", "disabled" }) {
            if (auto *colors = target->property(group).value<QObject *>())
                colors->setProperty(entry.property,
                                    source.color(qstrcmp(group, "disabled") == 0
                                                     ? QPalette::Disabled
                                                     : QPalette::Inactive,
                                                 entry.role));
        }
    }
}

// Found again by its name: it has no meta-object of its own for findChild.
const QString paletteFollowerName = QStringLiteral("ringloftPaletteFollower");

// Keeps a window's palette the application's. Each colour set on the
// window's own palette is carried down the whole tree of its items at
// once, sixty times over for a palette; so the colours are set on a
// palette of the follower's own, which no item reads, and that one is
// given to the window whole, carried down once.
class PaletteFollower final : public QObject
{
public:
    explicit PaletteFollower(QQuickWindow *window)
        : QObject(window)
        , m_window(window)
    {
        setObjectName(paletteFollowerName);
        if (QQmlEngine *engine = qmlEngine(window)) {
            QQmlComponent component(engine);
            component.setData("import QtQuick\nPalette {}", QUrl());
            m_palette.reset(component.create());
        }
    }

    void copy()
    {
        auto *target = m_window->property("palette").value<QObject *>();
        if (!target)
            return;
        if (!m_palette) {
            copyPalette(target);
            return;
        }
        copyPalette(m_palette.get());
        m_window->setProperty("palette", QVariant::fromValue(m_palette.get()));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ApplicationPaletteChange && watched == m_window)
            copy();
        return QObject::eventFilter(watched, event);
    }

private:
    QQuickWindow *m_window;
    std::unique_ptr<QObject> m_palette;
};

} // namespace

void AppearancePalette::follow(QQuickWindow *window)
{
    if (!window)
        return;
    auto *follower = static_cast<PaletteFollower *>(
        window->findChild<QObject *>(paletteFollowerName, Qt::FindDirectChildrenOnly));
    if (!follower) {
        // The window owns the filter.
        follower = new PaletteFollower(window);
        window->installEventFilter(follower);
    }
    follower->copy();
}

QPalette AppearancePalette::palette(bool dark)
{
    QPalette palette;
    for (const Roles &entry : roles) {
        const QColor color(QString::fromLatin1(dark ? entry.dark : entry.light));
        palette.setColor(QPalette::All, entry.role, color);
    }
    // Disabled text is the placeholder's colour, on the same backgrounds.
    const QColor disabled = palette.color(QPalette::PlaceholderText);
    for (const QPalette::ColorRole role :
         { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        palette.setColor(QPalette::Disabled, role, disabled);
    return palette;
}

QColor AppearancePalette::warningColor(bool dark)
{
    return dark ? QColor(0xff, 0xa5, 0x00) : QColor(0xa6, 0x52, 0x00);
}

double AppearancePalette::contrast(const QColor &a, const QColor &b)
{
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}
