// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What each source of the desktop's colour scheme says, as Ringloft reads it.
#include "TestMain.h"
#include "platform/DesktopColorScheme.h"

#include <QTest>

Q_DECLARE_METATYPE(std::optional<bool>)

class TestDesktopColorScheme : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sources_data();
    void sources();
};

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
    QTest::newRow("Breeze Dark") << "kdeglobals"
                                 << QByteArray("[General]\nColorScheme=BreezeDark\n\n"
                                               "[Colors:Window]\nBackgroundNormal=32,35,38\n")
                                 << std::optional(true);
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

RINGLOFT_TEST_MAIN(TestDesktopColorScheme)

#include "tst_desktopcolorscheme.moc"
