// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestMain.h"
#include "platform/StoredPreferences.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>

#include <sys/stat.h>

using Flag = StoredPreferences::Flag;

class TestStoredPreferences : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void defaultsOnAnEmptyStore();
    void writeThroughOneHolderIsSeenAndSignalledByAll();
    void writeReachesTheFile();
    void valuesEditedIntoNonsenseGiveTheDefault();
    void garbledFileGivesDefaultsAndIsKept();
    void unreadableFileGivesDefaultsAndIsNotReplaced();
    void notARegularFileGivesDefaultsAndIsNotReplaced_data();
    void notARegularFileGivesDefaultsAndIsNotReplaced();
    void quoteServiceUrlTakesOnlyWebAddresses_data();
    void quoteServiceUrlTakesOnlyWebAddresses();
    void weatherLocationIsStoredTrimmedAndSignalledByAll();

private:
    static QString settingsPath();
};

QString TestStoredPreferences::settingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Ringloft/Ringloft.conf");
}

void TestStoredPreferences::init()
{
    QDir(QFileInfo(settingsPath()).absolutePath()).removeRecursively();
}

void TestStoredPreferences::defaultsOnAnEmptyStore()
{
    StoredPreferences preferences;
    QVERIFY(preferences.useChromeAsDefaultBrowser());
    QVERIFY(preferences.copyNumberURLToClipBoard());
    QVERIFY(!preferences.fixedQuoteOnStartup());
    QVERIFY(preferences.updateWeatherInfoEveryHour());
    QVERIFY(preferences.quickActionIsSetForPhoneCalls());
    QVERIFY(preferences.quickActionIsSetForText());
    QVERIFY(preferences.quickActionIsSetForEmails());
    QVERIFY(!preferences.quickActionIsSetForFacetimeCalls());
    QVERIFY(!preferences.quickActionIsSetForFacetimeAudioCalls());
    QVERIFY(!preferences.quickActionIsSetForSkype());
    QVERIFY(!QFile::exists(settingsPath()));
}

void TestStoredPreferences::writeThroughOneHolderIsSeenAndSignalledByAll()
{
    StoredPreferences writer;
    StoredPreferences reader;
    QSignalSpy readerChanged(&reader, &StoredPreferences::useChromeAsDefaultBrowserChanged);
    QSignalSpy writerChanged(&writer, &StoredPreferences::useChromeAsDefaultBrowserChanged);
    QSignalSpy otherChanged(&reader, &StoredPreferences::fixedQuoteOnStartupChanged);

    writer.setUseChromeAsDefaultBrowser(false);
    QVERIFY(!reader.useChromeAsDefaultBrowser());
    QCOMPARE(readerChanged.size(), 1);
    QCOMPARE(writerChanged.size(), 1);
    QCOMPARE(otherChanged.size(), 0);

    // Writing the value it already has changes nothing and says nothing.
    writer.setUseChromeAsDefaultBrowser(false);
    QCOMPARE(readerChanged.size(), 1);

    // Every flag goes through the same table.
    for (int i = 0; i < StoredPreferences::flagCount; ++i) {
        const Flag flag = Flag(i);
        writer.setValue(flag, !StoredPreferences::defaultValue(flag));
        QCOMPARE(reader.value(flag), !StoredPreferences::defaultValue(flag));
        QCOMPARE(reader.property(qPrintable(StoredPreferences::key(flag))).toBool(),
                 !StoredPreferences::defaultValue(flag));
    }
}

void TestStoredPreferences::writeReachesTheFile()
{
    StoredPreferences().setQuickActionIsSetForFacetimeCalls(true);
    QFile file(settingsPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("quickActionIsSetForFacetimeCalls=true"));
}

void TestStoredPreferences::valuesEditedIntoNonsenseGiveTheDefault()
{
    QVERIFY(RingloftTest::writeFile(settingsPath(),
                                    "[General]\nuseChromeAsDefaultBrowser=perhaps\n"
                                    "fixedQuoteOnStartup=1\n"));
    StoredPreferences preferences;
    QVERIFY(preferences.useChromeAsDefaultBrowser());
    QVERIFY(preferences.fixedQuoteOnStartup());
}

void TestStoredPreferences::garbledFileGivesDefaultsAndIsKept()
{
    const QByteArray garbage("\x00\xff\xfe[General\n=\n\x01\x02useChromeAsDefaultBrowser", 40);
    QVERIFY(RingloftTest::writeFile(settingsPath(), garbage));
    StoredPreferences preferences;
    for (int i = 0; i < StoredPreferences::flagCount; ++i)
        QCOMPARE(preferences.value(Flag(i)), StoredPreferences::defaultValue(Flag(i)));
    QFile file(settingsPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), garbage);
}

