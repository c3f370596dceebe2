// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Ringloft as a user runs it: the real binary of the build tree, as
// `make run` starts it, on a private X server, or with
// RINGLOFT_TEST_SESSION=wayland as a Wayland client of weston nested in
// that X server; a home with a recording tel: handler, an address book and
// no database yet. A number is typed and called with Ctrl+Return, as from
// the keyboard; a new meeting is started in Debian's Chromium, which
// reaches a meeting page served on loopback.
#include "GraphicalSession.h"
#include "TestMain.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTcpServer>

#include <csignal>
#include <cstdio>

namespace {

QString tool(const char *name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

// Stops a process this test started, politely first.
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

// Answers every HTTPS request with a page titled as a new meeting's tab.
class MeetingPageServer final : public QTcpServer
{
public:
    QSslCertificate certificate;
    QSslKey key;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *peer = new QSslSocket(this);
        if (!peer->setSocketDescriptor(descriptor)) {
            delete peer;
            return;
        }
        peer->setLocalCertificate(certificate);
        peer->setPrivateKey(key);
        connect(peer, &QSslSocket::disconnected, peer, &QObject::deleteLater);
        connect(peer, &QSslSocket::readyRead, peer, [peer] {
            if (!peer->peek(16384).contains("\r\n\r\n"))
                return;
            peer->readAll();
            const QByteArray body
                = "<!doctype html><html><head><title>Meet - ~new</title></head></html>";
            peer->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: "
                        + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            peer->disconnectFromHost();
        });
        peer->startServerEncryption();
    }
};

// The processes whose command line holds `needle`.
QList<pid_t> processesWith(const QString &needle)
{
    QList<pid_t> found;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool number = false;
        const int pid = entry.toInt(&number);
        QFile file(QStringLiteral("/proc/") + entry + QStringLiteral("/cmdline"));
        if (number && pid != QCoreApplication::applicationPid() && file.open(QIODevice::ReadOnly)
            && QString::fromLocal8Bit(file.readAll()).contains(needle))
            found.append(pid_t(pid));
    }
    return found;
}

} // namespace

class TestEndToEnd : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void typedNumberIsCalledRecordedAndCopied();
    void everyListIsWorkedByKeysAlone();
    void commandsWorkFromTheSettingsWindow();
    void newMeetingIsCapturedCopiedAndRecorded();
    void noQmlWarningWasWritten();
    void ctrlQQuits();
    void cleanupTestCase();

private:
    QString run(const QString &program, const QStringList &arguments);
    QString xdotool(const QStringList &arguments);
    bool windowFitsTheScreen(QString *why);
    QString stored(const QString &query);
    QString recordedCalls(const QString &column);
    QString focusedWindow() const;
    bool focus(const QString &title);
    QString clipboardText();
    QString clipboardWithin(int milliseconds, const QString &expected);
    bool setClipboardText(const QString &text);
    bool focusReturnsAfter(qsizetype logSize, const QString &title);
    QString storedTelcoNames();
    QString storedFavoriteContacts();
    void keys(const QStringList &names);
    void type(const QString &text);
    QByteArray nextReceivedUrl();
    bool startMeetingPages();

    GraphicalSession m_session;
    QProcess m_app;
    QByteArray m_appLog;
    QByteArray m_appOutput;
    MeetingPageServer m_meetingPages;
    QProcessEnvironment m_environment;
    QString m_recordFile;
    QString m_window;
};

