// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The browser bridge with Debian's real Chromium, headless, reading pages
// served from loopback.
#include "DiagnosticsCapture.h"
#include "FakePlatform.h"
#include "TestMain.h"
#include "calls/BridgeChromiumBrowser.h"
#include "calls/BrowserBridgeClient.h"
#include "calls/CallsManager.h"
#include "calls/ChromiumBridgeScanSource.h"
#include "calls/bridge/BridgeProtocol.h"
#include "platform/AppPaths.h"
#include "platform/StoredPreferences.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <csignal>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Serves /meet titled "Meet - ~new" and any other path titled "Other".
class PageServer : public QTcpServer
{
public:
    // The server answers from the test's own event loop, so pages load only while a test waits in
    // a way that runs events, as the QTRY macros do.
    PageServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *peer = nextPendingConnection()) {
                connect(peer, &QTcpSocket::disconnected, peer, &QObject::deleteLater);
                connect(peer, &QTcpSocket::readyRead, peer, [peer] {
                    // Peeking leaves the bytes in the socket. A request that arrives in two pieces
                    // is looked at again from its start on the next readyRead, and answered once
                    // the blank line that ends its header is there.
                    const QByteArray request = peer->peek(8192);
                    if (!request.contains("\r\n\r\n"))
                        return;
                    peer->readAll();
                    // "GET /meet HTTP/1.1" splits into "GET", "/meet" and "HTTP/1.1", so value(1)
                    // is the path. A request without spaces gives an empty path and gets the
                    // "Other" page.
                    const QByteArray path = request.split(' ').value(1);
                    const QByteArray title = path == "/meet" ? "Meet - ~new" : "Other";
                    const QByteArray body
                        = "<!doctype html><html><head><title>" + title + "</title></head></html>";
                    peer->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: "
                                + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n"
                                + body);
                    // Closes only after the queued answer has been written; the disconnected
                    // signal then deletes the socket.
                    peer->disconnectFromHost();
                });
            }
        });
    }
    // Needs a listening server, since the port is not known before listen().
    QString url(const char *path) const
    {
        return QStringLiteral("http://127.0.0.1:") + QString::number(serverPort())
            + QString::fromLatin1(path);
    }
};

