// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestMain.h"

#include "platform/ServiceHosts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace RingloftTest {

namespace {

QString &homePath()
{
    static QString path;
    return path;
}

} // namespace

void prepareIsolatedHome()
{
    QString home = qEnvironmentVariable("RINGLOFT_TEST_HOME");
    if (home.isEmpty()) {
        static QTemporaryDir temporary(QDir::tempPath() + QStringLiteral("/ringloft-test-XXXXXX"));
        home = temporary.path();
    } else if (!home.contains(QLatin1String("/test-homes/"))) {
        std::fprintf(stderr, "RINGLOFT_TEST_HOME must lie in a test-homes folder\n");
        std::exit(2);
    }
    QDir(home).removeRecursively();
    QDir().mkpath(home);

    auto point = [&](const char *variable, const QString &relative) {
        const QString path = home + relative;
        QDir().mkpath(path);
        qputenv(variable, QFile::encodeName(path));
    };
    qputenv("HOME", QFile::encodeName(home));
    point("XDG_CONFIG_HOME", QStringLiteral("/.config"));
    point("XDG_DATA_HOME", QStringLiteral("/.local/share"));
    point("XDG_CACHE_HOME", QStringLiteral("/.cache"));
    point("XDG_STATE_HOME", QStringLiteral("/.local/state"));
    point("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
    point("XDG_RUNTIME_DIR", QStringLiteral("/runtime"));
    QFile::setPermissions(home + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    homePath() = home;
    // Nothing listens on port 1 of the loopback interface: a service whose
    // test injects no address is refused at once instead of reaching the
    // network.
    ServiceHosts::redirectAll(QUrl(QStringLiteral("http://127.0.0.1:1")));
}

QString home()
{
    return homePath();
}

bool installRecordingHandler(const QString &home, const QStringList &schemes,
                             const QString &recordFile, const QByteArray &before)
{
    const QString script = home + QStringLiteral("/bin/record-url");
    if (!writeFile(script,
                   "#!/bin/sh\n" + before + "printf '%s' \"$1\" > \"$0.part\" && mv \"$0.part\" \""
                       + QFile::encodeName(recordFile) + "\"\n")
        || !QFile::setPermissions(
            script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        return false;
    QByteArray mimeTypes;
    QByteArray defaults = "[Default Applications]\n";
    for (const QString &scheme : schemes) {
        mimeTypes += "x-scheme-handler/" + scheme.toLatin1() + ';';
        defaults += "x-scheme-handler/" + scheme.toLatin1() + "=ringloft-test-recorder.desktop\n";
    }
    return writeFile(
               home + QStringLiteral("/.local/share/applications/ringloft-test-recorder.desktop"),
               "[Desktop Entry]\nType=Application\nName=Recorder\nExec=" + QFile::encodeName(script)
                   + " %u\nMimeType=" + mimeTypes + "\n")
        && writeFile(home + QStringLiteral("/.config/mimeapps.list"), defaults);
}

bool writeFile(const QString &path, const QByteArray &contents)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(contents) == contents.size();
}

} // namespace RingloftTest