QString TestEndToEnd::run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessEnvironment(m_environment);
    process.start(program, arguments);
    if (!process.waitForFinished(10000)) {
        stop(process);
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// Keys go to the window with the X focus: under Wayland, that is weston's,
// which hands them to its focused client.
QString TestEndToEnd::xdotool(const QStringList &arguments)
{
    return m_session.runTool(tool("xdotool"), arguments);
}

// The title of the window of Ringloft that has the keyboard, as Ringloft
// logs it; empty while none has.
QString TestEndToEnd::focusedWindow() const
{
    const qsizetype at = m_appLog.lastIndexOf("focus in ");
    if (at < 0)
        return QString();
    const QByteArray line = m_appLog.mid(at + 9, m_appLog.indexOf('\n', at) - at - 9).trimmed();
    return QString::fromUtf8(line.size() >= 2 ? line.mid(1, line.size() - 2) : QByteArray());
}

// Gives the keyboard to Ringloft's window of this title. Without a window
// manager, on X the test gives the focus itself; weston gives it to a window
// when it appears, and back to the one before when a window goes.
bool TestEndToEnd::focus(const QString &title)
{
    if (!m_session.isWayland()) {
        // A window just asked for (Preferences) may not be mapped yet.
        QString window;
        if (!QTest::qWaitFor(
                [&] {
                    window = xdotool({ QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                       QStringLiteral("--name"), u'^' + title + u'$' })
                                 .section(u'\n', 0, 0);
                    return !window.isEmpty();
                },
                15000))
            return false;
        xdotool({ QStringLiteral("windowfocus"), QStringLiteral("--sync"), window });
    }
    return QTest::qWaitFor([&] { return focusedWindow() == title; }, 15000);
}

// What `query` reads from the store's database, a line a row; empty while
// there is no database yet.
QString TestEndToEnd::stored(const QString &query)
{
    QDirIterator files(m_environment.value(QStringLiteral("XDG_DATA_HOME")),
                       { QStringLiteral("*.sqlite") }, QDir::Files, QDirIterator::Subdirectories);
    if (!files.hasNext())
        return QString();
    return run(tool("sqlite3"), { files.next(), query });
}

// The values of one column of the history, oldest first, a line each.
QString TestEndToEnd::recordedCalls(const QString &column)
{
    return stored(QStringLiteral("SELECT ") + column
                  + QStringLiteral(" FROM RecentCallEntity ORDER BY rowid;"));
}

// The names of the favourite links in their order, a line each.
QString TestEndToEnd::storedTelcoNames()
{
    return stored(QStringLiteral("SELECT telcoName FROM FavoriteTelcoEntity ORDER BY orderIndex;"));
}

// The address book's ids of the favourite contacts, a line each.
QString TestEndToEnd::storedFavoriteContacts()
{
    return stored(
        QStringLiteral("SELECT contactID FROM FavoriteContactEntity ORDER BY orderIndex;"));
}

void TestEndToEnd::keys(const QStringList &names)
{
    for (const QString &name : names)
        xdotool({ QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50"), name });
}

void TestEndToEnd::type(const QString &text)
{
    xdotool({ QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("50"), text });
}

// What the recording tel: handler got next; empty when nothing came.
QByteArray TestEndToEnd::nextReceivedUrl()
{
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(m_recordFile) && waited.elapsed() < 15000)
        QTest::qWait(100);
    QFile received(m_recordFile);
    if (!received.open(QIODevice::ReadOnly))
        return {};
    const QByteArray url = received.readAll();
    received.remove();
    return url;
}

// A certificate of a few days for the meeting host, made afresh for this
// run, and the server that presents it.
// Under Wayland, the clipboard tools take the keyboard from Ringloft; the
// keys that follow must wait until it has come back.
bool TestEndToEnd::focusReturnsAfter(qsizetype logSize, const QString &title)
{
    if (!m_session.isWayland() || title.isEmpty())
        return true;
    const QByteArray returned = "focus in \"" + title.toUtf8() + "\"\n";
    return QTest::qWaitFor([&] { return m_appLog.indexOf(returned, logSize) >= 0; }, 15000);
}

QString TestEndToEnd::clipboardText()
{
    const qsizetype logSize = m_appLog.size();
    const QString focused = focusedWindow();
    const QString text = m_session.clipboardText();
    return focusReturnsAfter(logSize, focused) ? text : QStringLiteral("(focus not back)");
}

// The clipboard once it holds `expected`, or as it is after `milliseconds`
// of the clock (a read under Wayland takes a while: QTRY would count it as
// no time).
QString TestEndToEnd::clipboardWithin(int milliseconds, const QString &expected)
{
    QString text;
    return QTest::qWaitFor([&] { return (text = clipboardText()) == expected; }, milliseconds)
        ? expected
        : text;
}

bool TestEndToEnd::setClipboardText(const QString &text)
{
    const qsizetype logSize = m_appLog.size();
    const QString focused = focusedWindow();
    m_session.setClipboardText(text);
    return focusReturnsAfter(logSize, focused) && clipboardWithin(10000, text) == text;
}

bool TestEndToEnd::startMeetingPages()
{
    const QString folder = RingloftTest::home() + QStringLiteral("/tls");
    QDir().mkpath(folder);
    const QString keyFile = folder + QStringLiteral("/key.pem");
    const QString certificateFile = folder + QStringLiteral("/certificate.pem");
    QProcess openssl;
    openssl.start(tool("openssl"),
                  { QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                    QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"),
                    keyFile, QStringLiteral("-out"), certificateFile, QStringLiteral("-days"),
                    QStringLiteral("3"), QStringLiteral("-subj"),
                    QStringLiteral("/CN=meet.google.com"), QStringLiteral("-addext"),
                    QStringLiteral("subjectAltName=DNS:meet.google.com") });
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
        return false;
    QFile key(keyFile);
    QFile certificate(certificateFile);
    if (!key.open(QIODevice::ReadOnly) || !certificate.open(QIODevice::ReadOnly))
        return false;
    m_meetingPages.key = QSslKey(key.readAll(), QSsl::Rsa);
    m_meetingPages.certificate = QSslCertificate(certificate.readAll());
    return !m_meetingPages.key.isNull() && !m_meetingPages.certificate.isNull()
        && m_meetingPages.listen(QHostAddress::LocalHost);
}

void TestEndToEnd::initTestCase()
{
    for (const char *name : { "sqlite3", "xdg-open", "openssl", "chromium" })
        QVERIFY2(!tool(name).isEmpty(), name);
    QVERIFY(QSslSocket::supportsSsl());
    QVERIFY(startMeetingPages());

    const QString home = RingloftTest::home();
    QVERIFY2(m_session.start(home), qPrintable(m_session.error()));

    const QString configHome = home + QStringLiteral("/.config");
    const QString dataHome = home + QStringLiteral("/.local/share");
    m_recordFile = home + QStringLiteral("/received-url");
    // The handler also keeps the activation token it inherited, which must
    // be none: the launcher's token was Ringloft's own.
    QVERIFY(RingloftTest::installRecordingHandler(
        home, { QStringLiteral("tel") }, m_recordFile,
        "printf '%s' \"$XDG_ACTIVATION_TOKEN\" > \"$0.token\"\n"));
    QVERIFY(
        RingloftTest::writeFile(dataHome + QStringLiteral("/contacts/personal/ada.vcf"),
                                "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:ada\r\nN:Lovelace;Ada;;;\r\n"
                                "FN:Ada Lovelace\r\nTEL;TYPE=CELL:600 123 456\r\nEND:VCARD\r\n"));

    // Meetings open in Debian's Chromium, headless, which finds the meeting
    // host on loopback and takes this run's certificate for it.
    const QString browser = home + QStringLiteral("/bin/test-chromium");
    QVERIFY(RingloftTest::writeFile(
        browser,
        "#!/bin/sh\nexec chromium --headless --disable-gpu --disable-background-networking "
        "--disable-component-update --disable-sync --ignore-certificate-errors "
        "--host-resolver-rules='MAP meet.google.com 127.0.0.1:"
            + QByteArray::number(m_meetingPages.serverPort()) + ", MAP * ~NOTFOUND' \"$@\"\n"));
    QVERIFY(QFile::setPermissions(
        browser, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));

    // The quote service at a loopback port where nothing listens: the run
    // never reaches out beyond this machine.
    QVERIFY(RingloftTest::writeFile(configHome + QStringLiteral("/Ringloft/Ringloft.conf"),
                                    "[General]\nquoteServiceUrl=http://127.0.0.1:9\n"
                                    "useChromeAsDefaultBrowser=true\nbrowserExecutable="
                                        + QFile::encodeName(browser) + "\n"));

    m_environment = QProcessEnvironment::systemEnvironment();
    m_environment.insert(QStringLiteral("HOME"), home);
    m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    m_environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    m_environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("X-Generic"));
    m_environment.remove(QStringLiteral("BROWSER"));
    // RINGLOFT_TEST_SCALE runs Ringloft at that scale (2 for 200 %).
    if (const QString scale = qEnvironmentVariable("RINGLOFT_TEST_SCALE"); !scale.isEmpty())
        m_environment.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
    m_session.addToTools(m_environment);
}

// Whether the main window lies wholly on the X screen, as xdotool sees them
// both; says why not in `why`.
bool TestEndToEnd::windowFitsTheScreen(QString *why)
{
    const QString window = xdotool({ QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                     QStringLiteral("--name"), QStringLiteral("^Ringloft$") })
                               .section(u'\n', 0, 0);
    const QStringList screen
        = xdotool({ QStringLiteral("getdisplaygeometry") }).split(u' ', Qt::SkipEmptyParts);
    QMap<QString, int> geometry;
    const QStringList lines
        = xdotool({ QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window })
              .split(u'\n');
    for (const QString &line : lines)
        geometry.insert(line.section(u'=', 0, 0), line.section(u'=', 1).toInt());
    *why = QStringLiteral("window %1,%2 %3x%4 on a screen of %5")
               .arg(geometry.value(QStringLiteral("X")))
               .arg(geometry.value(QStringLiteral("Y")))
               .arg(geometry.value(QStringLiteral("WIDTH")))
               .arg(geometry.value(QStringLiteral("HEIGHT")))
               .arg(screen.join(u'x'));
    return screen.size() == 2 && geometry.value(QStringLiteral("HEIGHT")) > 0
        && geometry.value(QStringLiteral("X")) >= 0 && geometry.value(QStringLiteral("Y")) >= 0
        && geometry.value(QStringLiteral("X")) + geometry.value(QStringLiteral("WIDTH"))
        <= screen.at(0).toInt()
        && geometry.value(QStringLiteral("Y")) + geometry.value(QStringLiteral("HEIGHT"))
        <= screen.at(1).toInt();
}

void TestEndToEnd::typedNumberIsCalledRecordedAndCopied()
{
    // Started as a desktop's launcher starts it, with a token for its
    // window; the logging shows where the keyboard is.
    QProcessEnvironment environment = m_environment;
    m_session.addToApplication(environment);
    environment.insert(QStringLiteral("XDG_ACTIVATION_TOKEN"),
                       QStringLiteral("ringloft-launch-token"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                       QStringLiteral("ringloft.app.debug=true"));
    m_app.setProcessEnvironment(environment);
    connect(&m_app, &QProcess::readyReadStandardError, this, [this] {
        const QByteArray output = m_app.readAllStandardError();
        m_appLog += output;
        std::fwrite(output.constData(), 1, size_t(output.size()), stderr);
    });
    connect(&m_app, &QProcess::readyReadStandardOutput, this,
            [this] { m_appOutput += m_app.readAllStandardOutput(); });
    m_app.start(QStringLiteral(RINGLOFT_BINARY), {});
    QVERIFY(m_app.waitForStarted());

    // Wait for the window to be mapped; on a loaded machine the first frame
    // can take a while.
    QElapsedTimer waited;
    waited.start();
    while (m_app.state() == QProcess::Running && waited.elapsed() < 60000
           && !(m_session.isWayland()
                    ? focusedWindow() == QLatin1String("Ringloft")
                    : !xdotool({ QStringLiteral("search"), QStringLiteral("--name"),
                                 QStringLiteral("^Ringloft$") })
                           .isEmpty()))
        QTest::qWait(200);
    QVERIFY2(m_app.state() == QProcess::Running,
             qPrintable(QStringLiteral("Ringloft ended with status %1").arg(m_app.exitCode())));
    m_window = QStringLiteral("Ringloft");
    QVERIFY2(focus(m_window), "no Ringloft window took the keyboard within a minute");
    // The whole window is on the screen, at any scale (at 200 % its full
    // height is taller than a 1000-pixel screen).
    if (!m_session.isWayland()) {
        QString why;
        QVERIFY2(windowFitsTheScreen(&why), qPrintable(why));
        // The window manager has the icon to show for it (set once the
        // window has shown).
        const QString window = xdotool({ QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                         QStringLiteral("--name"), QStringLiteral("^Ringloft$") })
                                   .section(u'\n', 0, 0);
        QTRY_VERIFY_WITH_TIMEOUT(
            m_session
                .runTool(tool("xprop"),
                         { QStringLiteral("-id"), window, QStringLiteral("_NET_WM_ICON") })
                .contains(QLatin1String("Icon (")),
            10000);
    }
    // The weather key is looked up once the window has shown; this session
    // has no secret store, so it is not found.
    QTRY_VERIFY_WITH_TIMEOUT(
        m_appOutput.contains("Weather API SECRET KEY cannot be found on system."), 10000);

    // The dial pad, then the number and the call, from the keyboard.
    xdotool({ QStringLiteral("key"), QStringLiteral("ctrl+1") });
    QTest::qWait(800);
    xdotool({ QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("50"),
              QStringLiteral("600123456") });
    xdotool({ QStringLiteral("key"), QStringLiteral("ctrl+Return") });

    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_recordFile), 15000);
    QFile received(m_recordFile);
    QVERIFY(received.open(QIODevice::ReadOnly));
    QCOMPARE(received.readAll(), QByteArray("tel://600123456"));
    QFile token(RingloftTest::home() + QStringLiteral("/bin/record-url.token"));
    QVERIFY(token.open(QIODevice::ReadOnly));
    QCOMPARE(token.readAll(), QByteArray());

    QCOMPARE(clipboardWithin(5000, QStringLiteral("600123456")), QStringLiteral("600123456"));

    QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM RecentCallEntity;")), QStringLiteral("1"));
}

