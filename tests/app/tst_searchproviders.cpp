// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's search as GNOME Shell and KRunner use it: a session bus of
// the test's own, on which Ringloft is started by D-Bus activation from its
// service file, and gdbus making the calls the shells make. Calls reach a
// recording handler of tel: and sms: links and the history file.
#include "TestMain.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <csignal>

namespace {

QString tool(const char *name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

const QString busName = QStringLiteral("app.ringloft.Ringloft");
const QString shellPath = QStringLiteral("/app/ringloft/Ringloft/SearchProvider");
const QString shellInterface = QStringLiteral("org.gnome.Shell.SearchProvider2");
const QString runnerPath = QStringLiteral("/app/ringloft/Ringloft/krunner");
const QString runnerInterface = QStringLiteral("org.kde.krunner1");

QByteArray card(const char *uid, const char *name, const char *fullName, const char *more)
{
    return QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:") + uid + "\r\nN:" + name
        + "\r\nFN:" + fullName + "\r\n" + more + "END:VCARD\r\n";
}

} // namespace

class TestSearchProviders : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void search_data();
    void search();
    void metasDescribeTheResult();
    void activatingAResultCallsAndRecords();
    void krunnerOffersTheOtherKinds();
    void cleanupTestCase();

private:
    // gdbus's answer to a method call, or "error: …".
    QString call(const QString &path, const QString &method, const QStringList &arguments);
    QString received();

    QProcess m_xserver;
    QProcess m_daemon;
    QProcessEnvironment m_environment;
    QString m_recordFile;
};

QString TestSearchProviders::call(const QString &path, const QString &method,
                                  const QStringList &arguments)
{
    const QString interface = path == shellPath ? shellInterface : runnerInterface;
    QProcess gdbus;
    gdbus.setProcessEnvironment(m_environment);
    gdbus.start(tool("gdbus"),
                QStringList { QStringLiteral("call"), QStringLiteral("--session"),
                              QStringLiteral("--timeout"), QStringLiteral("60"),
                              QStringLiteral("--dest"), busName, QStringLiteral("--object-path"),
                              path, QStringLiteral("--method"), interface + u'.' + method }
                    + arguments);
    if (!gdbus.waitForFinished(90000))
        return QStringLiteral("error: no answer");
    if (gdbus.exitCode() != 0)
        return QStringLiteral("error: ") + QString::fromUtf8(gdbus.readAllStandardError());
    return QString::fromUtf8(gdbus.readAllStandardOutput()).trimmed();
}

