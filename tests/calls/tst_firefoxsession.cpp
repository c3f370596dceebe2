// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Firefox's session store, from generated mozLz4 files.
#include "TestMain.h"
#include "calls/FirefoxSessionScanSource.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>

#include <lz4.h>

namespace {

// Writes small Firefox profile folders below the test's home, then checks which session file
// FirefoxSessionScanSource picks and which windows readScanAnswer() gets from its scan. mozLz4()
// packs JSON the way the source expects it: eight bytes of magic, the uncompressed length as four
// little-endian bytes, then one LZ4 block. A document of 300 bytes thus has the length bytes 2C 01
// 00 00. The damaged files are made by altering such a good file at these offsets.
QByteArray mozLz4(const QByteArray &json)
{
    // The bound is the worst case for this input size, so the compressor cannot run out of room.
    // The unused, uninitialized rest is cut off below.
    QByteArray compressed(LZ4_compressBound(int(json.size())), Qt::Uninitialized);
    const int size = LZ4_compress_default(json.constData(), compressed.data(), int(json.size()),
                                          int(compressed.size()));
    compressed.truncate(size);
    char length[4];
    qToLittleEndian<quint32>(quint32(json.size()), length);
    // The explicit 8 keeps the zero byte that ends the magic. Without it the array would stop
    // after seven characters and the length would sit one byte too early.
    return QByteArray("mozLz40\0", 8) + QByteArray(length, 4) + compressed;
}

QJsonObject entry(const char *title, const char *url)
{
    return { { QStringLiteral("title"), QString::fromUtf8(title) },
             { QStringLiteral("url"), QString::fromUtf8(url) } };
}

// Two windows; tabs with history, one gone back, one without a title, one
// with no entries at all; and a closed window that must not count.
QByteArray sessionDocument()
{
    // The index counts from 1. The first tab's 2 picks its second entry, the meeting, and the
    // second tab's 1 picks "Earlier" although "Later" follows it.
    const QJsonArray firstTabs {
        QJsonObject {
            { QStringLiteral("entries"),
              QJsonArray { entry("Start", "https://start.example/"),
                           entry("Meet - ~new", "https://meet.google.com/abc-defg-hij") } },
            { QStringLiteral("index"), 2 } },
        QJsonObject { { QStringLiteral("entries"),
                        QJsonArray { entry("Earlier", "https://a.example/1"),
                                     entry("Later", "https://a.example/2") } },
                      { QStringLiteral("index"), 1 } },
        QJsonObject { { QStringLiteral("entries"), QJsonArray {} } },
    };
    // This tab has neither index nor title; its single entry still counts, with an empty title.
    // The same list also serves as the closed window, which would show up as a third window if it
    // were read.
    const QJsonArray secondTabs {
        QJsonObject { { QStringLiteral("entries"),
                        QJsonArray { QJsonObject {
                            { QStringLiteral("url"), QStringLiteral("https://b.example/") } } } } },
    };
    const QJsonObject session {
        { QStringLiteral("version"), QJsonArray { QStringLiteral("sessionrestore"), 1 } },
        { QStringLiteral("windows"),
          QJsonArray { QJsonObject { { QStringLiteral("tabs"), firstTabs } },
                       QJsonObject { { QStringLiteral("tabs"), secondTabs } } } },
        { QStringLiteral("_closedWindows"),
          QJsonArray { QJsonObject { { QStringLiteral("tabs"), secondTabs } } } },
    };
    return QJsonDocument(session).toJson(QJsonDocument::Compact);
}

// The session holds no window ids, so the numbers are positions starting at 1. The tab without
// entries is absent, which leaves two of the first window's three.
const QList<BrowserWindow> expectedWindows {
    { QStringLiteral("Window ID: 1"),
      { { QStringLiteral("Meet - ~new"), QStringLiteral("https://meet.google.com/abc-defg-hij") },
        { QStringLiteral("Earlier"), QStringLiteral("https://a.example/1") } } },
    { QStringLiteral("Window ID: 2"), { { QString(), QStringLiteral("https://b.example/") } } },
};

} // namespace

class TestFirefoxSession : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsWindowsAndCurrentEntries();
    void findsTheDefaultProfile_data();
    void findsTheDefaultProfile();
    void refusesDamagedFiles_data();
    void refusesDamagedFiles();
    void noProfileGivesNoWindows();

private:
    // Only joins the path and creates nothing, so a name can also stand for a folder that does not
    // exist.
    QString root(const QString &name) const { return RingloftTest::home() + u'/' + name; }
};

void TestFirefoxSession::readsWindowsAndCurrentEntries()
{
    const QString profiles = root(QStringLiteral("read"));
    QVERIFY(RingloftTest::writeFile(profiles + QStringLiteral("/profiles.ini"),
                                    "[Profile0]\nName=default\nIsRelative=1\nPath=abc.default\n"));
    QVERIFY(RingloftTest::writeFile(
        profiles + QStringLiteral("/abc.default/sessionstore-backups/recovery.jsonlz4"),
        mozLz4(sessionDocument())));
    // The first root does not exist, so the source has to go on to the second one.
    FirefoxSessionScanSource source({ root(QStringLiteral("missing")), profiles });
    QCOMPARE(readScanAnswer(source.scan()), expectedWindows);
}

