// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The browser bridge and its client among hostile neighbours: runtime
// folders that are not private, a process of another user at the socket,
// connections that hold the bridge, and secrets in the environment. The
// browser is a script that answers the bridge's first question and then
// stays silent until its pipe closes.
#include "DiagnosticsCapture.h"
#include "TestMain.h"
#include "calls/BridgeChromiumBrowser.h"
#include "calls/BrowserBridgeClient.h"
#include "calls/ChromiumBridgeScanSource.h"
#include "calls/bridge/BridgeProtocol.h"
#include "calls/bridge/BrowserBridgeServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t nobody = 65534;

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A process that has exited may linger as a zombie of whoever adopted it.
bool isRunning(pid_t pid)
{
    const QByteArray stat = contents(QStringLiteral("/proc/%1/stat").arg(pid));
    const QByteArray state = stat.mid(stat.lastIndexOf(')') + 2, 1);
    return !stat.isEmpty() && state != "Z" && state != "X";
}

sockaddr_un addressOf(const QString &path)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(path);
    std::copy(bytes.cbegin(), bytes.cend(), address.sun_path);
    return address;
}

// A listening socket at `path` that the test only ever looks at: whoever
// connects is counted, nothing is answered.
class SilentListener
{
public:
    explicit SilentListener(const QString &path)
        : m_descriptor(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0))
    {
        const sockaddr_un address = addressOf(path);
        m_listening
            = ::bind(m_descriptor, reinterpret_cast<const sockaddr *>(&address), sizeof address)
                == 0
            && ::listen(m_descriptor, 8) == 0;
    }
    ~SilentListener() { ::close(m_descriptor); }
    SilentListener(const SilentListener &) = delete;
    SilentListener &operator=(const SilentListener &) = delete;

    bool isListening() const { return m_listening; }
    // Whether anyone has connected since.
    bool wasReached()
    {
        const int peer = ::accept(m_descriptor, nullptr, nullptr);
        if (peer < 0)
            return false;
        ::close(peer);
        return true;
    }

private:
    int m_descriptor;
    bool m_listening = false;
};

} // namespace

class TestBridgeSafety : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void runtimeFolderMustBePrivate_data();
    void runtimeFolderMustBePrivate();
    void clientRefusesASocketFolderNotPrivate_data();
    void clientRefusesASocketFolderNotPrivate();
    void clientRefusesAPeerOfAnotherUser();

    void idleAndHalfSentConnectionsAreClosed_data();
    void idleAndHalfSentConnectionsAreClosed();
    void anUnansweredRequestIsAnsweredInTime();
    void connectionsAreCapped();

    void childrenGetNoSecrets();

private:
    // A bridge server in this process, serving the silent browser.
    bool startServer(BrowserBridgeServer &server, const BrowserBridgeServer::Limits &limits);

    QString m_runtime;
    QString m_outputs;
    QString m_browser;
    int m_round = 0;
};

void TestBridgeSafety::initTestCase()
{
    m_runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QVERIFY(!m_runtime.isEmpty());
    m_outputs = RingloftTest::home() + QStringLiteral("/outputs");
    QVERIFY(QDir().mkpath(m_outputs));
    m_browser = RingloftTest::home() + QStringLiteral("/bin/silent-browser");
    const QByteArray outputs = QFile::encodeName(m_outputs);
    QVERIFY(RingloftTest::writeFile(
        m_browser,
        "#!/bin/sh\n/usr/bin/env > \"" + outputs
            + "/browser-environment\"\n/usr/bin/tr '\\0' "
              "'\\n' < /proc/$PPID/environ > \""
            + outputs + "/bridge-environment\"\necho $PPID > \"" + outputs
            + "/bridge-pid\"\nprintf '{\"id\":1,\"result\":{\"targetInfos\":[]}}\\000' >&4\n"
              "exec /bin/cat <&3 >/dev/null\n"));
    QVERIFY(
        QFile::setPermissions(m_browser, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

void TestBridgeSafety::init()
{
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime));
    QDir(m_runtime).removeRecursively();
    QFile::remove(m_runtime); // a file in its place
    QFile::remove(m_runtime + QStringLiteral("-link"));
    QVERIFY(QDir().mkdir(m_runtime));
    QVERIFY(::chmod(QFile::encodeName(m_runtime).constData(), 0700) == 0);
    // Qt's fallback is runtime-<user> in the temporary folder: one of the
    // test's own each time.
    const QString temporary = RingloftTest::home() + QStringLiteral("/tmp-%1").arg(++m_round);
    QVERIFY(QDir().mkpath(temporary));
    qputenv("TMPDIR", QFile::encodeName(temporary));
    for (const QString &name : QDir(m_outputs).entryList(QDir::Files))
        QFile::remove(m_outputs + u'/' + name);
}

void TestBridgeSafety::cleanup()
{
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime));
    qunsetenv("TMPDIR");
}

