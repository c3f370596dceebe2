// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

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
