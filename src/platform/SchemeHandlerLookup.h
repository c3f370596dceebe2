// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// An application as the desktop lists it: its desktop id, and the name and
// icon (a theme icon name or an absolute path) of its entry.
struct DesktopApplication
{
    QString id;
    QString name;
    QString icon;
};

// Finds the application the desktop would hand a URL scheme to, the way
// xdg-open and the freedesktop MIME-apps specification do: the
// [Default Applications] of every mimeapps.list (user configuration first,
// then system configuration, then the applications folders), then any
// installed .desktop file that declares x-scheme-handler/SCHEME, less the
// [Removed Associations] and the hidden entries.
class SchemeHandlerLookup
{
public:
    // Folders searched; by default those of QStandardPaths.
    SchemeHandlerLookup();
    SchemeHandlerLookup(QStringList configDirectories, QStringList applicationDirectories);

    // The desktop id (e.g. "org.kde.kdeconnect.handler.desktop") of the
    // application that opens SCHEME: links, or empty when there is none.
    QString handlerFor(const QString &scheme) const;
    // The same application with its name and icon.
    std::optional<DesktopApplication> applicationFor(const QString &scheme) const;
    // The installed application with desktop id `id` ("chromium.desktop").
    std::optional<DesktopApplication> application(const QString &id) const;

private:
    struct Found
    {
        QString id;
        QString path;
    };
    Found find(const QString &scheme) const;
    static std::optional<DesktopApplication> describe(const Found &found);

    QStringList m_configDirectories;
    QStringList m_applicationDirectories;
};
