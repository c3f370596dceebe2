// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real desktop path: CallsManager → xdg-open → the tel: handler named in
// mimeapps.list, here a script that records the URL it was given.
#include "TestMain.h"
#include "calls/CallsManager.h"
#include "platform/StoredPreferences.h"

#include <QFile>
#include <QStandardPaths>

#include <optional>

namespace {

// Waits for the answer of a launch through the real desktop; none when it
// never comes.
template<typename Start> std::optional<CallResult> answerOf(Start start)
{
    auto received = std::make_shared<std::optional<CallResult>>();
    start([received](const CallResult &result) { *received = result; });
    if (!QTest::qWaitFor([&] { return received->has_value(); }, 15000))
        return std::nullopt;
    return *received;
}

} // namespace

class TestXdgOpen : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void callReachesTheTelHandler();
    void schemeWithoutHandlerFails();
    void meetingTheBrowserRefusesFails();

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
    // The web browser of this desktop refuses every link.
    const QString refuser = RingloftTest::home() + QStringLiteral("/bin/refuse-url");
    QVERIFY(RingloftTest::writeFile(refuser, "#!/bin/sh\nexit 1\n"));
    QVERIFY(QFile::setPermissions(
        refuser, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QVERIFY(RingloftTest::writeFile(applications + QStringLiteral("/ringloft-test-refuser.desktop"),
                                    "[Desktop Entry]\nType=Application\nName=Refuser\nExec="
                                        + QFile::encodeName(refuser)
                                        + " %u\nMimeType=x-scheme-handler/https;\n"));
    QVERIFY(RingloftTest::writeFile(configHome + QStringLiteral("/mimeapps.list"),
                                    "[Default Applications]\n"
                                    "x-scheme-handler/tel=ringloft-test-recorder.desktop\n"
                                    "x-scheme-handler/https=ringloft-test-refuser.desktop\n"));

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
    const std::optional<CallResult> result = answerOf([](CallsManager::Completion completion) {
        CallsManager::shared().makeCall(QStringLiteral("+34 600-100 200"), std::move(completion));
    });
    QVERIFY(result && result->isSuccess());
    QCOMPARE(result->value(), QStringLiteral("+34 600-100 200"));

    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_recordFile), 15000);
    QFile received(m_recordFile);
    QVERIFY(received.open(QIODevice::ReadOnly));
    QCOMPARE(received.readAll(), QByteArray("tel://+34600100200"));
}

void TestXdgOpen::schemeWithoutHandlerFails()
{
    const std::optional<CallResult> result = answerOf([](CallsManager::Completion completion) {
        CallsManager::shared().makeFacetimeCall(QStringLiteral("600100200"), std::move(completion));
    });
    QVERIFY(result && !result->isSuccess());
    QCOMPARE(result->error().errorDescription(),
             QStringLiteral("No application on this desktop opens facetime: links: 600100200"));
}

// A meeting link the desktop's browser refuses fails instead of being
// reported as opened.
void TestXdgOpen::meetingTheBrowserRefusesFails()
{
    StoredPreferences().setUseChromeAsDefaultBrowser(false);
    const QString address = QStringLiteral("https://meet.jit.si/Team");
    const std::optional<CallResult> result
        = answerOf([address](CallsManager::Completion completion) {
              CallsManager::shared().openTelco(address, std::move(completion));
          });
    QVERIFY(result && !result->isSuccess());
    QCOMPARE(result->error().errorDescription(),
             QStringLiteral("The desktop could not open the https: link: ") + address);
}

RINGLOFT_TEST_MAIN(TestXdgOpen)
#include "tst_xdgopen.moc"
