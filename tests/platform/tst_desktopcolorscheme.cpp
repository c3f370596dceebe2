// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What each source of the desktop's colour scheme says, as Ringloft reads
// it, and how it follows them while running: kdeglobals written from here,
// GNOME's key set with gsettings through the dconf service of a session
// bus of the test's own.
#include "PrivateSessionBus.h"
#include "TestMain.h"
#include "platform/DesktopColorScheme.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

Q_DECLARE_METATYPE(std::optional<bool>)

namespace {

const QByteArray breezeDark = "[General]\nColorScheme=BreezeDark\n\n"
                              "[Colors:Window]\nBackgroundNormal=32,35,38\n";
const QByteArray breeze = "[General]\nColorScheme=Breeze\n\n"
                          "[Colors:Window]\nBackgroundNormal=239,240,241\n";

QString kdeGlobals()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/kdeglobals");
}

// As an editor saves: a new file moved over the old one.
bool replaceFile(const QString &path, const QByteArray &contents)
{
    const QString part = path + QStringLiteral(".new");
    QFile::remove(part);
    return RingloftTest::writeFile(part, contents)
        && ::rename(QFile::encodeName(part).constData(), QFile::encodeName(path).constData()) == 0;
}

} // namespace

class TestDesktopColorScheme : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void sources_data();
    void sources();
    void dconfChanges_data();
    void dconfChanges();
    void followsKdeGlobals_data();
    void followsKdeGlobals();
    void firstAnswerFromGSettings();
    void followsGSettings();
    void cleanupTestCase();

private:
    bool gsettings(const QStringList &arguments);

    PrivateSessionBus m_bus;
    bool m_haveBus = false;
};

// The bus is the process's session bus from the start: dconf's service is
// started on it on demand, and writes the test home's own database.
void TestDesktopColorScheme::initTestCase()
{
    m_haveBus = !QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty()
        && m_bus.start(RingloftTest::home() + QStringLiteral("/bus"));
    if (m_haveBus)
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus.address().toUtf8());
}

void TestDesktopColorScheme::cleanupTestCase()
{
    m_bus.stop();
}

bool TestDesktopColorScheme::gsettings(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("gsettings"), arguments);
    return process.waitForFinished(15000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

void TestDesktopColorScheme::sources_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<std::optional<bool>>("dark");
    const std::optional<bool> none;
    QTest::newRow("portal dark") << "portal" << QByteArray("1") << std::optional(true);
    QTest::newRow("portal light") << "portal" << QByteArray("2") << std::optional(false);
    QTest::newRow("portal no preference") << "portal" << QByteArray("0") << none;
    QTest::newRow("portal unknown value") << "portal" << QByteArray("7") << none;
    QTest::newRow("gsettings dark")
        << "gsettings" << QByteArray("'prefer-dark'\n") << std::optional(true);
    QTest::newRow("gsettings light")
        << "gsettings" << QByteArray("'prefer-light'\n") << std::optional(false);
    QTest::newRow("gsettings default") << "gsettings" << QByteArray("'default'\n") << none;
    QTest::newRow("Breeze Dark") << "kdeglobals" << breezeDark << std::optional(true);
    QTest::newRow("Breeze") << "kdeglobals"
                            << QByteArray("[Colors:Window]\nBackgroundNormal=239,240,241\n")
                            << std::optional(false);
    QTest::newRow("window colour of another group")
        << "kdeglobals" << QByteArray("[Colors:View]\nBackgroundNormal=32,35,38\n") << none;
    QTest::newRow("broken colour")
        << "kdeglobals" << QByteArray("[Colors:Window]\nBackgroundNormal=dark\n") << none;
}

void TestDesktopColorScheme::sources()
{
    QFETCH(QString, source);
    QFETCH(QByteArray, value);
    QFETCH(std::optional<bool>, dark);
    std::optional<bool> read;
    if (source == u"portal")
        read = DesktopColorScheme::parsePortalValue(value.toUInt());
    else if (source == u"gsettings")
        read = DesktopColorScheme::parseGSettingsValue(QString::fromUtf8(value));
    else
        read = DesktopColorScheme::parseKdeGlobals(value);
    QCOMPARE(read, dark);
}

// dconf tells of every key any program writes; GNOME's colour scheme is
// read again only for its own.
void TestDesktopColorScheme::dconfChanges_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<bool>("touches");
    QTest::newRow("the key") << "/org/gnome/desktop/interface/color-scheme"
                             << QStringList { QString() } << true;
    QTest::newRow("among others of its folder")
        << "/org/gnome/desktop/interface/"
        << QStringList { QStringLiteral("gtk-theme"), QStringLiteral("color-scheme") } << true;
    QTest::newRow("its folder reset") << "/org/gnome/desktop/" << QStringList { QString() } << true;
    QTest::newRow("everything reset") << "/" << QStringList {} << true;
    QTest::newRow("another key of its folder")
        << "/org/gnome/desktop/interface/gtk-theme" << QStringList { QString() } << false;
    QTest::newRow("a key that starts alike")
        << "/org/gnome/desktop/interface/color-scheme-extra" << QStringList { QString() } << false;
    QTest::newRow("another program's key")
        << "/org/gnome/nautilus/preferences/" << QStringList { QStringLiteral("color-scheme") }
        << false;
}