// Each list from the keyboard alone, its call checked at the recording
// handler and in the history file: the history's newest row again with
// Return; the first contact with Return; two links added through the "+"
// sheet, reordered with Ctrl+Down (kept so in the store) and called; the
// contact made a favourite from its menu, called from the favourites with
// Return and removed from them with Delete.
void TestEndToEnd::everyListIsWorkedByKeysAlone()
{
    QVERIFY2(!m_window.isEmpty(), "the first test starts Ringloft");
    QVERIFY(focus(m_window));
    QFile::remove(m_recordFile);
    const int before = recordedCalls(QStringLiteral("id")).split(u'\n').size();

    keys({ QStringLiteral("ctrl+2") });
    QTest::qWait(800);
    keys({ QStringLiteral("Return") });
    QCOMPARE(nextReceivedUrl(), QByteArray("tel://600123456"));
    QTRY_COMPARE_WITH_TIMEOUT(recordedCalls(QStringLiteral("id")).split(u'\n').size(), before + 1,
                              5000);

    keys({ QStringLiteral("ctrl+4") });
    QTest::qWait(800);
    keys({ QStringLiteral("Return") });
    QCOMPARE(nextReceivedUrl(), QByteArray("tel://600123456"));
    QTRY_COMPARE_WITH_TIMEOUT(recordedCalls(QStringLiteral("contactID")).section(u'\n', -1),
                              QStringLiteral("ada"), 5000);

    keys({ QStringLiteral("ctrl+3") });
    QTest::qWait(800);
    const QList<std::pair<QString, QString>> links
        = { { QStringLiteral("Desk"), QStringLiteral("600222333") },
            { QStringLiteral("Home"), QStringLiteral("600444555") } };
    for (const auto &[name, number] : links) {
        // From the list to "+" the first time; the closed sheet gives the
        // focus back to "+". Its sheet starts in its name field.
        if (name == links.first().first)
            keys({ QStringLiteral("Tab") });
        keys({ QStringLiteral("space") });
        QTest::qWait(500);
        type(name);
        keys({ QStringLiteral("Tab") });
        type(number);
        keys({ QStringLiteral("Return") });
        QTest::qWait(500);
    }
    QTRY_COMPARE_WITH_TIMEOUT(storedTelcoNames(), QStringLiteral("Desk\nHome"), 5000);
    keys({ QStringLiteral("shift+Tab"), QStringLiteral("ctrl+Down") });
    QTRY_COMPARE_WITH_TIMEOUT(storedTelcoNames(), QStringLiteral("Home\nDesk"), 5000);
    keys({ QStringLiteral("Return") });
    QCOMPARE(nextReceivedUrl(), QByteArray("tel://600222333"));
    QTRY_COMPARE_WITH_TIMEOUT(recordedCalls(QStringLiteral("destinationValue")).section(u'\n', -1),
                              QStringLiteral("600222333"), 5000);

    // The contact's menu from the menu key, its one item chosen.
    keys({ QStringLiteral("ctrl+4") });
    QTest::qWait(800);
    keys({ QStringLiteral("Menu") });
    QTest::qWait(500);
    keys({ QStringLiteral("Down"), QStringLiteral("Return") });
    QTRY_COMPARE_WITH_TIMEOUT(storedFavoriteContacts(), QStringLiteral("ada"), 5000);
    // The favourites start in their contacts now.
    const int calls = recordedCalls(QStringLiteral("id")).split(u'\n').size();
    keys({ QStringLiteral("ctrl+3") });
    QTest::qWait(800);
    keys({ QStringLiteral("Return") });
    QCOMPARE(nextReceivedUrl(), QByteArray("tel://600123456"));
    QTRY_COMPARE_WITH_TIMEOUT(recordedCalls(QStringLiteral("id")).split(u'\n').size(), calls + 1,
                              5000);
    QCOMPARE(recordedCalls(QStringLiteral("contactID")).section(u'\n', -1), QStringLiteral("ada"));
    keys({ QStringLiteral("Delete") });
    QTRY_COMPARE_WITH_TIMEOUT(storedFavoriteContacts(), QString(), 5000);
    QCOMPARE(storedTelcoNames(), QStringLiteral("Home\nDesk"));
}