void TestFirefoxSession::findsTheDefaultProfile_data()
{
    QTest::addColumn<QByteArray>("installs");
    QTest::addColumn<QByteArray>("profiles");
    QTest::addColumn<QString>("expected"); // relative to the root; empty for none

    // The unmarked profile comes first and the marked one second, so taking the first and taking
    // the marked one give different answers.
    const QByteArray two = "[Profile1]\nName=work\nIsRelative=1\nPath=work.p\n\n"
                           "[Profile0]\nName=default\nIsRelative=1\nPath=home.p\nDefault=1\n";
    // The install entry wins over the Default=1 that home.p carries in profiles.ini.
    QTest::newRow("installs.ini names it")
        << QByteArray("[4F96D1932A9F858E]\nDefault=work.p\nLocked=1\n") << two
        << QStringLiteral("work.p");
    QTest::newRow("install group of profiles.ini")
        << QByteArray() << QByteArray("[Install4F96D1932A9F858E]\nDefault=work.p\n\n" + two)
        << QStringLiteral("work.p");
    QTest::newRow("marked default") << QByteArray() << two << QStringLiteral("home.p");
    // A single profile needs no mark, and the General group must not be counted as a second one.
    QTest::newRow("the only one")
        << QByteArray()
        << QByteArray(
               "[General]\nStartWithLastProfile=1\n\n[Profile0]\nPath=only.p\nIsRelative=1\n")
        << QStringLiteral("only.p");
    // With two candidates and no mark the source must not guess, so the expected path is empty.
    QTest::newRow("several, none marked")
        << QByteArray()
        << QByteArray("[Profile0]\nPath=a.p\nIsRelative=1\n[Profile1]\nPath=b.p\nIsRelative=1\n")
        << QString();
}

void TestFirefoxSession::findsTheDefaultProfile()
{
    QFETCH(QByteArray, installs);
    QFETCH(QByteArray, profiles);
    QFETCH(QString, expected);
    // Each row gets a folder of its own, such as "profiles-marked-default". In a shared one, the
    // installs.ini of the first row would still be there to decide the later rows.
    const QString profilesRoot
        = root(QStringLiteral("profiles-")
               + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'));
    if (!installs.isEmpty())
        QVERIFY(RingloftTest::writeFile(profilesRoot + QStringLiteral("/installs.ini"), installs));
    QVERIFY(RingloftTest::writeFile(profilesRoot + QStringLiteral("/profiles.ini"), profiles));
    const QString file = FirefoxSessionScanSource({ profilesRoot }).sessionFile();
    // No session file is written in this test, so sessionFile() has to name the path without the
    // file being there.
    QCOMPARE(file,
             expected.isEmpty() ? QString()
                                : profilesRoot + u'/' + expected
                     + QStringLiteral("/sessionstore-backups/recovery.jsonlz4"));
}

void TestFirefoxSession::refusesDamagedFiles_data()
{
    QTest::addColumn<QByteArray>("contents");
    const QByteArray good = mozLz4(sessionDocument());

    // The header still promises the full length, but the compressed block breaks off early.
    QTest::newRow("truncated") << good.left(good.size() / 2);
    QTest::newRow("header only") << good.left(12);
    // Ten bytes hold the magic and only half of the length.
    QTest::newRow("short header") << good.left(10);
    QTest::newRow("wrong magic") << QByteArray("mozLz41\0", 8) + good.mid(8);
    QByteArray oversized = good;
    // Offset 8 is the length field, just behind the magic. Calling data() detaches the copy, so
    // the good array keeps its own length.
    qToLittleEndian<quint32>(quint32(FirefoxSession::maximumDecodedSize + 1), oversized.data() + 8);
    QTest::newRow("claims too much") << oversized;
    QByteArray understated = good;
    // The block decodes to one byte more than the header claims.
    qToLittleEndian<quint32>(quint32(sessionDocument().size() - 1), understated.data() + 8);
    QTest::newRow("claims too little") << understated;
    // This row and the next decompress properly, so they have to be refused by the JSON steps:
    // first for broken syntax, then for an object where the list of windows belongs.
    QTest::newRow("not JSON") << mozLz4("{\"windows\": [");
    QTest::newRow("windows not a list") << mozLz4("{\"windows\": {\"tabs\": []}}");
    // The padding alone is as long as the limit, so the good data in front of it puts the file
    // over.
    QTest::newRow("file too large") << good + QByteArray(FirefoxSession::maximumFileSize, '\0');
}

void TestFirefoxSession::refusesDamagedFiles()
{
    QFETCH(QByteArray, contents);
    const QString profiles = root(QStringLiteral("damaged"));
    // The profile has to be found properly, so that the empty result comes from the contents and
    // not from a missing file.
    QVERIFY(RingloftTest::writeFile(profiles + QStringLiteral("/profiles.ini"),
                                    "[Profile0]\nIsRelative=1\nPath=p\nDefault=1\n"));
    QVERIFY(RingloftTest::writeFile(
        profiles + QStringLiteral("/p/sessionstore-backups/recovery.jsonlz4"), contents));
    QCOMPARE(readScanAnswer(FirefoxSessionScanSource({ profiles }).scan()), QList<BrowserWindow>());
}

void TestFirefoxSession::noProfileGivesNoWindows()
{
    // The real default folders of the test's empty home.
    FirefoxSessionScanSource source;
    QCOMPARE(source.sessionFile(), QString());
    QCOMPARE(readScanAnswer(source.scan()), QList<BrowserWindow>());
}

RINGLOFT_TEST_MAIN(TestFirefoxSession)
#include "tst_firefoxsession.moc"