void TestDesktopColorScheme::dconfChanges()
{
    QFETCH(QString, prefix);
    QFETCH(QStringList, changes);
    QFETCH(bool, touches);
    QCOMPARE(DesktopColorScheme::touchesColorScheme(prefix, changes), touches);
}

void TestDesktopColorScheme::followsKdeGlobals_data()
{
    QTest::addColumn<bool>("replaced");
    QTest::newRow("written in place") << false;
    QTest::newRow("replaced") << true;
}

// Breeze Dark chosen while Ringloft runs, then Breeze again; and the file
// gone, which states nothing, light.
void TestDesktopColorScheme::followsKdeGlobals()
{
    QFETCH(bool, replaced);
    const QString path = kdeGlobals();
    QVERIFY(RingloftTest::writeFile(path, breeze));
    DesktopColorScheme scheme;
    QSignalSpy changed(&scheme, &DesktopColorScheme::prefersDarkChanged);
    QVERIFY(!scheme.prefersDark());

    const auto write = [&](const QByteArray &contents) {
        return replaced ? replaceFile(path, contents) : RingloftTest::writeFile(path, contents);
    };
    QVERIFY(write(breezeDark));
    QTRY_COMPARE(changed.size(), 1);
    QVERIFY(scheme.prefersDark());
    QVERIFY(write(breeze));
    QTRY_COMPARE(changed.size(), 2);
    QVERIFY(!scheme.prefersDark());
    QVERIFY(write(breezeDark));
    QTRY_COMPARE(changed.size(), 3);
    QVERIFY(QFile::remove(path));
    QTRY_COMPARE(changed.size(), 4);
    QVERIFY(!scheme.prefersDark());
}

// GNOME's dark style set before the start is the first answer: asked as the
// object is made, taken by the first question, quietly (a process that
// ends while it is waited for must not be taken twice).
void TestDesktopColorScheme::firstAnswerFromGSettings()
{
    if (!m_haveBus || QStandardPaths::findExecutable(QStringLiteral("gsettings")).isEmpty()
        || !QFile::exists(QStringLiteral("/usr/share/dbus-1/services/ca.desrt.dconf.service")))
        QSKIP("needs dbus-daemon, gsettings and dconf's service");
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    const QString schema = QStringLiteral("org.gnome.desktop.interface");
    QVERIFY(gsettings({ QStringLiteral("set"), schema, QStringLiteral("color-scheme"),
                        QStringLiteral("prefer-dark") }));
    for (const bool waitFirst : { false, true }) {
        DesktopColorScheme scheme;
        // Once with the answer still out, once with it in before the question.
        if (waitFirst)
            QTest::qWait(500);
        QVERIFY(scheme.prefersDark());
    }
    QVERIFY(gsettings({ QStringLiteral("reset"), schema, QStringLiteral("color-scheme") }));
    DesktopColorScheme scheme;
    QVERIFY(!scheme.prefersDark());
}

// GNOME's dark style chosen while Ringloft runs ranks above a light
// kdeglobals; its reset leaves kdeglobals to decide.
void TestDesktopColorScheme::followsGSettings()
{
    if (!m_haveBus || QStandardPaths::findExecutable(QStringLiteral("gsettings")).isEmpty()
        || !QFile::exists(QStringLiteral("/usr/share/dbus-1/services/ca.desrt.dconf.service")))
        QSKIP("needs dbus-daemon, gsettings and dconf's service");
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    QVERIFY(RingloftTest::writeFile(kdeGlobals(), breeze));
    DesktopColorScheme scheme;
    QSignalSpy changed(&scheme, &DesktopColorScheme::prefersDarkChanged);
    QVERIFY(!scheme.prefersDark());

    const QString schema = QStringLiteral("org.gnome.desktop.interface");
    QVERIFY(gsettings({ QStringLiteral("set"), schema, QStringLiteral("color-scheme"),
                        QStringLiteral("prefer-dark") }));
    QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 1, 10000);
    QVERIFY(scheme.prefersDark());
    // Another key of the same folder changes nothing.
    QVERIFY(gsettings(
        { QStringLiteral("set"), schema, QStringLiteral("cursor-size"), QStringLiteral("32") }));
    QTest::qWait(300);
    QCOMPARE(changed.size(), 1);

    QVERIFY(gsettings({ QStringLiteral("reset"), schema, QStringLiteral("color-scheme") }));
    QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 2, 10000);
    QVERIFY(!scheme.prefersDark());
    // With no preference from GNOME, kdeglobals decides.
    QVERIFY(replaceFile(kdeGlobals(), breezeDark));
    QTRY_COMPARE(changed.size(), 3);
    QVERIFY(scheme.prefersDark());
    QVERIFY(QFile::remove(kdeGlobals()));
}

RINGLOFT_TEST_MAIN(TestDesktopColorScheme)

#include "tst_desktopcolorscheme.moc"