// Preferences opens the settings window; with the focus there, calling
// from the clipboard still works: on Wayland a client reads the clipboard
// only while one of its windows has the keyboard, and the settings window
// is one. (Bringing the main window forward is the window manager's part:
// this X server runs none, and weston offers no xdg-activation.)
void TestEndToEnd::commandsWorkFromTheSettingsWindow()
{
    QVERIFY2(!m_window.isEmpty(), "the first test starts Ringloft");
    // Set first: on Wayland, another client takes the keyboard to set it.
    QVERIFY(setClipboardText(QStringLiteral("600777888")));
    QVERIFY(focus(m_window));
    xdotool({ QStringLiteral("key"), QStringLiteral("ctrl+comma") });
    QVERIFY2(focus(QStringLiteral("Ringloft Settings")), "the settings window has no focus");
    QFile::remove(m_recordFile);

    xdotool({ QStringLiteral("key"), QStringLiteral("shift+ctrl+v") });
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_recordFile), 15000);
    QFile received(m_recordFile);
    QVERIFY(received.open(QIODevice::ReadOnly));
    QCOMPARE(received.readAll(), QByteArray("tel://600777888"));
}

// "New Google Meet" (Shift+Ctrl+G) opens the meeting in the browser through
// Ringloft's bridge; five seconds later the new meeting's address is found
// among the browser's tabs, copied and kept in the history.
void TestEndToEnd::newMeetingIsCapturedCopiedAndRecorded()
{
    QVERIFY2(!m_window.isEmpty(), "the first test starts Ringloft");
    // Under weston the settings window keeps the keyboard, and the command
    // works from there.
    if (!m_session.isWayland())
        QVERIFY(focus(m_window));
    const QString before = recordedCalls(QStringLiteral("destinationValue"));
    xdotool({ QStringLiteral("key"), QStringLiteral("shift+ctrl+g") });

    // The history first: reading a Wayland clipboard takes the keyboard
    // away from Ringloft for a moment.
    const QString meeting = QStringLiteral("https://meet.google.com/new");
    QTRY_COMPARE_WITH_TIMEOUT(recordedCalls(QStringLiteral("destinationValue")),
                              before + u'\n' + meeting, 45000);
    QCOMPARE(clipboardWithin(5000, meeting), meeting);
    QCOMPARE(recordedCalls(QStringLiteral("callType")).section(u'\n', -1), QStringLiteral("meet"));
}

