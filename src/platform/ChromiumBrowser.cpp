// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChromiumBrowser.h"

#include "AppPaths.h"
#include "ChildEnvironment.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <unistd.h>

QString findChromiumExecutable(const QString &configured)
{
    if (!configured.isEmpty()) {
        const QFileInfo info(configured);
        if (info.isAbsolute() && info.isFile() && info.isExecutable())
            return info.absoluteFilePath();
        if (!info.isAbsolute()) {
            QString found = QStandardPaths::findExecutable(configured);
            if (!found.isEmpty())
                return found;
        }
    }
    for (const char *name :
         { "google-chrome-stable", "google-chrome", "chromium", "chromium-browser" }) {
        QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty())
            return found;
    }
    return {};
}

QStringList chromiumBaseArguments(const QString &profileDirectory)
{
    QStringList arguments { QStringLiteral("--user-data-dir=") + profileDirectory,
                            QStringLiteral("--no-first-run"),
                            QStringLiteral("--no-default-browser-check") };
    if (::geteuid() == 0)
        arguments.append(QStringLiteral("--no-sandbox"));
    return arguments;
}

DetachedChromiumBrowser::DetachedChromiumBrowser(QString configuredExecutable)
    : m_configuredExecutable(std::move(configuredExecutable))
{
}

void DetachedChromiumBrowser::open(const QUrl &url, Completion completion)
{
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) {
        completion({ QStringLiteral("Only web addresses are opened in the browser"), {} });
        return;
    }
    const QString executable = findChromiumExecutable(m_configuredExecutable);
    if (executable.isEmpty()) {
        completion({ QStringLiteral("No Chromium-family browser is installed"), {} });
        return;
    }
    QStringList arguments = chromiumBaseArguments(AppPaths::browserProfileDirectory());
    arguments.append(url.toString(QUrl::FullyEncoded));
    QProcess process;
    process.setProgram(executable);
    process.setArguments(arguments);
    process.setProcessEnvironment(ChildEnvironment::childEnvironment());
    if (!process.startDetached()) {
        completion({ QStringLiteral("The browser could not be started: ") + executable, {} });
        return;
    }
    completion({ {}, QFileInfo(executable).fileName() });
}
