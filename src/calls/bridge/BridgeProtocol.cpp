// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "BridgeProtocol.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QStandardPaths>

#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BrowserBridge {

bool isPrivateFolder(const QString &path, QString *reason)
{
    struct stat info
    {
    };
    const QByteArray encoded = QFile::encodeName(path);
    QString why;
    if (path.isEmpty())
        why = QStringLiteral("no folder is set");
    else if (::lstat(encoded.constData(), &info) != 0)
        why = path + QStringLiteral(" does not exist");
    else if (S_ISLNK(info.st_mode))
        why = path + QStringLiteral(" is a symbolic link");
    else if (!S_ISDIR(info.st_mode))
        why = path + QStringLiteral(" is not a folder");
    else if (info.st_uid != ::geteuid())
        why = path + QStringLiteral(" belongs to another user");
    else if ((info.st_mode & 07777) != S_IRWXU)
        why = path
            + QStringLiteral(" is open to other users (mode %1)")
                  .arg(info.st_mode & 07777, 4, 8, QLatin1Char('0'));
    if (why.isEmpty())
        return true;
    if (reason)
        *reason = why;
    return false;
}

QString runtimeDirectory(QString *error)
{
    QString variable = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QString variableReason;
    if (!variable.isEmpty()) {
        if (isPrivateFolder(variable, &variableReason))
            return variable;
    } else {
        variableReason = QStringLiteral("XDG_RUNTIME_DIR is not set");
    }
    QString fallback = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    QString fallbackReason;
    if (fallback.isEmpty())
        fallbackReason = QStringLiteral("Qt has no runtime folder of its own either");
    else if (isPrivateFolder(fallback, &fallbackReason))
        return fallback;
    if (error)
        *error = QStringLiteral("No private runtime folder: ") + variableReason
            + QStringLiteral("; ") + fallbackReason;
    return QString();
}

QString socketDirectory(QString *error)
{
    const QString runtime = runtimeDirectory(error);
    return runtime.isEmpty() ? QString() : runtime + QStringLiteral("/ringloft");
}

QString socketPath(QString *error)
{
    const QString directory = socketDirectory(error);
    return directory.isEmpty() ? QString() : directory + QStringLiteral("/browser-bridge.socket");
}

QString lockPath()
{
    const QString directory = socketDirectory();
    return directory.isEmpty() ? QString() : directory + QStringLiteral("/browser-bridge.lock");
}

bool makeSocketDirectory(QString *error)
{
    const QString directory = socketDirectory(error);
    if (directory.isEmpty())
        return false;
    const QByteArray path = QFile::encodeName(directory);
    // The runtime folder is private, so nobody else can have put anything
    // here; mkdir() rather than mkpath() so that a link is never followed.
    if (::mkdir(path.constData(), S_IRWXU) != 0 && errno != EEXIST) {
        *error = QStringLiteral("Cannot create ") + directory;
        return false;
    }
    struct stat info
    {
    };
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode)
        || info.st_uid != ::geteuid()) {
        *error = directory + QStringLiteral(" is not a folder of this user");
        return false;
    }
    if ((info.st_mode & 07777) != S_IRWXU && ::chmod(path.constData(), S_IRWXU) != 0) {
        *error = QStringLiteral("Cannot make ") + directory + QStringLiteral(" private");
        return false;
    }
    return true;
}

bool socketDirectoryIsPrivate(QString *error, bool *absent)
{
    if (absent)
        *absent = false;
    const QString directory = socketDirectory(error);
    if (directory.isEmpty())
        return false;
    struct stat info
    {
    };
    if (::lstat(QFile::encodeName(directory).constData(), &info) != 0 && errno == ENOENT) {
        if (absent)
            *absent = true;
        *error = directory + QStringLiteral(" does not exist");
        return false;
    }
    return isPrivateFolder(directory, error);
}

qint64 peerUid(int socketDescriptor)
{
    struct ucred credentials
    {
    };
    socklen_t length = sizeof credentials;
    if (::getsockopt(socketDescriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0
        || length != sizeof credentials)
        return -1;
    return credentials.uid;
}

bool peerIsSameUser(int socketDescriptor)
{
    return peerUid(socketDescriptor) == qint64(::geteuid());
}

Request readRequest(const QByteArray &line)
{
    const QJsonObject object = QJsonDocument::fromJson(line).object();
    if (object.contains(QStringLiteral("open")))
        return { Request::open, object.value(QStringLiteral("open")).toString(),
                 object.value(QStringLiteral("newWindow")).toBool() };
    if (object.value(QStringLiteral("list")).toBool())
        return { Request::list, {}, false };
    return {};
}

std::optional<QJsonObject> readAnswer(const QByteArray &received)
{
    QJsonParseError error {};
    const QJsonDocument document
        = QJsonDocument::fromJson(received.left(received.indexOf('\n')), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

} // namespace BrowserBridge
