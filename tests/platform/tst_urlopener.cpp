// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
// DesktopUrlOpener against a stand-in xdg-open, first on PATH, that behaves
// as the test says: its answer is the one the stand-in gives.
#include "TestMain.h"
#include "platform/UrlOpener.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <optional>
#include <sys/types.h>
#include <unistd.h>

class TestUrlOpener : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void answerFollowsTheExit_data();
    void answerFollowsTheExit();
    void stillRunningIsTakenAndLeftRunning();
    void argumentTooLongForTheSystemFails();
    void handlerGetsNoSecrets();

private:
    // Installs the stand-in with `body` as its shell script.
    void installXdgOpen(const QByteArray &body);
    // Opens `url` and waits for the answer; none when it never comes.
    std::optional<bool> answerOf(const QString &url);
    QString file(const QString &name) const { return m_folder + u'/' + name; }
    QByteArray readFile(const QString &name) const;

    QString m_folder;
    pid_t m_leftRunning = 0;
};

void TestUrlOpener::initTestCase()
{
    m_folder = RingloftTest::home() + QStringLiteral("/fake-xdg-open");
    QVERIFY(QDir().mkpath(m_folder));
    qputenv("PATH", QFile::encodeName(m_folder) + ':' + qgetenv("PATH"));
    // Inside Flatpak the portal answers instead.
    if (QFile::exists(QStringLiteral("/.flatpak-info")))
        QSKIP("runs inside Flatpak");
}

void TestUrlOpener::cleanup()
{
    if (m_leftRunning > 0)
        ::kill(m_leftRunning, SIGTERM);
    m_leftRunning = 0;
    QFile::remove(file(QStringLiteral("arguments")));
    QFile::remove(file(QStringLiteral("pid")));
}

void TestUrlOpener::installXdgOpen(const QByteArray &body)
{
    const QString script = file(QStringLiteral("xdg-open"));
    QFile::remove(script);
    QVERIFY(RingloftTest::writeFile(script, "#!/bin/sh\n" + body));
    QVERIFY(QFile::setPermissions(
        script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

std::optional<bool> TestUrlOpener::answerOf(const QString &url)
{
    auto answers = std::make_shared<QList<bool>>();
    {
        // The answer does not depend on the opener living on.
        DesktopUrlOpener opener;
        opener.open(url, [answers](bool handedOver) { answers->append(handedOver); });
    }
    if (!QTest::qWaitFor([&] { return !answers->isEmpty(); }, 15000))
        return std::nullopt;
    // Exactly one answer, even once the process has ended.
    QTest::qWait(50);
    if (answers->size() != 1)
        return std::nullopt;
    return answers->first();
}

QByteArray TestUrlOpener::readFile(const QString &name) const
{
    QFile f(file(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TestUrlOpener::answerFollowsTheExit_data()
{
    QTest::addColumn<QByteArray>("exit");
    QTest::addColumn<bool>("handedOver");

    QTest::newRow("exit 0 is taken") << QByteArray("exit 0") << true;
    QTest::newRow("exit 1 is refused") << QByteArray("exit 1") << false;
    // What xdg-open answers when no application handles the scheme.
    QTest::newRow("exit 3 is refused") << QByteArray("exit 3") << false;
    QTest::newRow("killed by a signal is refused") << QByteArray("kill -KILL $$") << false;
}

void TestUrlOpener::answerFollowsTheExit()
{
    QFETCH(QByteArray, exit);
    QFETCH(bool, handedOver);
    const QByteArray arguments = QFile::encodeName(file(QStringLiteral("arguments")));
    installXdgOpen("printf '%s\\n' \"$#\" \"$1\" > '" + arguments + "'\n" + exit + "\n");

    // One argument, exactly as written: no shell ever reads it.
    const QString url = QStringLiteral("https://example.org/a b;touch x|$(id)");
    QCOMPARE(answerOf(url), std::optional(handedOver));
    QCOMPARE(readFile(QStringLiteral("arguments")), "1\n" + url.toUtf8() + '\n');
}

void TestUrlOpener::stillRunningIsTakenAndLeftRunning()
{
    const QByteArray pidFile = QFile::encodeName(file(QStringLiteral("pid")));
    installXdgOpen("printf '%s' \"$$\" > '" + pidFile + ".part' && mv '" + pidFile + ".part' '"
                   + pidFile + "'\nexec sleep 10\n");

    QCOMPARE(answerOf(QStringLiteral("tel://600100200")), std::optional(true));
    QTRY_VERIFY(!readFile(QStringLiteral("pid")).isEmpty());
    const pid_t pid = readFile(QStringLiteral("pid")).toInt();
    QVERIFY(pid > 0);
    m_leftRunning = pid;

    // Still running after the answer and the opener's end, in a session of
    // its own, away from Ringloft's terminal.
    QCOMPARE(::kill(pid, 0), 0);
    QVERIFY(::getsid(pid) != ::getsid(0));

    // Once it ends it is reaped: no zombie is left behind.
    QCOMPARE(::kill(pid, SIGTERM), 0);
    m_leftRunning = 0;
    const QString proc = QStringLiteral("/proc/") + QString::number(pid);
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(proc), 10000);
}

// Linux refuses one argument of more than 128 KiB: the stand-in never runs
// and the answer says so.
void TestUrlOpener::argumentTooLongForTheSystemFails()
{
    const QByteArray arguments = QFile::encodeName(file(QStringLiteral("arguments")));
    installXdgOpen("printf '%s\\n' \"$#\" > '" + arguments + "'\nexit 0\n");

    const QString url = QStringLiteral("https://example.org/?q=") + QString(2 * 1024 * 1024, u'a');
    QCOMPARE(answerOf(url), std::optional(false));
    QVERIFY(!QFile::exists(file(QStringLiteral("arguments"))));
}

// The desktop's handler (and whatever it starts) never sees the weather
// key that Ringloft may have been given.
void TestUrlOpener::handlerGetsNoSecrets()
{
    const QByteArray seen = QFile::encodeName(file(QStringLiteral("arguments")));
    installXdgOpen("printf '%s' \"${WEATHER_API_KEY-unset}\" > '" + seen + "'\n");
    qputenv("WEATHER_API_KEY", "secret-key");
    const std::optional<bool> answer = answerOf(QStringLiteral("tel://600123456"));
    qunsetenv("WEATHER_API_KEY");
    QCOMPARE(answer, std::optional<bool>(true));
    QCOMPARE(readFile(QStringLiteral("arguments")), QByteArray("unset"));
}

RINGLOFT_TEST_MAIN(TestUrlOpener)
#include "tst_urlopener.moc"
