// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppPaths.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace AppPaths {

bool makePrivateDirectory(const QString &path)
{
    if (!QDir().mkpath(path))
        return false;
    constexpr auto ownerOnly
        = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    return QFile::permissions(path) == ownerOnly || QFile::setPermissions(path, ownerOnly);
}

QString dataDirectory()
{
    QString path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Ringloft");
    makePrivateDirectory(path);
    return path;
}

QString browserProfileDirectory()
{
    QString path = dataDirectory() + QStringLiteral("/browser");
    makePrivateDirectory(path);
    return path;
}

} // namespace AppPaths