void TestStoredPreferences::unreadableFileGivesDefaultsAndIsNotReplaced()
{
    // A folder where the file should be cannot be read, even by root.
    QVERIFY(QDir().mkpath(settingsPath()));
    QVERIFY(RingloftTest::writeFile(settingsPath() + QStringLiteral("/keep"), "x"));
    StoredPreferences preferences;
    QVERIFY(preferences.useChromeAsDefaultBrowser());
    preferences.setUseChromeAsDefaultBrowser(false);
    QVERIFY(preferences.useChromeAsDefaultBrowser());
    QVERIFY(QFile::exists(settingsPath() + QStringLiteral("/keep")));
}

// Reading a FIFO would wait for a writer that never comes; it stays as it is.
void TestStoredPreferences::notARegularFileGivesDefaultsAndIsNotReplaced_data()
{
    QTest::addColumn<bool>("throughLink");
    QTest::newRow("FIFO") << false;
    QTest::newRow("link to a FIFO") << true;
}

void TestStoredPreferences::notARegularFileGivesDefaultsAndIsNotReplaced()
{
    QFETCH(bool, throughLink);
    QVERIFY(QDir().mkpath(QFileInfo(settingsPath()).absolutePath()));
    const QString fifo = throughLink ? settingsPath() + QStringLiteral(".fifo") : settingsPath();
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    if (throughLink)
        QVERIFY(QFile::link(fifo, settingsPath()));

    StoredPreferences preferences;
    for (int i = 0; i < StoredPreferences::flagCount; ++i)
        QCOMPARE(preferences.value(Flag(i)), StoredPreferences::defaultValue(Flag(i)));
    QVERIFY(preferences.contactFolders().isEmpty());
    QVERIFY(preferences.browserExecutable().isEmpty());
    QVERIFY(preferences.quoteServiceUrl().isEmpty());
    QSignalSpy changed(&preferences, &StoredPreferences::useChromeAsDefaultBrowserChanged);
    preferences.setUseChromeAsDefaultBrowser(false);
    QVERIFY(preferences.useChromeAsDefaultBrowser());
    QCOMPARE(changed.size(), 0);
    struct stat info
    {
    };
    QCOMPARE(::lstat(QFile::encodeName(fifo).constData(), &info), 0);
    QVERIFY(S_ISFIFO(info.st_mode));
    QCOMPARE(QFileInfo(settingsPath()).isSymLink(), throughLink);
}

void TestStoredPreferences::quoteServiceUrlTakesOnlyWebAddresses_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QUrl>("url");

    // QSettings notices a file rewritten by hand from its size and time, so
    // rows written within one second need texts of different lengths.
    QTest::newRow("unset") << QByteArray() << QUrl();
    QTest::newRow("https") << QByteArray("https://quotes.example.org")
                           << QUrl(QStringLiteral("https://quotes.example.org"));
    QTest::newRow("loopback") << QByteArray("http://127.0.0.1:9")
                              << QUrl(QStringLiteral("http://127.0.0.1:9"));
    QTest::newRow("file") << QByteArray("file:///etc/hostname") << QUrl();
    QTest::newRow("no host") << QByteArray("https://") << QUrl();
    QTest::newRow("not a url") << QByteArray("quotes please") << QUrl();
}

void TestStoredPreferences::quoteServiceUrlTakesOnlyWebAddresses()
{
    QFETCH(QByteArray, stored);
    QFETCH(QUrl, url);
    if (!stored.isEmpty())
        QVERIFY(
            RingloftTest::writeFile(settingsPath(), "[General]\nquoteServiceUrl=" + stored + "\n"));
    QCOMPARE(StoredPreferences().quoteServiceUrl(), url);
}

void TestStoredPreferences::weatherLocationIsStoredTrimmedAndSignalledByAll()
{
    StoredPreferences writer;
    StoredPreferences reader;
    QCOMPARE(reader.weatherLocation(), QString());
    QSignalSpy changed(&reader, &StoredPreferences::weatherLocationChanged);

    writer.setWeatherLocation(QStringLiteral("  Madrid "));
    QCOMPARE(reader.weatherLocation(), QStringLiteral("Madrid"));
    QCOMPARE(changed.size(), 1);
    QSettings file(settingsPath(), QSettings::NativeFormat);
    QCOMPARE(file.value(QStringLiteral("weatherLocation")).toString(), QStringLiteral("Madrid"));

    writer.setWeatherLocation(QStringLiteral("Madrid"));
    QCOMPARE(changed.size(), 1);

    // Emptied, the key goes: nothing is chosen.
    writer.setWeatherLocation(QStringLiteral(" "));
    QCOMPARE(changed.size(), 2);
    file.sync();
    QVERIFY(!file.contains(QStringLiteral("weatherLocation")));
}

RINGLOFT_TEST_MAIN(TestStoredPreferences)
#include "tst_storedpreferences.moc"