QString TestSearchProviders::received()
{
    QFile file(m_recordFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void TestSearchProviders::initTestCase()
{
    for (const char *name : { "dbus-daemon", "gdbus", "sqlite3", "xdg-open", "Xvfb", "xdotool" })
        QVERIFY2(!tool(name).isEmpty(), name);

    // A display, as a desktop session has: the desktop's opener looks for
    // handlers only with one, and the test can see that no window opens.
    m_xserver.start(tool("Xvfb"),
                    { QStringLiteral("-displayfd"), QStringLiteral("1"),
                      QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-screen"),
                      QStringLiteral("0"), QStringLiteral("800x600x24") });
    QVERIFY(m_xserver.waitForStarted());
    QByteArray announced;
    QTRY_VERIFY_WITH_TIMEOUT((announced += m_xserver.readAllStandardOutput()).contains('\n'),
                             20000);

    const QString home = RingloftTest::home();
    const QString configHome = home + QStringLiteral("/.config");
    const QString dataHome = home + QStringLiteral("/.local/share");
    m_recordFile = home + QStringLiteral("/received-url");
    QVERIFY(RingloftTest::installRecordingHandler(
        home, { QStringLiteral("tel"), QStringLiteral("sms") }, m_recordFile));
    const QString book = dataHome + QStringLiteral("/contacts/personal/");
    QVERIFY(RingloftTest::writeFile(book + QStringLiteral("ada.vcf"),
                                    card("ada", "Lovelace;Ada;;;", "Ada Lovelace",
                                         "TEL;TYPE=CELL:600 123 456\r\n"
                                         "EMAIL;TYPE=WORK:ada@example.org\r\n")));
    QVERIFY(RingloftTest::writeFile(
        book + QStringLiteral("jose.vcf"),
        card("jose", "Núñez;José;;;", "José Núñez", "TEL;TYPE=HOME:700-222-333\r\n")));
    QVERIFY(RingloftTest::writeFile(
        book + QStringLiteral("acme.vcf"),
        card("acme", ";;;;", "Acme Ibérica", "ORG:Acme Ibérica\r\nTEL;TYPE=WORK:800 900 100\r\n")));
    QVERIFY(RingloftTest::writeFile(configHome + QStringLiteral("/Ringloft/Ringloft.conf"),
                                    "[General]\nquoteServiceUrl=http://127.0.0.1:9\n"));

    // The build's own service file, where the bus looks for services.
    QFile service(QStringLiteral(RINGLOFT_DBUS_SERVICES "/app.ringloft.Ringloft.service"));
    QVERIFY(service.open(QIODevice::ReadOnly));
    QVERIFY(RingloftTest::writeFile(
        dataHome + QStringLiteral("/dbus-1/services/app.ringloft.Ringloft.service"),
        service.readAll()));

    // The bus and everything it starts share this environment.
    const QString address = QStringLiteral("unix:path=") + home + QStringLiteral("/bus-socket");
    m_environment = QProcessEnvironment::systemEnvironment();
    m_environment.insert(QStringLiteral("HOME"), home);
    m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    m_environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    m_environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("X-Generic"));
    m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    m_environment.insert(QStringLiteral("DISPLAY"),
                         u':' + QString::fromLatin1(announced.trimmed()));
    m_environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    m_environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    m_daemon.setProcessEnvironment(m_environment);
    m_daemon.setProcessChannelMode(QProcess::ForwardedChannels);
    m_daemon.start(tool("dbus-daemon"),
                   { QStringLiteral("--session"), QStringLiteral("--nofork"),
                     QStringLiteral("--address=") + address });
    QVERIFY(m_daemon.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(home + QStringLiteral("/bus-socket")), 10000);
}

void TestSearchProviders::search_data()
{
    QTest::addColumn<QString>("terms");
    QTest::addColumn<QString>("expected");

    // The first call starts Ringloft; it answers once the address book is in.
    QTest::newRow("a name") << QStringLiteral("['lov']") << QStringLiteral("(['contact:0:ada'],)");
    QTest::newRow("a name typed without accents")
        << QStringLiteral("['jose', 'nunez']") << QStringLiteral("(['contact:0:jose'],)");
    QTest::newRow("an organization")
        << QStringLiteral("['iberica']") << QStringLiteral("(['contact:0:acme'],)");
    QTest::newRow("digits of a number") << QStringLiteral("['600', '123']")
                                        << QStringLiteral("(['number:600 123', 'contact:0:ada'],)");
    QTest::newRow("one letter") << QStringLiteral("['a']") << QStringLiteral("(@as [],)");
}

void TestSearchProviders::search()
{
    QFETCH(QString, terms);
    QFETCH(QString, expected);
    QCOMPARE(call(shellPath, QStringLiteral("GetInitialResultSet"), { terms }), expected);
    QCOMPARE(
        call(shellPath, QStringLiteral("GetSubsearchResultSet"), { QStringLiteral("[]"), terms }),
        expected);
}

void TestSearchProviders::metasDescribeTheResult()
{
    const QString metas = call(shellPath, QStringLiteral("GetResultMetas"),
                               { QStringLiteral("['contact:0:ada', 'number:600 123', 'gone']") });
    QVERIFY2(metas.contains(QStringLiteral("'name': <'Ada Lovelace'>")), qPrintable(metas));
    QVERIFY2(metas.contains(QStringLiteral("'description': <'600 123 456'>")), qPrintable(metas));
    QVERIFY2(metas.contains(QStringLiteral("'gicon': <'avatar-default'>")), qPrintable(metas));
    QVERIFY2(metas.contains(QStringLiteral("'name': <'Call 600 123'>")), qPrintable(metas));
    QVERIFY2(!metas.contains(QStringLiteral("gone")), qPrintable(metas));
}

void TestSearchProviders::activatingAResultCallsAndRecords()
{
    QFile::remove(m_recordFile);
    QCOMPARE(
        call(shellPath, QStringLiteral("ActivateResult"),
             { QStringLiteral("contact:0:ada"), QStringLiteral("['lov']"), QStringLiteral("0") }),
        QStringLiteral("()"));
    QTRY_COMPARE_WITH_TIMEOUT(received(), QStringLiteral("tel://600123456"), 15000);
    // Served and called without a window.
    QProcess xdotool;
    xdotool.setProcessEnvironment(m_environment);
    xdotool.start(tool("xdotool"),
                  { QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--name"), QStringLiteral("Ringloft") });
    QVERIFY(xdotool.waitForFinished(10000));
    QCOMPARE(xdotool.readAllStandardOutput(), QByteArray());

    QString database;
    QDirIterator files(m_environment.value(QStringLiteral("XDG_DATA_HOME")),
                       { QStringLiteral("*.sqlite") }, QDir::Files, QDirIterator::Subdirectories);
    if (files.hasNext())
        database = files.next();
    QVERIFY(!database.isEmpty());
    QProcess sqlite;
    sqlite.start(tool("sqlite3"),
                 { database,
                   QStringLiteral("SELECT callType, destinationValue, contactID, "
                                  "destinationTag FROM RecentCallEntity;") });
    QVERIFY(sqlite.waitForFinished(10000));
    QCOMPARE(QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed(),
             QStringLiteral("telephone|600 123 456|ada|mobile"));
}

void TestSearchProviders::krunnerOffersTheOtherKinds()
{
    const QString actions = call(runnerPath, QStringLiteral("Actions"), {});
    QVERIFY2(actions.contains(QStringLiteral("('messages', 'Send a text message'")),
             qPrintable(actions));
    const QString matches
        = call(runnerPath, QStringLiteral("Match"), { QStringLiteral("lovelace") });
    QVERIFY2(matches.contains(QStringLiteral("('contact:0:ada', 'Ada Lovelace', 'avatar-default'")),
             qPrintable(matches));
    QVERIFY2(matches.contains(QStringLiteral("'subtext': <'600 123 456'>")), qPrintable(matches));
    QVERIFY2(matches.contains(QStringLiteral("'actions': <['messages', 'mail']>")),
             qPrintable(matches));
    QCOMPARE(call(runnerPath, QStringLiteral("Match"), { QStringLiteral("l") }),
             QStringLiteral("(@a(sssida{sv}) [],)"));

    QFile::remove(m_recordFile);
    QCOMPARE(call(runnerPath, QStringLiteral("Run"),
                  { QStringLiteral("contact:0:ada"), QStringLiteral("messages") }),
             QStringLiteral("()"));
    QTRY_COMPARE_WITH_TIMEOUT(received(), QStringLiteral("sms:600123456"), 15000);
}

void TestSearchProviders::cleanupTestCase()
{
    // Ringloft outlives its bus; it is stopped by its process id.
    QProcess gdbus;
    gdbus.setProcessEnvironment(m_environment);
    gdbus.start(tool("gdbus"),
                { QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--dest"),
                  QStringLiteral("org.freedesktop.DBus"), QStringLiteral("--object-path"),
                  QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("--method"),
                  QStringLiteral("org.freedesktop.DBus.GetConnectionUnixProcessID"), busName });
    if (gdbus.waitForFinished(10000)) {
        // "(uint32 1234,)"
        const QString answer = QString::fromUtf8(gdbus.readAllStandardOutput());
        const int pid = answer.section(u' ', 1).section(u',', 0, 0).toInt();
        if (pid > 0)
            ::kill(pid, SIGTERM);
    }
    m_daemon.terminate();
    m_daemon.waitForFinished(5000);
    m_xserver.terminate();
    m_xserver.waitForFinished(5000);
}

RINGLOFT_TEST_MAIN(TestSearchProviders)

#include "tst_searchproviders.moc"