// Where the bridge and its client meet: a runtime folder owned by this
// user with mode 0700 ($XDG_RUNTIME_DIR, else Qt's fallback), or nowhere,
// and then the bridge does not start and the browser is opened without it.
void TestBridgeSafety::runtimeFolderMustBePrivate_data()
{
    QTest::addColumn<QString>("variable"); // what XDG_RUNTIME_DIR names
    QTest::addColumn<QString>("fallback"); // what stands at Qt's fallback
    QTest::addColumn<QString>("expected"); // "variable", "fallback" or "none"
    QTest::addColumn<bool>("asRoot"); // the case needs another user's folder
    QTest::newRow("private") << "private"
                             << "absent"
                             << "variable" << false;
    QTest::newRow("open to others") << "open"
                                    << "absent"
                                    << "fallback" << false;
    QTest::newRow("another user's") << "others"
                                    << "absent"
                                    << "fallback" << true;
    QTest::newRow("a file") << "file"
                            << "absent"
                            << "fallback" << false;
    QTest::newRow("a link to a private folder") << "link"
                                                << "absent"
                                                << "fallback" << false;
    QTest::newRow("unset") << "unset"
                           << "absent"
                           << "fallback" << false;
    QTest::newRow("unset, the fallback another user's") << "unset"
                                                        << "others"
                                                        << "none" << true;
    QTest::newRow("open, the fallback another user's") << "open"
                                                       << "others"
                                                       << "none" << true;
    QTest::newRow("open, the fallback open") << "open"
                                             << "open"
                                             << "none" << false;
}

void TestBridgeSafety::runtimeFolderMustBePrivate()
{
    QFETCH(QString, variable);
    QFETCH(QString, fallback);
    QFETCH(QString, expected);
    QFETCH(bool, asRoot);
    if (asRoot && ::geteuid() != 0)
        QSKIP("Needs root to give a folder to another user");

    const QByteArray runtime = QFile::encodeName(m_runtime);
    if (variable == u"open") {
        QCOMPARE(::chmod(runtime.constData(), 0777), 0);
    } else if (variable == u"others") {
        QCOMPARE(::chown(runtime.constData(), nobody, nobody), 0);
    } else if (variable == u"file") {
        QVERIFY(QDir(m_runtime).removeRecursively());
        QVERIFY(RingloftTest::writeFile(m_runtime, "x"));
    } else if (variable == u"link") {
        const QString link = m_runtime + QStringLiteral("-link");
        QFile::remove(link);
        QVERIFY(QFile::link(m_runtime, link));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(link));
    } else if (variable == u"unset") {
        qunsetenv("XDG_RUNTIME_DIR");
    }
    const QString fallbackPath = QDir::tempPath() + QStringLiteral("/runtime-")
        + QString::fromLocal8Bit(qgetenv("USER").isEmpty() ? "root" : qgetenv("USER"));
    if (fallback != u"absent") {
        QVERIFY(QDir().mkdir(fallbackPath));
        const QByteArray path = QFile::encodeName(fallbackPath);
        QCOMPARE(::chmod(path.constData(), fallback == u"open" ? 0777 : 0700), 0);
        if (fallback == u"others")
            QCOMPARE(::chown(path.constData(), nobody, nobody), 0);
    }

    QString error;
    const QString socket = BrowserBridge::socketPath(&error);
    if (expected != u"none") {
        const QString folder = expected == u"variable" ? m_runtime : fallbackPath;
        QCOMPARE(socket, folder + QStringLiteral("/ringloft/browser-bridge.socket"));
        QVERIFY(BrowserBridge::makeSocketDirectory(&error));
        struct stat info
        {
        };
        QCOMPARE(
            ::lstat(QFile::encodeName(folder + QStringLiteral("/ringloft")).constData(), &info), 0);
        QCOMPARE(info.st_mode & 07777, mode_t(0700));
        return;
    }

    // Nowhere private: no path at all, never one at the root.
    QVERIFY(socket.isEmpty());
    QVERIFY2(error.startsWith(QStringLiteral("No private runtime folder: ")), qPrintable(error));
    QVERIFY(BrowserBridge::lockPath().isEmpty());
    QVERIFY(!BrowserBridge::makeSocketDirectory(&error));
    const bool rootFolderBefore = QFileInfo::exists(QStringLiteral("/ringloft"));

    // The bridge refuses to start, saying why.
    QProcess bridge;
    bridge.start(QStringLiteral(RINGLOFT_BRIDGE_PATH), { m_browser });
    QVERIFY(bridge.waitForFinished(30000));
    QCOMPARE(bridge.exitCode(), 1);
    // (after Qt's own warnings about the folders)
    QVERIFY2(bridge.readAllStandardError().contains(
                 "\nringloft-browser-bridge: No private runtime folder: "),
             "the bridge says why it does not start");
    QVERIFY(contents(m_outputs + QStringLiteral("/bridge-pid")).isEmpty());
    QCOMPARE(QFileInfo::exists(QStringLiteral("/ringloft")), rootFolderBefore);

    // Ringloft is told so, and opens the address without the bridge.
    BridgeChromiumBrowser browser(m_browser, QStringLiteral(RINGLOFT_BRIDGE_PATH));
    std::optional<ChromiumBrowser::OpenResult> result;
    browser.open(QUrl(QStringLiteral("https://meet.google.com/new")),
                 [&](const ChromiumBrowser::OpenResult &answer) { result = answer; });
    QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 30000);
    QVERIFY(!result->succeeded());
    QVERIFY2(result->error.contains(QStringLiteral("No private runtime folder: ")),
             qPrintable(result->error));
}

