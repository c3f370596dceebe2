// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "LaunchAtLogin.h"

#include "KeyFile.h"
#include "PlatformLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

namespace {

const QString desktopEntryGroup = QStringLiteral("Desktop Entry");

std::shared_ptr<LaunchAtLogin> &sharedSlot()
{
    static std::shared_ptr<LaunchAtLogin> service;
    return service;
}

QString entryFileName(const QString &appId)
{
    return QStringLiteral("autostart/") + appId + QStringLiteral(".desktop");
}

bool isTrue(const QString &value)
{
    return value.trimmed() == QLatin1String("true");
}

// Whether an autostart entry starts the application.
bool entryStarts(const KeyFile &entry)
{
    if (!entry.hasGroup(desktopEntryGroup))
        return false;
    if (isTrue(entry.value(desktopEntryGroup, QStringLiteral("Hidden"))))
        return false;
    const QString gnomeEnabled
        = entry.value(desktopEntryGroup, QStringLiteral("X-GNOME-Autostart-enabled"));
    return gnomeEnabled.trimmed() != QLatin1String("false");
}

} // namespace

std::shared_ptr<LaunchAtLogin> LaunchAtLogin::shared()
{
    std::shared_ptr<LaunchAtLogin> &service = sharedSlot();
    if (!service) {
        service = std::make_shared<XdgAutostart>(QStringLiteral(RINGLOFT_APP_ID),
                                                 QCoreApplication::applicationFilePath());
    }
    return service;
}

void LaunchAtLogin::setShared(std::shared_ptr<LaunchAtLogin> service)
{
    sharedSlot() = std::move(service);
}

XdgAutostart::XdgAutostart(const QString &appId, const QString &executable)
    : m_appId(appId)
    , m_executable(executable)
{
}

QString XdgAutostart::userEntryPath() const
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QLatin1Char('/') + entryFileName(m_appId);
}

QString XdgAutostart::systemEntryPath() const
{
    // The first location is the user's own folder; the rest are
    // $XDG_CONFIG_DIRS in order of preference.
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    folders.removeAll(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    for (const QString &folder : std::as_const(folders)) {
        QString path = folder + QLatin1Char('/') + entryFileName(m_appId);
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

bool XdgAutostart::isEnabled() const
{
    const QString user = userEntryPath();
    if (QFileInfo::exists(user))
        return entryStarts(KeyFile::read(user));
    const QString system = systemEntryPath();
    return !system.isEmpty() && entryStarts(KeyFile::read(system));
}

bool XdgAutostart::setEnabled(bool enabled)
{
    if (enabled)
        return writeUserEntry(false);

    const QString system = systemEntryPath();
    if (!system.isEmpty() && entryStarts(KeyFile::read(system)))
        return writeUserEntry(true);

    const QString user = userEntryPath();
    if (!QFileInfo::exists(user))
        return true;
    if (!QFile::remove(user)) {
        qCWarning(lcLaunchAtLogin) << "cannot remove" << user;
        return false;
    }
    return true;
}

bool XdgAutostart::writeUserEntry(bool hidden) const
{
    const QString exec = execValue(m_executable);
    if (exec.isEmpty()) {
        qCWarning(lcLaunchAtLogin) << "no autostart entry can run" << m_executable;
        return false;
    }

    QString contents = QStringLiteral("[Desktop Entry]\n"
                                      "Type=Application\n"
                                      "Name=Ringloft\n"
                                      "Exec=")
        + exec + QStringLiteral("\nIcon=") + m_appId + QLatin1Char('\n');
    if (hidden)
        contents += QStringLiteral("Hidden=true\n");

    const QString path = userEntryPath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        qCWarning(lcLaunchAtLogin) << "cannot create the folder of" << path;
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents.toUtf8()) < 0 || !file.commit()) {
        qCWarning(lcLaunchAtLogin) << "cannot write" << path << file.errorString();
        return false;
    }
    return true;
}

QString XdgAutostart::execValue(const QString &executable)
{
    if (!QDir::isAbsolutePath(executable))
        return {};
    for (const QChar c : executable) {
        if (c.category() == QChar::Other_Control)
            return {};
    }

    // Exec's own quoting first: a path with a reserved character goes in
    // double quotes, inside which ", `, $ and \ take a backslash.
    static const QString reserved = QStringLiteral(" \t\"'\\><~|&;$*?#()`");
    QString exec = executable;
    const bool needsQuotes
        = std::any_of(exec.cbegin(), exec.cend(), [](QChar c) { return reserved.contains(c); });
    if (needsQuotes) {
        QString quoted;
        for (const QChar c : std::as_const(exec)) {
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$')
                || c == QLatin1Char('\\'))
                quoted += QLatin1Char('\\');
            quoted += c;
        }
        exec = QLatin1Char('"') + quoted + QLatin1Char('"');
    }
    // '%' starts a field code.
    exec.replace(QLatin1Char('%'), QStringLiteral("%%"));
    // Then the escapes of a string value, where a backslash is doubled.
    exec.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return exec;
}
