// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QIcon>
#include <QMutex>
#include <QString>

// Icons looked up in the icon theme once per key: every later image of the
// key (each size, each colour, each screen) reuses the answer, an icon the
// theme lacks included. The answers are the current theme's; another theme
// starts them over. Image providers ask from the engine's threads.
class ThemeIconCache
{
public:
    template<typename LookUp> QIcon icon(const QString &key, LookUp lookUp)
    {
        const QMutexLocker lock(&m_mutex);
        if (const QString current = QIcon::themeName(); current != m_theme) {
            m_icons.clear();
            m_theme = current;
        }
        if (const auto found = m_icons.constFind(key); found != m_icons.cend())
            return *found;
        QIcon icon = lookUp();
        m_icons.insert(key, icon);
        return icon;
    }

private:
    QMutex m_mutex;
    QString m_theme;
    QHash<QString, QIcon> m_icons;
};