// The folder of the socket is checked before anything is sent.
void TestBridgeSafety::clientRefusesASocketFolderNotPrivate_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("asRoot");
    QTest::newRow("open to others") << "open"
                                    << "is open to other users (mode 0777)" << false;
    QTest::newRow("another user's") << "others"
                                    << "belongs to another user" << true;
    QTest::newRow("a link to a folder") << "link"
                                        << "is a symbolic link" << false;
}

void TestBridgeSafety::clientRefusesASocketFolderNotPrivate()
{
    QFETCH(QString, state);
    QFETCH(QString, reason);
    QFETCH(bool, asRoot);
    if (asRoot && ::geteuid() != 0)
        QSKIP("Needs root to give a folder to another user");
    const QString folder = m_runtime + QStringLiteral("/ringloft");
    QString served = folder;
    if (state == u"link") {
        served = m_runtime + QStringLiteral("/elsewhere");
        QVERIFY(QDir().mkdir(served));
        QVERIFY(QFile::link(served, folder));
    } else {
        QVERIFY(QDir().mkdir(folder));
    }
    SilentListener listener(served + QStringLiteral("/browser-bridge.socket"));
    QVERIFY(listener.isListening());
    const QByteArray path = QFile::encodeName(served);
    QCOMPARE(::chmod(path.constData(), state == u"open" ? 0777 : 0700), 0);
    if (state == u"others")
        QCOMPARE(::chown(path.constData(), nobody, nobody), 0);

    QString refusal;
    QVERIFY(!BrowserBridgeClient::request({ { QStringLiteral("list"), true } },
                                          QDeadlineTimer(5000), &refusal));
    QCOMPARE(refusal,
             QStringLiteral("Not talking to the browser bridge: ") + folder + u' ' + reason);
    QVERIFY(!listener.wasReached());

    // The capture says so, and finds nothing.
    DiagnosticsCapture capture;
    QVERIFY(readScanAnswer(ChromiumBridgeScanSource().scan()).isEmpty());
    QCOMPARE(capture.lines(), QStringList { refusal });
    QVERIFY(!listener.wasReached());

    // Opening an address fails the same way, and nothing is sent.
    BridgeChromiumBrowser browser(m_browser, QStringLiteral(RINGLOFT_BRIDGE_PATH));
    std::optional<ChromiumBrowser::OpenResult> result;
    browser.open(QUrl(QStringLiteral("https://meet.google.com/new")),
                 [&](const ChromiumBrowser::OpenResult &answer) { result = answer; });
    QTRY_VERIFY(result.has_value());
    QCOMPARE(result->error, refusal);
    QVERIFY(!listener.wasReached());
}