// Whatever the runs above did, the QML engine warned of nothing on the
// application's standard error (a binding on a gone object, a type error,
// an unknown property).
void TestEndToEnd::noQmlWarningWasWritten()
{
    QVERIFY2(!m_appLog.isEmpty(), "the first test starts Ringloft");
    QStringList warnings;
    for (const QByteArray &line : m_appLog.split('\n')) {
        if (line.contains(".qml:") || line.contains("TypeError") || line.contains("ReferenceError"))
            warnings.append(QString::fromUtf8(line));
    }
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
}

// The Quit command's key ends Ringloft, as an exit should: by itself, with
// success.
void TestEndToEnd::ctrlQQuits()
{
    QVERIFY2(!m_window.isEmpty(), "the first test starts Ringloft");
    if (m_session.isWayland())
        QSKIP("the compositor leaves the keyboard with the browser the meeting opened");
    QVERIFY(focus(m_window));
    keys({ QStringLiteral("ctrl+q") });
    QVERIFY2(m_app.waitForFinished(15000), "Ringloft still runs after Ctrl+Q");
    QCOMPARE(m_app.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_app.exitCode(), 0);
}

void TestEndToEnd::cleanupTestCase()
{
    stop(m_app);
    // The bridge and its browser outlive the application by design; they
    // are this run's, found by their profile under the test's home (and
    // not under the home of a run whose name starts with this one's).
    const QString inHome = RingloftTest::home() + u'/';
    for (const pid_t pid : processesWith(inHome))
        ::kill(pid, SIGTERM);
    QTRY_VERIFY_WITH_TIMEOUT(processesWith(inHome).isEmpty(), 15000);
    m_session.stop();
}

RINGLOFT_TEST_MAIN(TestEndToEnd)

#include "tst_endtoend.moc"
