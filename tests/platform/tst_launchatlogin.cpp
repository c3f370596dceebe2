// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestMain.h"
#include "platform/KeyFile.h"
#include "platform/LaunchAtLogin.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace {

const QString appId = QStringLiteral("app.ringloft.Ringloft");
const QString executable = QStringLiteral("/opt/ringloft/bin/ringloft");

QString userEntry()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/autostart/app.ringloft.Ringloft.desktop");
}

QString systemEntry()
{
    return RingloftTest::home()
        + QStringLiteral("/etc/xdg/autostart/app.ringloft.Ringloft.desktop");
}

QByteArray entry(const QByteArray &extra = {})
{
    return "[Desktop Entry]\nType=Application\nName=Ringloft\nExec=/usr/bin/ringloft\n" + extra;
}

// desktop-file-validate's verdict on a file, empty when it is valid.
QString validate(const QString &path)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("desktop-file-validate"), { path });
    if (!process.waitForFinished(10000))
        return QStringLiteral("desktop-file-validate did not run");
    if (process.exitCode() != 0)
        return QString::fromUtf8(process.readAll());
    return {};
}

} // namespace

class TestLaunchAtLogin : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();

    void isEnabled_data();
    void isEnabled();

    void switchingOnWritesAnEntryThatRunsTheExecutable();
    void switchingOffRemovesTheUserEntry();
    void switchingOffHidesASystemEntry();
    void switchingOnAgainUnhidesIt();

    void execValue_data();
    void execValue();
    void entryForAPathWithReservedCharactersIsValid();
};

void TestLaunchAtLogin::init()
{
    QFile::remove(userEntry());
    QFile::remove(systemEntry());
}

void TestLaunchAtLogin::isEnabled_data()
{
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QByteArray>("system");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("no entry") << QByteArray() << QByteArray() << false;
    QTest::newRow("user entry") << entry() << QByteArray() << true;
    QTest::newRow("user entry hidden") << entry("Hidden=true\n") << QByteArray() << false;
    QTest::newRow("user entry disabled the GNOME way")
        << entry("X-GNOME-Autostart-enabled=false\n") << QByteArray() << false;
    QTest::newRow("system entry") << QByteArray() << entry() << true;
    QTest::newRow("system entry hidden by the user") << entry("Hidden=true\n") << entry() << false;
    QTest::newRow("system entry itself hidden") << QByteArray() << entry("Hidden=true\n") << false;
    QTest::newRow("not a desktop entry") << QByteArray("garbage\n") << QByteArray() << false;
}

void TestLaunchAtLogin::isEnabled()
{
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, system);
    QFETCH(bool, enabled);
    if (!user.isEmpty())
        QVERIFY(RingloftTest::writeFile(userEntry(), user));
    if (!system.isEmpty())
        QVERIFY(RingloftTest::writeFile(systemEntry(), system));

    QCOMPARE(XdgAutostart(appId, executable).isEnabled(), enabled);
}

void TestLaunchAtLogin::switchingOnWritesAnEntryThatRunsTheExecutable()
{
    XdgAutostart autostart(appId, executable);
    QCOMPARE(autostart.userEntryPath(), userEntry());

    QVERIFY(autostart.setEnabled(true));

    QVERIFY(autostart.isEnabled());
    const KeyFile written = KeyFile::read(userEntry());
    const QString group = QStringLiteral("Desktop Entry");
    QCOMPARE(written.value(group, QStringLiteral("Type")), QStringLiteral("Application"));
    QCOMPARE(written.value(group, QStringLiteral("Name")), QStringLiteral("Ringloft"));
    QCOMPARE(written.value(group, QStringLiteral("Exec")), executable);
    QVERIFY(written.value(group, QStringLiteral("Hidden")).isEmpty());
    QCOMPARE(validate(userEntry()), QString());
}

void TestLaunchAtLogin::switchingOffRemovesTheUserEntry()
{
    XdgAutostart autostart(appId, executable);
    QVERIFY(autostart.setEnabled(true));

    QVERIFY(autostart.setEnabled(false));

    QVERIFY(!QFile::exists(userEntry()));
    QVERIFY(!autostart.isEnabled());
    // Nothing to remove is no failure.
    QVERIFY(autostart.setEnabled(false));
}

void TestLaunchAtLogin::switchingOffHidesASystemEntry()
{
    QVERIFY(RingloftTest::writeFile(systemEntry(), entry()));
    XdgAutostart autostart(appId, executable);
    QVERIFY(autostart.isEnabled());

    QVERIFY(autostart.setEnabled(false));

    QVERIFY(!autostart.isEnabled());
    const KeyFile written = KeyFile::read(userEntry());
    QCOMPARE(written.value(QStringLiteral("Desktop Entry"), QStringLiteral("Hidden")),
             QStringLiteral("true"));
    QCOMPARE(validate(userEntry()), QString());
    // The system's copy is left as it was.
    QCOMPARE(KeyFile::read(systemEntry())
                 .value(QStringLiteral("Desktop Entry"), QStringLiteral("Hidden")),
             QString());
}

void TestLaunchAtLogin::switchingOnAgainUnhidesIt()
{
    QVERIFY(RingloftTest::writeFile(systemEntry(), entry()));
    QVERIFY(RingloftTest::writeFile(userEntry(), entry("Hidden=true\n")));
    XdgAutostart autostart(appId, executable);

    QVERIFY(autostart.setEnabled(true));

    QVERIFY(autostart.isEnabled());
    QVERIFY(KeyFile::read(userEntry())
                .value(QStringLiteral("Desktop Entry"), QStringLiteral("Hidden"))
                .isEmpty());
}

void TestLaunchAtLogin::execValue_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("exec");

    QTest::newRow("plain path") << executable << executable;
    QTest::newRow("space") << QStringLiteral("/home/ana/My Apps/ringloft")
                           << QStringLiteral("\"/home/ana/My Apps/ringloft\"");
    QTest::newRow("quote, dollar, backtick and backslash")
        << QStringLiteral("/a\"b$c`d\\e/ringloft")
        << QStringLiteral("\"/a\\\\\"b\\\\$c\\\\`d\\\\\\\\e/ringloft\"");
    QTest::newRow("percent") << QStringLiteral("/opt/100%/ringloft")
                             << QStringLiteral("/opt/100%%/ringloft");
    QTest::newRow("relative path") << QStringLiteral("build/ringloft") << QString();
    QTest::newRow("newline would start a new key")
        << QStringLiteral("/tmp/x\nHidden=true/ringloft") << QString();
}

void TestLaunchAtLogin::execValue()
{
    QFETCH(QString, path);
    QFETCH(QString, exec);
    QCOMPARE(XdgAutostart::execValue(path), exec);
}

void TestLaunchAtLogin::entryForAPathWithReservedCharactersIsValid()
{
    XdgAutostart autostart(appId, QStringLiteral("/home/ana/My \"Apps\"/$HOME/50%/ringloft"));
    QVERIFY(autostart.setEnabled(true));
    QCOMPARE(validate(userEntry()), QString());

    XdgAutostart unusable(appId, QStringLiteral("relative/ringloft"));
    QFile::remove(userEntry());
    QVERIFY(!unusable.setEnabled(true));
    QVERIFY(!unusable.isEnabled());
}

RINGLOFT_TEST_MAIN(TestLaunchAtLogin)
#include "tst_launchatlogin.moc"