// Another user's process listening in our folder (a socket left by a
// bridge of that user, or planted): the client connects, sees who is at
// the other end, and leaves without a byte.
void TestBridgeSafety::clientRefusesAPeerOfAnotherUser()
{
    if (::geteuid() != 0)
        QSKIP("Needs root to listen as another user");
    QString error;
    QVERIFY(BrowserBridge::makeSocketDirectory(&error));
    const QString socketPath = BrowserBridge::socketPath();
    int report[2];
    QCOMPARE(::pipe(report), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(60);
        const sockaddr_un address = addressOf(socketPath);
        const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // Bound here as root; the listening, and so the peer's
        // credentials, are nobody's.
        if (::bind(server, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
            || ::setgid(nobody) != 0 || ::setuid(nobody) != 0 || ::listen(server, 4) != 0)
            ::_exit(1);
        const char ready = 'r';
        if (::write(report[1], &ready, 1) != 1)
            ::_exit(2);
        long received = 0;
        for (int connection = 0; connection < 2; ++connection) {
            const int peer = ::accept(server, nullptr, nullptr);
            char buffer[256];
            ssize_t count;
            while ((count = ::read(peer, buffer, sizeof buffer)) > 0)
                received += count;
            ::close(peer);
        }
        const QByteArray text = QByteArray::number(qint64(received));
        if (::write(report[1], text.constData(), size_t(text.size())) < 0)
            ::_exit(3);
        ::_exit(0);
    }
    ::close(report[1]);
    char ready = 0;
    QCOMPARE(::read(report[0], &ready, 1), ssize_t(1));

    QString refusal;
    QVERIFY(!BrowserBridgeClient::request({ { QStringLiteral("list"), true } },
                                          QDeadlineTimer(5000), &refusal));
    const QString expected = QStringLiteral("Not talking to the browser bridge: the process at ")
        + socketPath + QStringLiteral(" runs as another user");
    QCOMPARE(refusal, expected);

    BridgeChromiumBrowser browser(m_browser, QStringLiteral(RINGLOFT_BRIDGE_PATH));
    std::optional<ChromiumBrowser::OpenResult> result;
    browser.open(QUrl(QStringLiteral("https://meet.google.com/new")),
                 [&](const ChromiumBrowser::OpenResult &answer) { result = answer; });
    QTRY_VERIFY(result.has_value());
    QCOMPARE(result->error, expected);

    QByteArray received;
    char buffer[32];
    ssize_t count;
    while ((count = ::read(report[0], buffer, sizeof buffer)) > 0)
        received.append(buffer, count);
    ::close(report[0]);
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    QCOMPARE(received, QByteArray("0"));
}

bool TestBridgeSafety::startServer(BrowserBridgeServer &server,
                                   const BrowserBridgeServer::Limits &limits)
{
    QString error;
    if (!BrowserBridge::makeSocketDirectory(&error))
        return false;
    server.setLimits(limits);
    std::optional<QString> outcome;
    server.start(BrowserBridge::socketPath(), m_browser, {},
                 [&outcome](const QString &failed) { outcome = failed; });
    QDeadlineTimer deadline(30000);
    while (!outcome && !deadline.hasExpired())
        QTest::qWait(20);
    return outcome && outcome->isEmpty();
}

// A connection that sends nothing, or half a request, is not held.
void TestBridgeSafety::idleAndHalfSentConnectionsAreClosed_data()
{
    QTest::addColumn<QByteArray>("sent");
    QTest::newRow("nothing") << QByteArray();
    QTest::newRow("half a request") << QByteArray("{\"list\": tr");
}

void TestBridgeSafety::idleAndHalfSentConnectionsAreClosed()
{
    QFETCH(QByteArray, sent);
    BrowserBridgeServer server;
    BrowserBridgeServer::Limits limits;
    limits.requestDeadline = std::chrono::milliseconds(100);
    QVERIFY(startServer(server, limits));
    QLocalSocket client;
    client.connectToServer(BrowserBridge::socketPath());
    QVERIFY(client.waitForConnected(5000));
    client.write(sent);
    QTRY_COMPARE(server.connectionCount(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(client.state(), QLocalSocket::UnconnectedState, 30000);
    QCOMPARE(client.readAll(), QByteArray());
    QTRY_COMPARE(server.connectionCount(), 0);
}

// The browser never answers: the request is answered with an error once
// its time is up, and the connection closed.
void TestBridgeSafety::anUnansweredRequestIsAnsweredInTime()
{
    BrowserBridgeServer server;
    BrowserBridgeServer::Limits limits;
    limits.answerDeadline = std::chrono::milliseconds(100);
    QVERIFY(startServer(server, limits));
    QLocalSocket client;
    client.connectToServer(BrowserBridge::socketPath());
    QVERIFY(client.waitForConnected(5000));
    client.write("{\"list\": true}\n");
    QByteArray answer;
    QTRY_VERIFY_WITH_TIMEOUT((answer += client.readAll()).contains('\n'), 30000);
    QCOMPARE(
        BrowserBridge::readAnswer(answer),
        std::optional(QJsonObject {
            { QStringLiteral("error"), QStringLiteral("The browser did not answer in time") } }));
    QTRY_COMPARE_WITH_TIMEOUT(client.state(), QLocalSocket::UnconnectedState, 30000);
    QTRY_COMPARE(server.connectionCount(), 0);
}

void TestBridgeSafety::connectionsAreCapped()
{
    BrowserBridgeServer server;
    BrowserBridgeServer::Limits limits;
    limits.requestDeadline = std::chrono::minutes(5);
    limits.maximumConnections = 2;
    QVERIFY(startServer(server, limits));
    const QString path = BrowserBridge::socketPath();
    QLocalSocket first, second, third;
    for (QLocalSocket *client : { &first, &second }) {
        client->connectToServer(path);
        QVERIFY(client->waitForConnected(5000));
    }
    QTRY_COMPARE(server.connectionCount(), 2);
    // One more is closed as it comes; the two stay.
    third.connectToServer(path);
    QTRY_COMPARE_WITH_TIMEOUT(third.state(), QLocalSocket::UnconnectedState, 30000);
    QCOMPARE(server.connectionCount(), 2);
    QCOMPARE(first.state(), QLocalSocket::ConnectedState);
    QCOMPARE(second.state(), QLocalSocket::ConnectedState);

    // Once one is served and gone, there is room again.
    first.write("{}\n");
    QTRY_COMPARE_WITH_TIMEOUT(first.state(), QLocalSocket::UnconnectedState, 30000);
    QCOMPARE(BrowserBridge::readAnswer(first.readAll()),
             std::optional(
                 QJsonObject { { QStringLiteral("error"), QStringLiteral("Unknown request") } }));
    QTRY_COMPARE(server.connectionCount(), 1);
    QLocalSocket fourth;
    fourth.connectToServer(path);
    QVERIFY(fourth.waitForConnected(5000));
    QTRY_COMPARE(server.connectionCount(), 2);
    fourth.write("{}\n");
    QTRY_COMPARE_WITH_TIMEOUT(fourth.state(), QLocalSocket::UnconnectedState, 30000);
}

// The weather key in Ringloft's environment reaches neither the bridge nor
// the browser it starts.
void TestBridgeSafety::childrenGetNoSecrets()
{
    qputenv("WEATHER_API_KEY", "secret-key-0123");
    BridgeChromiumBrowser browser(m_browser, QStringLiteral(RINGLOFT_BRIDGE_PATH));
    std::optional<ChromiumBrowser::OpenResult> result;
    browser.open(QUrl(QStringLiteral("https://meet.google.com/new")),
                 [&](const ChromiumBrowser::OpenResult &answer) { result = answer; });
    qunsetenv("WEATHER_API_KEY");
    QTRY_VERIFY_WITH_TIMEOUT(
        contents(m_outputs + QStringLiteral("/bridge-pid")).trimmed().toLongLong() > 0, 30000);
    const pid_t bridge = pid_t(contents(m_outputs + QStringLiteral("/bridge-pid")).toLongLong());
    QStringList environments;
    for (const char *name : { "/bridge-environment", "/browser-environment" })
        environments.append(
            QString::fromLocal8Bit(contents(m_outputs + QString::fromLatin1(name))));
    // The bridge goes first, whatever the outcome.
    ::kill(bridge, SIGTERM);
    QTRY_VERIFY_WITH_TIMEOUT(!isRunning(bridge), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 30000);
    for (const QString &environment : std::as_const(environments)) {
        QVERIFY(environment.contains(QStringLiteral("HOME=")));
        QVERIFY(!environment.contains(QStringLiteral("WEATHER_API_KEY")));
        QVERIFY(!environment.contains(QStringLiteral("secret-key-0123")));
    }
}

RINGLOFT_TEST_MAIN(TestBridgeSafety)
#include "tst_bridgesafety.moc"
