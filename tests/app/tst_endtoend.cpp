// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Ringloft as a user runs it: the real binary of the build tree, as
// `make run` starts it, on a private X server, a home with a recording tel:
// handler, an address book and no database yet. A number is typed and
// called with Ctrl+Return, as from the keyboard; a new meeting is started
// in Debian's Chromium, which reaches a meeting page served on loopback.
#include "TestMain.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTcpServer>

#include <csignal>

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
    void commandsWorkFromTheSettingsWindow();
    void newMeetingIsCapturedCopiedAndRecorded();
    void cleanupTestCase();

private:
    QString run(const QString &program, const QStringList &arguments);
    QString clipboardText();
    QString recordedCalls(const QString &column);
    bool startMeetingPages();

    QProcess m_xserver;
    QProcess m_app;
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

QString TestEndToEnd::clipboardText()
{
    return run(tool("xclip"),
               { QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard") });
}

// The values of one column of the history, oldest first, a line each.
QString TestEndToEnd::recordedCalls(const QString &column)
{
    QDirIterator files(m_environment.value(QStringLiteral("XDG_DATA_HOME")),
                       { QStringLiteral("*.sqlite") }, QDir::Files, QDirIterator::Subdirectories);
    if (!files.hasNext())
        return QString();
    return run(tool("sqlite3"),
               { files.next(),
                 QStringLiteral("SELECT ") + column
                     + QStringLiteral(" FROM RecentCallEntity ORDER BY rowid;") });
}

// A certificate of a few days for the meeting host, made afresh for this
// run, and the server that presents it.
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
    for (const char *name :
         { "Xvfb", "xdotool", "xclip", "sqlite3", "xdg-open", "openssl", "chromium" })
        QVERIFY2(!tool(name).isEmpty(), name);
    QVERIFY(QSslSocket::supportsSsl());
    QVERIFY(startMeetingPages());

    // Xvfb picks a free display itself and writes its number on stdout, so
    // tests and other X servers starting at the same moment never collide.
    m_xserver.start(tool("Xvfb"),
                    { QStringLiteral("-displayfd"), QStringLiteral("1"),
                      QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-screen"),
                      QStringLiteral("0"), QStringLiteral("1024x768x24") });
    QVERIFY(m_xserver.waitForStarted());
    QByteArray announced;
    QTRY_VERIFY_WITH_TIMEOUT((announced += m_xserver.readAllStandardOutput()).contains('\n'),
                             20000);
    const QString displayName = u':' + QString::fromLatin1(announced.trimmed());

    const QString home = RingloftTest::home();
    const QString configHome = home + QStringLiteral("/.config");
    const QString dataHome = home + QStringLiteral("/.local/share");
    m_recordFile = home + QStringLiteral("/received-url");
    const QString script = home + QStringLiteral("/bin/record-url");
    QVERIFY(RingloftTest::writeFile(script,
                                    "#!/bin/sh\nprintf '%s' \"$1\" > \"$0.part\" && mv "
                                    "\"$0.part\" \""
                                        + QFile::encodeName(m_recordFile) + "\"\n"));
    QVERIFY(QFile::setPermissions(
        script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QVERIFY(RingloftTest::writeFile(
        dataHome + QStringLiteral("/applications/ringloft-test-recorder.desktop"),
        "[Desktop Entry]\nType=Application\nName=Recorder\nExec=" + QFile::encodeName(script)
            + " %u\nMimeType=x-scheme-handler/tel;\n"));
    QVERIFY(RingloftTest::writeFile(configHome + QStringLiteral("/mimeapps.list"),
                                    "[Default Applications]\n"
                                    "x-scheme-handler/tel=ringloft-test-recorder.desktop\n"));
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
    m_environment.insert(QStringLiteral("DISPLAY"), displayName);
    m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    m_environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    m_environment.remove(QStringLiteral("BROWSER"));
}

void TestEndToEnd::typedNumberIsCalledRecordedAndCopied()
{
    m_app.setProcessEnvironment(m_environment);
    m_app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_app.start(QStringLiteral(RINGLOFT_BINARY), {});
    QVERIFY(m_app.waitForStarted());

    // Wait for the window to be mapped; on a loaded machine the first frame
    // can take a while.
    QString window;
    QElapsedTimer waited;
    waited.start();
    while (m_app.state() == QProcess::Running && waited.elapsed() < 60000) {
        window = run(
            tool("xdotool"),
            { QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("^Ringloft$") });
        if (!window.isEmpty())
            break;
        QTest::qWait(200);
    }
    QVERIFY2(m_app.state() == QProcess::Running,
             qPrintable(QStringLiteral("Ringloft ended with status %1").arg(m_app.exitCode())));
    QVERIFY2(!window.isEmpty(), "no Ringloft window appeared within a minute");
    window = window.section(u'\n', 0, 0);
    m_window = window;
    run(tool("xdotool"), { QStringLiteral("windowfocus"), QStringLiteral("--sync"), window });

    // The dial pad, then the number and the call, from the keyboard.
    run(tool("xdotool"), { QStringLiteral("key"), QStringLiteral("ctrl+1") });
    QTest::qWait(800);
    run(tool("xdotool"),
        { QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("50"),
          QStringLiteral("600123456") });
    run(tool("xdotool"), { QStringLiteral("key"), QStringLiteral("ctrl+Return") });

    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_recordFile), 15000);
    QFile received(m_recordFile);
    QVERIFY(received.open(QIODevice::ReadOnly));
    QCOMPARE(received.readAll(), QByteArray("tel://600123456"));

    QTRY_COMPARE_WITH_TIMEOUT(
        run(tool("xclip"),
            { QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard") }),
        QStringLiteral("600123456"), 5000);

    QString database;
    QDirIterator files(m_environment.value(QStringLiteral("XDG_DATA_HOME")),
                       { QStringLiteral("*.sqlite") }, QDir::Files, QDirIterator::Subdirectories);
    if (files.hasNext())
        database = files.next();
    QVERIFY(!database.isEmpty());
    QCOMPARE(run(tool("sqlite3"),
                 { database, QStringLiteral("SELECT count(*) FROM RecentCallEntity;") }),
             QStringLiteral("1"));
}

// Preferences opens the settings window; with the focus there, calling
// from the clipboard still works. (Bringing the main window forward is the
// window manager's part, and this X server runs none.)
void TestEndToEnd::commandsWorkFromTheSettingsWindow()
{
    QVERIFY2(!m_window.isEmpty(), "the first test starts Ringloft");
    run(tool("xdotool"), { QStringLiteral("windowfocus"), QStringLiteral("--sync"), m_window });
    run(tool("xdotool"), { QStringLiteral("key"), QStringLiteral("ctrl+comma") });
    QString settings;
    QTRY_VERIFY_WITH_TIMEOUT(
        !(settings = run(tool("xdotool"),
                         { QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                           QStringLiteral("--name"), QStringLiteral("^Ringloft Settings$") }))
             .isEmpty(),
        15000);
    settings = settings.section(u'\n', 0, 0);
    run(tool("xdotool"), { QStringLiteral("windowfocus"), QStringLiteral("--sync"), settings });
    QTRY_COMPARE_WITH_TIMEOUT(run(tool("xdotool"), { QStringLiteral("getwindowfocus") }), settings,
                              5000);

    QProcess clipboard;
    clipboard.setProcessEnvironment(m_environment);
    clipboard.start(tool("xclip"), { QStringLiteral("-selection"), QStringLiteral("clipboard") });
    QVERIFY(clipboard.waitForStarted());
    clipboard.write("600777888");
    clipboard.closeWriteChannel();
    QVERIFY(clipboard.waitForFinished(5000));
    QFile::remove(m_recordFile);

    run(tool("xdotool"), { QStringLiteral("key"), QStringLiteral("shift+ctrl+v") });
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
    run(tool("xdotool"), { QStringLiteral("windowfocus"), QStringLiteral("--sync"), m_window });
    const QString before = recordedCalls(QStringLiteral("destinationValue"));
    run(tool("xdotool"), { QStringLiteral("key"), QStringLiteral("shift+ctrl+g") });

    const QString meeting = QStringLiteral("https://meet.google.com/new");
    QTRY_COMPARE_WITH_TIMEOUT(clipboardText(), meeting, 45000);
    QTRY_COMPARE_WITH_TIMEOUT(recordedCalls(QStringLiteral("destinationValue")),
                              before + u'\n' + meeting, 5000);
    QCOMPARE(recordedCalls(QStringLiteral("callType")).section(u'\n', -1), QStringLiteral("meet"));
}

void TestEndToEnd::cleanupTestCase()
{
    stop(m_app);
    // The bridge and its browser outlive the application by design; they
    // are this run's, found by their profile under the test's home.
    for (const pid_t pid : processesWith(RingloftTest::home()))
        ::kill(pid, SIGTERM);
    QTRY_VERIFY_WITH_TIMEOUT(processesWith(RingloftTest::home()).isEmpty(), 15000);
    stop(m_xserver);
}

RINGLOFT_TEST_MAIN(TestEndToEnd)

#include "tst_endtoend.moc"
