// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>

// A home of a benchmark's own: HOME and the XDG folders in a temporary
// folder, so a benchmark never touches the user's files. Make it before the
// application object, and call configureApplication() right after.
class BenchHome
{
public:
    BenchHome()
    {
        for (const char *variable :
             { "HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME" })
            qputenv(variable,
                    QFile::encodeName(m_folder.path() + u'/' + QString::fromLatin1(variable)));
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    QString path() const { return m_folder.path(); }

    static void configureApplication()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("Ringloft"));
        QCoreApplication::setApplicationName(QStringLiteral("Ringloft"));
    }

private:
    QTemporaryDir m_folder;
};

// The shared benchmark folder (the address-book generator and the read
// floor): $RINGLOFT_SHARED_BENCH, else ../shared/bench beside the
// repository, else /work/shared/bench; the first that holds every one of
// `files`. Empty when none does.
inline QString findSharedBench(const QStringList &files)
{
    const QStringList candidates {
        qEnvironmentVariable("RINGLOFT_SHARED_BENCH"),
        QStringLiteral(RINGLOFT_REPO_ROOT "/../shared/bench"),
        QStringLiteral("/work/shared/bench"),
    };
    for (const QString &folder : candidates) {
        if (folder.isEmpty())
            continue;
        if (std::all_of(files.cbegin(), files.cend(), [&folder](const QString &file) {
                return QFileInfo::exists(folder + u'/' + file);
            }))
            return QDir(folder).absolutePath();
    }
    return {};
}
