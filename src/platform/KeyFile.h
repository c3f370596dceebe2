// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// A minimal reader of freedesktop "key file" documents (.desktop files,
// mimeapps.list): groups of `Key=Value` lines. Values are kept raw; lists are
// split on unescaped ';'. Localised keys (Name[de]) are kept under their full
// name. Used only for the few keys Ringloft reads.
class KeyFile
{
public:
    static KeyFile read(const QString &path);
    static KeyFile parse(const QByteArray &contents);

    bool isEmpty() const { return m_groups.isEmpty(); }
    bool hasGroup(const QString &group) const { return m_groups.contains(group); }
    QString value(const QString &group, const QString &key) const;
    QStringList list(const QString &group, const QString &key) const;
    QStringList keys(const QString &group) const;

private:
    QHash<QString, QHash<QString, QString>> m_groups;
    QHash<QString, QStringList> m_keyOrder;
};
