// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SchemeHandlerLookup.h"

#include "KeyFile.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStandardPaths>

namespace {

const QString desktopEntryGroup = QStringLiteral("Desktop Entry");

// Desktop id → file, the first folder winning, as desktop ids are defined
// (sub-folders give "sub-name.desktop").
QHash<QString, QString> installedDesktopFiles(const QStringList &applicationDirectories)
{
    QHash<QString, QString> files;
    for (const QString &dir : applicationDirectories) {
        QDirIterator it(dir, { QStringLiteral("*.desktop") }, QDir::Files | QDir::Readable,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QString id = path.sliced(dir.size() + 1);
            id.replace(u'/', u'-');
            if (!files.contains(id))
                files.insert(id, path);
        }
    }
    return files;
}

bool isUsableEntry(const KeyFile &entry)
{
    return entry.hasGroup(desktopEntryGroup)
        && entry.value(desktopEntryGroup, QStringLiteral("Hidden")) != QLatin1String("true");
}

QStringList mimeappsFiles(const QStringList &configDirectories,
                          const QStringList &applicationDirectories)
{
    QStringList desktops
        = qEnvironmentVariable("XDG_CURRENT_DESKTOP").toLower().split(u':', Qt::SkipEmptyParts);
    QStringList files;
    auto addFrom = [&](const QString &dir) {
        for (const QString &desktop : std::as_const(desktops))
            files.append(dir + u'/' + desktop + QStringLiteral("-mimeapps.list"));
        files.append(dir + QStringLiteral("/mimeapps.list"));
    };
    for (const QString &dir : configDirectories)
        addFrom(dir);
    for (const QString &dir : applicationDirectories)
        addFrom(dir);
    return files;
}

} // namespace

SchemeHandlerLookup::SchemeHandlerLookup()
    : SchemeHandlerLookup(QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation),
                          QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation))
{
}

SchemeHandlerLookup::SchemeHandlerLookup(QStringList configDirectories,
                                         QStringList applicationDirectories)
    : m_configDirectories(std::move(configDirectories))
    , m_applicationDirectories(std::move(applicationDirectories))
{
}

SchemeHandlerLookup::Found SchemeHandlerLookup::find(const QString &scheme) const
{
    if (scheme.isEmpty())
        return {};
    const QString mimeType = QStringLiteral("x-scheme-handler/") + scheme.toLower();
    const QHash<QString, QString> installed = installedDesktopFiles(m_applicationDirectories);

    QSet<QString> removed;
    auto opens = [&](const QString &id) {
        if (removed.contains(id))
            return false;
        const auto file = installed.constFind(id);
        return file != installed.cend() && isUsableEntry(KeyFile::read(*file));
    };

    for (const QString &path : mimeappsFiles(m_configDirectories, m_applicationDirectories)) {
        const KeyFile list = KeyFile::read(path);
        if (list.isEmpty())
            continue;
        for (const QString &id : list.list(QStringLiteral("Default Applications"), mimeType)) {
            if (opens(id))
                return { id, installed.value(id) };
        }
        for (const QString &id : list.list(QStringLiteral("Added Associations"), mimeType)) {
            if (opens(id))
                return { id, installed.value(id) };
        }
        for (const QString &id : list.list(QStringLiteral("Removed Associations"), mimeType))
            removed.insert(id);
    }

    // No default: any installed application that declares the scheme.
    QStringList candidates;
    for (auto it = installed.cbegin(); it != installed.cend(); ++it) {
        if (removed.contains(it.key()))
            continue;
        const KeyFile entry = KeyFile::read(it.value());
        if (isUsableEntry(entry)
            && entry.list(desktopEntryGroup, QStringLiteral("MimeType")).contains(mimeType))
            candidates.append(it.key());
    }
    candidates.sort();
    if (candidates.isEmpty())
        return {};
    return { candidates.front(), installed.value(candidates.front()) };
}

QString SchemeHandlerLookup::handlerFor(const QString &scheme) const
{
    return find(scheme).id;
}

std::optional<DesktopApplication> SchemeHandlerLookup::applicationFor(const QString &scheme) const
{
    return describe(find(scheme));
}

std::optional<DesktopApplication> SchemeHandlerLookup::application(const QString &id) const
{
    const QString path = installedDesktopFiles(m_applicationDirectories).value(id);
    if (path.isEmpty() || !isUsableEntry(KeyFile::read(path)))
        return std::nullopt;
    return describe({ id, path });
}

std::optional<DesktopApplication> SchemeHandlerLookup::describe(const Found &found)
{
    if (found.id.isEmpty())
        return std::nullopt;
    const KeyFile entry = KeyFile::read(found.path);
    DesktopApplication application { found.id,
                                     entry.value(desktopEntryGroup, QStringLiteral("Name")),
                                     entry.value(desktopEntryGroup, QStringLiteral("Icon")) };
    if (application.name.isEmpty())
        application.name = QString(found.id).remove(QStringLiteral(".desktop"));
    return application;
}
