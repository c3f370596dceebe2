// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Ringloft as a screen reader meets it: the real binary on a private X
// server and session bus, where the accessibility bus of at-spi2-core
// starts on demand, and Qt's bridge always on. accessibility_tree.py walks
// the tree of every screen over AT-SPI and then places a call with AT-SPI
// actions alone; the recording tel: handler and the history show that it
// went out. The walk ends in the settings window, whose tabs are read the
// same way; a toggle pressed there reaches the settings file.
#include "PrivateSessionBus.h"
#include "TestMain.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

namespace {

QString tool(const char *name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

void stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void everyScreenIsNamedAndACallGoesOutByActions();
    void cleanupTestCase();

private:
    QProcess m_xserver;
    PrivateSessionBus m_bus;
    QProcess m_app;
    QProcessEnvironment m_environment;
    QString m_recordFile;
};

void TestAccessibility::initTestCase()
{
    // The system's Python: pyatspi is a Debian package.
    for (const char *name : { "Xvfb", "xdg-open", "sqlite3", "dbus-daemon", "xdotool" })
        QVERIFY2(!tool(name).isEmpty(), name);
    QVERIFY2(QFile::exists(QStringLiteral("/usr/libexec/at-spi-bus-launcher")),
             "at-spi2-core is not installed");
    QProcess probe;
    probe.start(QStringLiteral("/usr/bin/python3"),
                { QStringLiteral("-c"), QStringLiteral("import pyatspi") });
    QVERIFY(probe.waitForFinished(30000));
    QVERIFY2(probe.exitCode() == 0, "python3-pyatspi is not installed");

    m_xserver.start(tool("Xvfb"),
                    { QStringLiteral("-displayfd"), QStringLiteral("1"),
                      QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-screen"),
                      QStringLiteral("0"), QStringLiteral("1024x768x24") });
    QVERIFY(m_xserver.waitForStarted());
    QByteArray announced;
    QTRY_VERIFY_WITH_TIMEOUT((announced += m_xserver.readAllStandardOutput()).contains('\n'),
                             20000);

    const QString home = RingloftTest::home();
    QVERIFY(m_bus.start(home + QStringLiteral("/bus")));
    const QString configHome = home + QStringLiteral("/.config");
    const QString dataHome = home + QStringLiteral("/.local/share");
    const QString runtime = home + QStringLiteral("/runtime");
    QVERIFY(QDir().mkpath(runtime));
    QVERIFY(QFile::setPermissions(
        runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    m_recordFile = home + QStringLiteral("/received-url");
    QVERIFY(RingloftTest::installRecordingHandler(home, { QStringLiteral("tel") }, m_recordFile));
    // A contact, a call in the history and a favourite, so that every list
    // has a row to read.
    QVERIFY(
        RingloftTest::writeFile(dataHome + QStringLiteral("/contacts/personal/ada.vcf"),
                                "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:ada\r\nN:Lovelace;Ada;;;\r\n"
                                "FN:Ada Lovelace\r\nTEL;TYPE=CELL:600 123 456\r\nEND:VCARD\r\n"));
    // The quote service where nothing listens: the run stays on this machine.
    QVERIFY(RingloftTest::writeFile(configHome + QStringLiteral("/Ringloft/Ringloft.conf"),
                                    "[General]\nquoteServiceUrl=http://127.0.0.1:9\n"));

    m_environment = QProcessEnvironment::systemEnvironment();
    m_environment.insert(QStringLiteral("HOME"), home);
    m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    m_environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    m_environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("X-Generic"));
    m_environment.insert(QStringLiteral("DISPLAY"),
                         u':' + QString::fromLatin1(announced.trimmed()));
    m_environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_bus.address());
    m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    m_environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    m_environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    m_environment.remove(QStringLiteral("BROWSER"));
}

void TestAccessibility::everyScreenIsNamedAndACallGoesOutByActions()
{
    m_app.setProcessEnvironment(m_environment);
    m_app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_app.start(QStringLiteral(RINGLOFT_BINARY), {});
    QVERIFY(m_app.waitForStarted());

    QProcess walk;
    walk.setProcessEnvironment(m_environment);
    walk.setProcessChannelMode(QProcess::MergedChannels);
    walk.start(QStringLiteral("/usr/bin/python3"),
               { QStringLiteral(RINGLOFT_TREE_SCRIPT), QStringLiteral("600123456"),
                 QStringLiteral("Copy called numbers and urls to Clipboard") });
    QVERIFY(walk.waitForStarted());
    QVERIFY2(walk.waitForFinished(150000), "the walk of the tree did not end");
    const QString report = QString::fromUtf8(walk.readAll());
    QVERIFY2(walk.exitStatus() == QProcess::NormalExit && walk.exitCode() == 0,
             qPrintable(u'\n' + report));
    QVERIFY2(m_app.state() == QProcess::Running, "Ringloft ended during the walk");

    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_recordFile), 15000);
    QFile received(m_recordFile);
    QVERIFY(received.open(QIODevice::ReadOnly));
    QCOMPARE(received.readAll(), QByteArray("tel://600123456"));

    QDirIterator files(m_environment.value(QStringLiteral("XDG_DATA_HOME")),
                       { QStringLiteral("*.sqlite") }, QDir::Files, QDirIterator::Subdirectories);
    QVERIFY(files.hasNext());
    QProcess sqlite;
    sqlite.start(
        tool("sqlite3"),
        { files.next(), QStringLiteral("SELECT destinationValue FROM RecentCallEntity;") });
    QVERIFY(sqlite.waitForFinished(10000));
    // The reset confirmation was dismissed: the call is still there.
    QCOMPARE(QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed(),
             QStringLiteral("600123456"));

    // The toggle pressed by AT-SPI, on by default, is stored off.
    QSettings stored(m_environment.value(QStringLiteral("XDG_CONFIG_HOME"))
                         + QStringLiteral("/Ringloft/Ringloft.conf"),
                     QSettings::IniFormat);
    QTRY_COMPARE_WITH_TIMEOUT(
        (stored.sync(), stored.value(QStringLiteral("copyNumberURLToClipBoard")).toString()),
        QStringLiteral("false"), 10000);
}

void TestAccessibility::cleanupTestCase()
{
    stop(m_app);
    // The accessibility bus ends with the session bus it was started from.
    m_bus.stop();
    stop(m_xserver);
}

RINGLOFT_TEST_MAIN(TestAccessibility)

#include "tst_accessibility.moc"
