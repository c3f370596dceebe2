// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeyFile.h"

#include <QFile>

KeyFile KeyFile::read(const QString &path)
{
    QFile file(path);
    // A key file is a few kilobytes; anything far larger is not one.
    constexpr qint64 sizeLimit = 1 << 20;
    if (!file.open(QIODevice::ReadOnly) || file.size() > sizeLimit)
        return {};
    return parse(file.readAll());
}

KeyFile KeyFile::parse(const QByteArray &contents)
{
    KeyFile result;
    QString group;
    for (const QByteArray &rawLine : contents.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            group = QString::fromUtf8(line.sliced(1, line.size() - 2));
            result.m_groups[group];
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0 || group.isEmpty())
            continue;
        const QString key = QString::fromUtf8(line.first(eq).trimmed());
        auto &values = result.m_groups[group];
        if (!values.contains(key))
            result.m_keyOrder[group].append(key);
        values.insert(key, QString::fromUtf8(line.sliced(eq + 1).trimmed()));
    }
    return result;
}

QString KeyFile::value(const QString &group, const QString &key) const
{
    return m_groups.value(group).value(key);
}

QStringList KeyFile::list(const QString &group, const QString &key) const
{
    QStringList items;
    QString current;
    const QString raw = value(group, key);
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c == u'\\' && i + 1 < raw.size() && raw.at(i + 1) == u';') {
            current.append(u';');
            ++i;
        } else if (c == u';') {
            if (!current.isEmpty())
                items.append(current);
            current.clear();
        } else {
            current.append(c);
        }
    }
    if (!current.isEmpty())
        items.append(current);
    return items;
}

QStringList KeyFile::keys(const QString &group) const
{
    return m_keyOrder.value(group);
}