QString commandLine(qint64 pid)
{
    QFile file(QStringLiteral("/proc/") + QString::number(pid) + QStringLiteral("/cmdline"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The kernel separates the arguments with NUL bytes. Turning them into spaces gives one
    // searchable string: "a\0--b\0" becomes "a --b ".
    return QString::fromLocal8Bit(file.readAll().replace('\0', ' '));
}

// An ended process that its parent has not yet waited for still has its /proc entry, so finding
// the entry is not enough. States Z (zombie) and X (dead) count as not running.
bool isRunning(qint64 pid)
{
    QFile file(QStringLiteral("/proc/") + QString::number(pid) + QStringLiteral("/stat"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray stat = file.readAll();
    // The process name stands in parentheses and may itself hold a ')', so the search is for the
    // last one. In "42 (chromium) S 1" that is index 12, and the state letter is two further on,
    // at 14.
    const QByteArray state = stat.mid(stat.lastIndexOf(')') + 2, 1);
    return state != "Z" && state != "X";
}

// Processes whose command line holds `needle`.
QList<qint64> processesWith(const QString &needle)
{
    QList<qint64> found;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        // Names such as "self" are not numbers and are passed over. The test's own process is left
        // out, so a needle in its arguments can't match.
        if (number && pid != ::getpid() && isRunning(pid) && commandLine(pid).contains(needle))
            found.append(pid);
    }
    return found;
}

QList<BrowserWindow> scan()
{
    return readScanAnswer(ChromiumBridgeScanSource().scan());
}

} // namespace

// Qt Test runs the slots in the order declared, and these tests lean on it.
// noMeetingTabIsTheFailure starts the bridge and browser, the tests after it use them while they
// run, bridgeEndsWithTheBrowser stops them, and unstartableBrowserFallsBack needs them gone.
class TestBrowserBridge : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void peerCheckRefusesOtherUsers();

    void noMeetingTabIsTheFailure();
    void newMeetingFoundAfterFiveSeconds();
    void noDevToolsPortIsOpen();
    void socketIsPrivate();
    void secondBridgeLeavesTheFirstServing();
    void bridgeEndsWithTheBrowser();
    void unstartableBrowserFallsBack();

private:
    qint64 bridgePid() const;

    PageServer m_pages;
    std::unique_ptr<FakePlatform> m_platform;
    // Kept beside the manager's own setting so that the last test can put it back after trying
    // another browser.
    std::shared_ptr<BridgeChromiumBrowser> m_browser;
    StoredPreferences m_preferences;
    // The profile path appears in the command lines of the bridge and the browser, which is how
    // the tests find their processes.
    QString m_profile;
};

void TestBrowserBridge::initTestCase()
{
    // A skip here skips every test of the class.
    if (findChromiumExecutable(QStringLiteral("chromium")).isEmpty())
        QSKIP("Debian's chromium is not installed");
    QVERIFY(m_pages.listen(QHostAddress::LocalHost));
    m_profile = AppPaths::browserProfileDirectory();
    m_platform = std::make_unique<FakePlatform>();
    m_browser = std::make_shared<BridgeChromiumBrowser>(QStringLiteral("chromium"),
                                                        QStringLiteral(RINGLOFT_BRIDGE_PATH));
    // Headless, and quiet: this machine has no network to talk to.
    m_browser->setExtraBrowserArguments(
        { QStringLiteral("--headless"), QStringLiteral("--disable-gpu"),
          QStringLiteral("--disable-background-networking"),
          QStringLiteral("--disable-component-update"), QStringLiteral("--disable-sync") });
    // The manager is shared by the whole process, so what is set here lasts through all tests
    // unless one of them changes it.
    CallsManager &manager = CallsManager::shared();
    manager.setChromiumBrowser(m_browser);
    manager.setChromiumTabScanSource(nullptr); // the real bridge
    m_preferences.setUseChromeAsDefaultBrowser(true);
    m_preferences.setCopyNumberURLToClipBoard(true);
}

void TestBrowserBridge::cleanupTestCase()
{
    const qint64 pid = bridgePid();
    // bridgePid() gives -1 when no bridge is left, the usual case after a full run. The check
    // matters: kill() with -1 would signal every process this user may signal.
    if (pid > 0) {
        ::kill(pid_t(pid), SIGTERM);
        QTRY_VERIFY_WITH_TIMEOUT(!isRunning(pid), 15000);
    }
    m_platform.reset();
}

// Looks through /proc afresh on each call, so a changed answer means a changed process. The
// browser's command lines hold the profile too, but don't begin with the bridge's path. Gives -1
// if there is none.
qint64 TestBrowserBridge::bridgePid() const
{
    for (const qint64 pid : processesWith(m_profile)) {
        if (commandLine(pid).startsWith(QStringLiteral(RINGLOFT_BRIDGE_PATH)))
            return pid;
    }
    return -1;
}

void TestBrowserBridge::peerCheckRefusesOtherUsers()
{
    int pair[2];
    QCOMPARE(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    // Both ends of the pair belong to this process, so the peer has the same user.
    QVERIFY(BrowserBridge::peerIsSameUser(pair[0]));
    ::close(pair[0]);
    ::close(pair[1]);
    // A descriptor whose peer can't be read must be refused, not let through.
    QVERIFY(!BrowserBridge::peerIsSameUser(-1));

    if (::geteuid() != 0)
        QSKIP("Needs root to connect as another user");
    // A socket anyone may reach, and a client that runs as nobody.
    QTemporaryDir directory(QStringLiteral("/tmp/ringloft-peer-XXXXXX"));
    // QTemporaryDir lets only the owner in. Without the wider mode below, the other user's connect
    // would fail on the directory and never reach the peer check.
    QVERIFY(directory.isValid());
    ::chmod(QFile::encodeName(directory.path()).constData(), 0777);
    const QByteArray path = QFile::encodeName(directory.filePath(QStringLiteral("s")));
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // The address starts zeroed, so the copied path stays NUL-terminated. It has 27 bytes, such as
    // "/tmp/ringloft-peer-abcdef/s", well within the 108 that Linux allows.
    std::copy(path.cbegin(), path.cend(), address.sun_path);
    const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QCOMPARE(::bind(server, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ::chmod(path.constData(), 0666);
    // Listening starts before the fork, so the child can't connect too early.
    QCOMPARE(::listen(server, 1), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        // The group goes first: once setuid has given up root, setgid would no longer be allowed.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(1);
        const int client = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::connect(client, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
            ::_exit(2);
        char byte;
        // Keeps the client connected while the parent examines it. The read returns when the
        // parent closes its end. The child leaves by _exit so that it runs none of the exit
        // handlers it shares with the test.
        [[maybe_unused]] const ssize_t ignored = ::read(client, &byte, 1);
        ::_exit(0);
    }
    const int peer = ::accept(server, nullptr, nullptr);
    QVERIFY(peer >= 0);
    QCOMPARE(BrowserBridge::peerUid(peer), qint64(65534));
    QVERIFY(!BrowserBridge::peerIsSameUser(peer));
    ::close(peer);
    ::close(server);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Status 1 would mean that the change of user failed, and 2 that the connect did.
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

void TestBrowserBridge::noMeetingTabIsTheFailure()
{
    DiagnosticsCapture log;
    CallsManager &manager = CallsManager::shared();
    // Starts the bridge and the browser.
    manager.openInChrome(m_pages.url("/other"));
    QTRY_VERIFY_WITH_TIMEOUT(log.lines().contains(QStringLiteral("Successfully openned URL ")
                                                  + m_pages.url("/other")
                                                  + QStringLiteral(" call in chromium")),
                             40000);
    std::optional<CallResult> result;
    // A short delay saves waiting the default five seconds. It is put back below because the next
    // test measures the default.
    manager.setScanDelay(std::chrono::milliseconds(100));
    manager.runAppleScriptDelayed([&](const CallResult &r) { result = r; });
    QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 10000);
    manager.setScanDelay(CallsManager::defaultScanDelay);
    QVERIFY(!result->isSuccess());
    QCOMPARE(result->error().localizedDescription(),
             QStringLiteral("Error Creating telco in browser: Couldn't find the url for the telco, "
                            "you might have accidentaly closed the browser. The call will not be "
                            "registered in recents."));
    QCOMPARE(m_platform->clipboard->writes, 0);
    // The blank start-up tab is gone; the page is the only tab (its title
    // arrives once the page has loaded, which takes a while on a busy
    // machine).
    const QList<Tab> onlyThePage { { QStringLiteral("Other"), m_pages.url("/other") } };
    QList<BrowserWindow> windows;
    // The comma expression scans again on each try, and the size is checked before first() is
    // used.
    QTRY_VERIFY_WITH_TIMEOUT(
        (windows = scan(), windows.size() == 1 && windows.first().tabs == onlyThePage), 20000);
    QVERIFY(windows.first().name.startsWith(QStringLiteral("Window ID: ")));
}

void TestBrowserBridge::newMeetingFoundAfterFiveSeconds()
{
    CallsManager &manager = CallsManager::shared();
    DiagnosticsCapture log;
    const QString meeting = m_pages.url("/meet");
    manager.openInChrome(meeting);
    QTRY_VERIFY_WITH_TIMEOUT(log.lines().contains(QStringLiteral("Successfully openned URL ")
                                                  + meeting + QStringLiteral(" call in chromium")),
                             15000);
    // A second window with other tabs, opened last.
    for (const char *path : { "/second-a", "/second-b" }) {
        // Each request asks for a window of its own. With the window already open, that makes the
        // 3 counted below.
        const auto answer
            = BrowserBridgeClient::request({ { QStringLiteral("open"), m_pages.url(path) },
                                             { QStringLiteral("newWindow"), true } },
                                           QDeadlineTimer(10000));
        QVERIFY(answer && answer->value(QStringLiteral("ok")).toBool());
    }

    // Drops the lines from opening the pages, so that value(0) below is the first line
    // openGoogleMeet logs.
    log.clear();
    std::optional<CallResult> result;
    QElapsedTimer clock;
    // Started before the call, so the elapsed time covers the whole delay.
    clock.start();
    manager.openGoogleMeet(CallTypes::googleMeetNew, [&](const CallResult &r) { result = r; });
    QCOMPARE(log.lines().value(0), QStringLiteral("Run Apple Script Delayed 5.0 seconds"));
    QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 20000);
    QVERIFY(clock.elapsed() >= 5000);
    // The meeting must be picked out by its tab, though two windows with other pages were opened
    // after it.
    QCOMPARE(*result, CallResult(meeting));
    QCOMPARE(manager.lastCallDestinationValue(), meeting);
    QCOMPARE(m_platform->clipboard->contents, meeting);
    QVERIFY(log.lines().contains(QStringLiteral("Chrome")));

    const QList<BrowserWindow> windows = scan();
    QCOMPARE(windows.size(), 3);
    QStringList urls;
    for (const BrowserWindow &window : windows) {
        for (const Tab &tab : window.tabs)
            urls.append(tab.url);
    }
    QVERIFY(urls.contains(m_pages.url("/second-a")));
    QVERIFY(urls.contains(m_pages.url("/second-b")));
}

void TestBrowserBridge::noDevToolsPortIsOpen()
{
    QProcess ss;
    ss.start(QStringLiteral("ss"), { QStringLiteral("-ltnpH") });
    QVERIFY(ss.waitForFinished(10000));
    const QList<qint64> ours = processesWith(m_profile);
    // With an empty list the loop below would pass without having checked anything.
    QVERIFY(ours.size() > 1); // the bridge and the browser's processes
    const QString listening = QString::fromLocal8Bit(ss.readAllStandardOutput());
    for (const qint64 pid : ours)
        QVERIFY2(!listening.contains(QStringLiteral("pid=") + QString::number(pid) + u','),
                 qPrintable(listening));
}

void TestBrowserBridge::socketIsPrivate()
{
    struct stat info
    {
    };
    QCOMPARE(::stat(QFile::encodeName(BrowserBridge::socketDirectory()).constData(), &info), 0);
    // The mask drops the file type but keeps the set-id and sticky bits, so the mode must be
    // exactly 0700.
    QCOMPARE(info.st_mode & 07777, mode_t(0700));
    QCOMPARE(::stat(QFile::encodeName(BrowserBridge::socketPath()).constData(), &info), 0);
    QVERIFY(S_ISSOCK(info.st_mode));
    QCOMPARE(info.st_mode & 07777, mode_t(0600));
    QCOMPARE(info.st_uid, ::geteuid());
    // Qt reports the owner's rights twice, as Owner and as User. With both removed, mode 0700
    // leaves nothing, while 0750 would leave the group's read and execute and fail.
    QCOMPARE(QFileInfo(m_profile).permissions()
                 & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser | QFile::ReadOwner
                     | QFile::WriteOwner | QFile::ExeOwner),
             QFileDevice::Permissions());
}

void TestBrowserBridge::secondBridgeLeavesTheFirstServing()
{
    const qint64 first = bridgePid();
    QVERIFY(first > 0);
    // What a second Ringloft would start: it sees the first and leaves.
    QProcess second;
    second.start(QStringLiteral(RINGLOFT_BRIDGE_PATH),
                 { findChromiumExecutable(QStringLiteral("chromium")) });
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitCode(), 3);

    // And the second Ringloft's address opens in the running browser.
    BridgeChromiumBrowser again(QStringLiteral("chromium"), QStringLiteral(RINGLOFT_BRIDGE_PATH));
    std::optional<ChromiumBrowser::OpenResult> opened;
    again.open(QUrl(m_pages.url("/again")),
               [&](const ChromiumBrowser::OpenResult &r) { opened = r; });
    QTRY_VERIFY_WITH_TIMEOUT(opened.has_value(), 10000);
    QVERIFY2(opened->succeeded(), qPrintable(opened->error));
    // The same process id shows that the address went through the first bridge and that no new one
    // replaced it.
    QCOMPARE(bridgePid(), first);
    QTRY_VERIFY_WITH_TIMEOUT(
        [] {
            // The macro evaluates this lambda anew on each try, so every try scans again until the
            // tab shows up.
            for (const BrowserWindow &window : scan()) {
                for (const Tab &tab : window.tabs) {
                    if (tab.url.endsWith(QLatin1String("/again")))
                        return true;
                }
            }
            return false;
        }(),
        10000);
}

void TestBrowserBridge::bridgeEndsWithTheBrowser()
{
    const qint64 bridge = bridgePid();
    QVERIFY(bridge > 0);
    qint64 browser = -1;
    for (const qint64 pid : processesWith(QStringLiteral("--remote-debugging-pipe"))) {
        // The browser's helper processes carry "--type=", as in "--type=renderer"; the main
        // process does not. The profile keeps other Chromium instances on the machine out of it.
        if (commandLine(pid).contains(m_profile)
            && !commandLine(pid).contains(QStringLiteral("--type=")))
            browser = pid;
    }
    QVERIFY(browser > 0);
    QCOMPARE(::kill(pid_t(browser), SIGTERM), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!isRunning(bridge), 15000);
    // Checked once, without waiting, so the bridge has to remove its socket before it exits.
    QVERIFY(!QFile::exists(BrowserBridge::socketPath()));
    // With no bridge to ask, the scan reads as no windows.
    QCOMPARE(readScanAnswer(ChromiumBridgeScanSource().scan()), QList<BrowserWindow>());
}

void TestBrowserBridge::unstartableBrowserFallsBack()
{
    // A "browser" that quits at once: the bridge gives up, and the meeting
    // opens in the default browser instead.
    CallsManager &manager = CallsManager::shared();
    // Relies on the test before having ended the bridge, since a second BridgeChromiumBrowser
    // would otherwise use the one that is running.
    manager.setChromiumBrowser(std::make_shared<BridgeChromiumBrowser>(
        QStringLiteral("/bin/false"), QStringLiteral(RINGLOFT_BRIDGE_PATH)));
    DiagnosticsCapture log;
    const QString address = m_pages.url("/fallback");
    manager.openInChrome(address);
    QTRY_COMPARE_WITH_TIMEOUT(m_platform->urlOpener->opened, QStringList { address }, 15000);
    // The whole log is compared, so a line claiming that the page was opened in chromium would
    // fail the test.
    QCOMPARE(log.lines(), QStringList { QStringLiteral("The browser could not be started") });
    QVERIFY(!QFile::exists(BrowserBridge::socketPath()));
    manager.setChromiumBrowser(m_browser);
}

RINGLOFT_TEST_MAIN(TestBrowserBridge)
#include "tst_browserbridge.moc"
