// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "BridgeProtocol.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QStandardPaths>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BrowserBridge {

QString socketDirectory()
{
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime + QStringLiteral("/ringloft");
}

QString socketPath()
{
    return socketDirectory() + QStringLiteral("/browser-bridge.socket");
}

QString lockPath()
{
    return socketDirectory() + QStringLiteral("/browser-bridge.lock");
}

bool makeSocketDirectory(QString *error)
{
    const QString directory = socketDirectory();
    const QByteArray path = QFile::encodeName(directory);
    if (!QDir().mkpath(directory)) {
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
