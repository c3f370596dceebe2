// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real desktop path: CallsManager → xdg-open → the tel: handler named in
// mimeapps.list, here a script that records the URL it was given.
#include "TestMain.h"
#include "calls/CallsManager.h"

#include <QFile>
#include <QStandardPaths>

class TestXdgOpen : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void callReachesTheTelHandler();
    void schemeWithoutHandlerFails();

private:
    QString m_recordFile;
};

void TestXdgOpen::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        QFAIL("xdg-open is not installed (xdg-utils)");

    const QString configHome
        = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString applications
        = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    m_recordFile = RingloftTest::home() + QStringLiteral("/received-url");
    const QString script = RingloftTest::home() + QStringLiteral("/bin/record-url");

    QVERIFY(
        RingloftTest::writeFile(script,
                                "#!/bin/sh\nprintf '%s' \"$1\" > \"$0.part\" && mv \"$0.part\" \""
                                    + QFile::encodeName(m_recordFile) + "\"\n"));
    QVERIFY(QFile::setPermissions(
        script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QVERIFY(RingloftTest::writeFile(
        applications + QStringLiteral("/ringloft-test-recorder.desktop"),
        "[Desktop Entry]\nType=Application\nName=Recorder\nExec=" + QFile::encodeName(script)
            + " %u\nMimeType=x-scheme-handler/tel;\n"));
    QVERIFY(RingloftTest::writeFile(configHome + QStringLiteral("/mimeapps.list"),
                                    "[Default Applications]\n"
                                    "x-scheme-handler/tel=ringloft-test-recorder.desktop\n"));

    // xdg-open reads the same folders that Qt's test mode gives us.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome));
    qputenv("XDG_CURRENT_DESKTOP", "X-Generic");
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("DISPLAY", ":ringloft-none");
    qunsetenv("BROWSER");
}

void TestXdgOpen::callReachesTheTelHandler()
{
    const CallResult result = CallsManager::shared().makeCall(QStringLiteral("+34 600-100 200"));
    QVERIFY(result.isSuccess());
    QCOMPARE(result.value(), QStringLiteral("+34 600-100 200"));

    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_recordFile), 15000);
    QFile received(m_recordFile);
    QVERIFY(received.open(QIODevice::ReadOnly));
    QCOMPARE(received.readAll(), QByteArray("tel://+34600100200"));
}

void TestXdgOpen::schemeWithoutHandlerFails()
{
    const CallResult result = CallsManager::shared().makeFacetimeCall(QStringLiteral("600100200"));
    QVERIFY(!result.isSuccess());
    QCOMPARE(result.error().errorDescription(),
             QStringLiteral("No application on this desktop opens facetime: links: 600100200"));
}

RINGLOFT_TEST_MAIN(TestXdgOpen)
#include "tst_xdgopen.moc"
