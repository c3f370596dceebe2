// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "DiagnosticsCapture.h"
#include "LoopbackHttpServer.h"
#include "TestMain.h"
#include "welcome/WeatherInfoDataService.h"

#include <QNetworkAccessManager>
#include <QProcess>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

// The key read from a real Secret Service: a private session bus and an
// unlocked gnome-keyring-daemon in the test's own home, stored there with
// secret-tool exactly as the README tells users to.
class TestWeatherKeyring : public QObject
{
    Q_OBJECT

    QProcess m_bus;
    qint64 m_keyringPid = 0;

private Q_SLOTS:
    void initTestCase()
    {
        for (const char *tool : { "dbus-daemon", "gnome-keyring-daemon", "secret-tool" }) {
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                QSKIP("the Secret Service tools are not installed");
        }
        m_bus.start(u"dbus-daemon"_s, { u"--session"_s, u"--nofork"_s, u"--print-address=1"_s });
        QVERIFY(m_bus.waitForReadyRead(5000));
        const QByteArray address = m_bus.readLine().trimmed();
        QVERIFY(address.startsWith("unix:"));
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);

        QProcess keyring;
        keyring.start(u"gnome-keyring-daemon"_s,
                      { u"--unlock"_s, u"--components=secrets"_s, u"--daemonize"_s });
        QVERIFY(keyring.waitForStarted());
        keyring.write("test-password");
        keyring.closeWriteChannel();
        QVERIFY(keyring.waitForFinished(10000));
        for (const QByteArray &line : keyring.readAllStandardOutput().split('\n')) {
            if (line.startsWith("GNOME_KEYRING_PID="))
                m_keyringPid = line.mid(18).toLongLong();
        }

        QProcess store;
        store.start(u"secret-tool"_s,
                    { u"store"_s, u"--label=Ringloft weather key"_s, u"server"_s, u"Ringloft"_s,
                      u"user"_s, u"WEATHER_API_KEY"_s, u"type"_s, u"plaintext"_s });
        QVERIFY(store.waitForStarted());
        store.write("0123456789abcdef0123456789abcdef");
        store.closeWriteChannel();
        QVERIFY(store.waitForFinished(10000));
        QCOMPARE(store.exitCode(), 0);
    }

    void cleanupTestCase()
    {
        if (m_keyringPid > 0)
            QProcess::execute(u"kill"_s, { QString::number(m_keyringPid) });
        m_bus.terminate();
        m_bus.waitForFinished(5000);
    }

    void readsTheStoredKey()
    {
        qunsetenv("WEATHER_API_KEY");
        LoopbackHttpServer server;
        QNetworkAccessManager network;
        DiagnosticsCapture capture;
        WeatherInfoDataService service({ &network, server.baseUrl(), nullptr, 5s });
        QTRY_VERIFY_WITH_TIMEOUT(service.isWeatherApiKeyLoaded(), 20000);
        QCOMPARE(capture.lines(), QStringList { u"Weather API SECRET KEY found on system."_s });
        service.fetchWeatherInfo(1, 2);
        QTRY_COMPARE(server.requests().size(), 1);
        QVERIFY(
            server.requests().first().target.endsWith("&appid=0123456789abcdef0123456789abcdef"));
    }
};

RINGLOFT_TEST_MAIN(TestWeatherKeyring)
#include "tst_weatherkeyring.moc"
