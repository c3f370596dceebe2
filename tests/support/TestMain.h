// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGuiApplication>
#include <QStandardPaths>
#include <QString>
#include <QTest>

namespace RingloftTest {

// Wipes and recreates the test's own home (RINGLOFT_TEST_HOME, set by the
// build), or makes a temporary one when the test runs by hand, and points
// HOME and every XDG folder there. Refuses to run against a real home.
void prepareIsolatedHome();

// The folder prepareIsolatedHome() prepared.
QString home();

// Writes `contents` to `path`, creating the folders on the way.
bool writeFile(const QString &path, const QByteArray &contents);

// Makes a desktop in `home` whose default application for each of
// `schemes` ("tel", "sms") is a script that writes the URL it was given to
// `recordFile` (atomically, so a reader never sees half of it). `before` is
// shell run first, with the script's own path as $0.
bool installRecordingHandler(const QString &home, const QStringList &schemes,
                             const QString &recordFile, const QByteArray &before = {});

template<typename TestObject> int run(int argc, char **argv)
{
    prepareIsolatedHome();
    QGuiApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Ringloft"));
    QCoreApplication::setApplicationName(QStringLiteral("Ringloft"));
    TestObject test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace RingloftTest

#define RINGLOFT_TEST_MAIN(TestObject)                                                             \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        return RingloftTest::run<TestObject>(argc, argv);                                          \
    }
