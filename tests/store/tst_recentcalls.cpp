// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The recent-calls history against a real database file.
#include "DiagnosticsCapture.h"
#include "StoreFixture.h"
#include "TestMain.h"
#include "store/CoreDataManager.h"
#include "store/RecentCallsDataService.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

QStringList destinations(const QList<RecentCallEntity *> &entries)
{
    QStringList values;
    for (const RecentCallEntity *entry : entries)
        values.append(entry->destinationValue());
    return values;
}

} // namespace

class TestRecentCalls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_store.useFreshDatabase(); }
    void cleanup() { m_store.close(); }

    void anEmptyStoreGivesAnEmptyHistory()
    {
        RecentCallsDataService recents;
        QVERIFY(recents.savedRecents().isEmpty());
    }

    void newestFirst()
    {
        {
            RecentCallsDataService recents;
            // Within the same millisecond or not, the later call comes first.
            for (const char *number : { "1", "2", "3" })
                recents.addRecentCall(QString::fromLatin1(number), CallTypes::telephone, QString(),
                                      QString());
            recents.fetchRecentCalls();
            QCOMPARE(
                destinations(recents.savedRecents()),
                (QStringList { QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1") }));
        }
        // Dates decide, not the order the records were written in.
        ManagedObjectContext &context = CoreDataManager::shared().viewContext();
        const QDateTime now = QDateTime::currentDateTime();
        for (const auto &[value, daysAgo] : { std::pair { "two days", 2 }, std::pair { "today", 0 },
                                              std::pair { "last week", 7 } }) {
            auto *entry = context.insertNew<RecentCallEntity>();
            entry->setDestinationValue(QString::fromLatin1(value));
            entry->setDate(now.addDays(-daysAgo).addSecs(3600));
        }
        QVERIFY(CoreDataManager::shared().save());
        m_store.reopen();
        RecentCallsDataService reopened;
        QCOMPARE(destinations(reopened.savedRecents()),
                 (QStringList { QStringLiteral("today"), QStringLiteral("3"), QStringLiteral("2"),
                                QStringLiteral("1"), QStringLiteral("two days"),
                                QStringLiteral("last week") }));
    }

    void anEntryKeepsWhatWasCalled_data()
    {
        QTest::addColumn<CallTypes>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("contactID");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("url");
        const QString zoom = QStringLiteral("https://us02web.zoom.us/j/8123456789?pwd=abc");
        const QString meet = QStringLiteral("https://meet.google.com/abc-defg-hij");
        QTest::newRow("telephone kept verbatim")
            << CallTypes(CallTypes::telephone) << QStringLiteral("555-123 45.67")
            << QStringLiteral("card-7") << QStringLiteral("mobile")
            << QStringLiteral("tel://555-123 45.67");
        QTest::newRow("telephone, no contact")
            << CallTypes(CallTypes::telephone) << QStringLiteral("+34 600 111 222") << QString()
            << QString() << QStringLiteral("tel://+34 600 111 222");
        QTest::newRow("messages") << CallTypes(CallTypes::messages) << QStringLiteral("600111222")
                                  << QStringLiteral("card-1") << QStringLiteral("home")
                                  << QStringLiteral("sms:600111222");
        QTest::newRow("mail") << CallTypes(CallTypes::mail) << QStringLiteral("ana@example.org")
                              << QStringLiteral("card-2") << QStringLiteral("work")
                              << QStringLiteral("mailto:ana@example.org");
        QTest::newRow("facetime") << CallTypes(CallTypes::facetime)
                                  << QStringLiteral("ana@example.org") << QString() << QString()
                                  << QStringLiteral("facetime://ana@example.org");
        QTest::newRow("facetime audio")
            << CallTypes(CallTypes::facetimeaudio) << QStringLiteral("600111222") << QString()
            << QString() << QStringLiteral("facetime-audio://600111222");
        QTest::newRow("zoom link is its own url")
            << CallTypes(CallTypes::zoom) << zoom << QString() << QString() << zoom;
        QTest::newRow("google meet")
            << CallTypes(CallTypes::googleMeet) << meet << QString() << QString() << meet;
        QTest::newRow("new meeting")
            << CallTypes(CallTypes::googleMeetNew) << meet << QString() << QString() << meet;
        QTest::newRow("skype") << CallTypes(CallTypes::skype) << QStringLiteral("live:ana")
                               << QString() << QString() << QStringLiteral("live:ana");
        QTest::newRow("not recognized")
            << CallTypes(CallTypes::notRecognized) << QStringLiteral("https://example.org/room")
            << QString() << QString() << QStringLiteral("https://example.org/room");
    }
    void anEntryKeepsWhatWasCalled()
    {
        QFETCH(CallTypes, kind);
        QFETCH(QString, value);
        QFETCH(QString, contactID);
        QFETCH(QString, tag);
        QFETCH(QString, url);
        const QDateTime before = QDateTime::currentDateTime();
        {
            RecentCallsDataService recents;
            recents.addRecentCall(value, kind, contactID, tag);
        }
        m_store.reopen();
        RecentCallsDataService recents;
        QCOMPARE(recents.savedRecents().size(), 1);
        const RecentCallEntity *entry = recents.savedRecents().first();
        QCOMPARE(entry->destinationValue(), value);
        QCOMPARE(entry->url(), url);
        QCOMPARE(entry->callType(), kind.rawValue());
        QCOMPARE(CallTypes::fromRawValue(entry->callType()), std::optional(kind));
        // Texts, empty when there was no contact, never absent.
        QCOMPARE(entry->contactID(), contactID.isNull() ? QStringLiteral("") : contactID);
        QVERIFY(!entry->contactID().isNull());
        QCOMPARE(entry->destinationTag(), tag.isNull() ? QStringLiteral("") : tag);
        QVERIFY(!entry->destinationTag().isNull());
        QCOMPARE(entry->telcoID(), QStringLiteral(""));
        QVERIFY(!entry->telcoID().isNull());
        QVERIFY(entry->date() >= before.addMSecs(-1));
        QVERIFY(entry->date() <= QDateTime::currentDateTime());
    }

    // A link's user information opened the call and is never kept; other
    // values with an at sign keep it.
    void anEntryKeepsNoPassword_data()
    {
        QTest::addColumn<CallTypes>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("kept");
        QTest::newRow("zoom with user and password")
            << CallTypes(CallTypes::zoom) << QStringLiteral("https://user:secret@zoom.us/j/123456")
            << QStringLiteral("https://zoom.us/j/123456");
        QTest::newRow("user only, with a port")
            << CallTypes(CallTypes::jitsi) << QStringLiteral("https://ana@meet.jit.si:443/Team")
            << QStringLiteral("https://meet.jit.si:443/Team");
        QTest::newRow("at sign in the path stays")
            << CallTypes(CallTypes::notRecognized) << QStringLiteral("https://example.org/@ana")
            << QStringLiteral("https://example.org/@ana");
        QTest::newRow("facetime address stays")
            << CallTypes(CallTypes::facetime) << QStringLiteral("ana@example.org")
            << QStringLiteral("ana@example.org");
    }
    void anEntryKeepsNoPassword()
    {
        QFETCH(CallTypes, kind);
        QFETCH(QString, value);
        QFETCH(QString, kept);
        {
            RecentCallsDataService recents;
            recents.addRecentCall(value, kind, QString(), QString());
        }
        m_store.reopen();
        RecentCallsDataService recents;
        QCOMPARE(recents.savedRecents().size(), 1);
        QCOMPARE(recents.savedRecents().first()->destinationValue(), kept);
        QVERIFY(!recents.savedRecents().first()->url().contains(QLatin1String("secret")));
        QVERIFY(recents.savedRecents().first()->url().endsWith(kept));
    }

    void theHistoryChangesOnlyWhenFetched()
    {
        RecentCallsDataService recents;
        QSignalSpy changed(&recents, &RecentCallsDataService::savedRecentsChanged);
        recents.addRecentCall(QStringLiteral("600"), CallTypes::telephone, QString(), QString());
        QVERIFY(recents.savedRecents().isEmpty());
        QCOMPARE(changed.count(), 0);
        recents.fetchRecentCalls();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(destinations(recents.savedRecents()), QStringList { QStringLiteral("600") });

        // A reset changes the list once it is committed.
        recents.deleteAllRecentCalls();
        QVERIFY(changed.wait());
        QCOMPARE(changed.count(), 2);
        QVERIFY(recents.savedRecents().isEmpty());
        QCOMPARE(RawDatabase(m_store.path()).integer("SELECT count(*) FROM RecentCallEntity"), 0);
    }

    void deletingEverything()
    {
        RecentCallsDataService recents;
        for (int i = 0; i < 20; ++i)
            recents.addRecentCall(QString::number(i), CallTypes::telephone, QString(), QString());
        recents.fetchRecentCalls();
        // Entries recorded after the last fetch are not part of "everything".
        recents.addRecentCall(QStringLiteral("late"), CallTypes::telephone, QString(), QString());
        DiagnosticsCapture capture;
        QSignalSpy changed(&recents, &RecentCallsDataService::savedRecentsChanged);
        recents.deleteAllRecentCalls();
        QVERIFY(changed.wait());
        QVERIFY(capture.lines().isEmpty());
        QVERIFY(!CoreDataManager::shared().viewContext().hasChanges());
        QCOMPARE(destinations(recents.savedRecents()), QStringList { QStringLiteral("late") });
        m_store.reopen();
        RecentCallsDataService reopened;
        QCOMPARE(destinations(reopened.savedRecents()), QStringList { QStringLiteral("late") });
        QCOMPARE(RawDatabase(m_store.path()).column("PRAGMA integrity_check"),
                 QStringList { QStringLiteral("ok") });

        // The last entry goes too, off the main thread; then the history is
        // empty: nothing to write, nothing said.
        RecentCallsDataService empty;
        QSignalSpy emptied(&empty, &RecentCallsDataService::savedRecentsChanged);
        empty.deleteAllRecentCalls();
        QVERIFY(emptied.wait());
        QVERIFY(empty.savedRecents().isEmpty());
        reopened.deleteAllRecentCalls();
        const QByteArray walBefore = [&] {
            QFile wal(m_store.path() + u"-wal");
            return wal.open(QIODevice::ReadOnly) ? wal.readAll() : QByteArray();
        }();
        // Already deleted: a second run over the same stale list does nothing.
        reopened.deleteAllRecentCalls();
        QFile wal(m_store.path() + u"-wal");
        QVERIFY(wal.open(QIODevice::ReadOnly));
        QCOMPARE(wal.readAll(), walBefore);
        QVERIFY(capture.lines().isEmpty());
    }

    void publishedThroughProperties()
    {
        RecentCallsDataService recents;
        recents.addRecentCall(QStringLiteral("600"), CallTypes::telephone, QString(), QString());
        QSignalSpy changed(&recents, SIGNAL(savedRecentsChanged()));
        recents.fetchRecentCalls();
        QCOMPARE(changed.count(), 1);
        const QMetaProperty list
            = recents.metaObject()->property(recents.metaObject()->indexOfProperty("savedRecents"));
        QVERIFY(list.hasNotifySignal());
        QCOMPARE(list.notifySignal().name(), QByteArray("savedRecentsChanged"));
        const auto entries = list.read(&recents).value<QList<RecentCallEntity *>>();
        QCOMPARE(entries, recents.savedRecents());

        // Each attribute and its wrapped form tell of a change.
        RecentCallEntity *entry = entries.first();
        QCOMPARE(entry->property("wrappedURL").toString(), QStringLiteral("tel://600"));
        QSignalSpy urlChanged(entry, SIGNAL(urlChanged()));
        QVERIFY(entry->setProperty("url", QStringLiteral("tel://601")));
        QCOMPARE(urlChanged.count(), 1);
        QCOMPARE(entry->property("wrappedURL").toString(), QStringLiteral("tel://601"));
        const QMetaObject *meta = entry->metaObject();
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
            QVERIFY2(meta->property(i).hasNotifySignal(), meta->property(i).name());
    }

    void aFailedFetchKeepsTheList()
    {
        RecentCallsDataService recents;
        recents.addRecentCall(QStringLiteral("600"), CallTypes::telephone, QString(), QString());
        recents.fetchRecentCalls();
        const QList<RecentCallEntity *> listed = recents.savedRecents();
        RawDatabase(m_store.path()).column("DROP TABLE RecentCallEntity");

        QSignalSpy changed(&recents, &RecentCallsDataService::savedRecentsChanged);
        DiagnosticsCapture capture;
        recents.fetchRecentCalls();
        QCOMPARE(
            capture.lines(),
            (QStringList {
                QStringLiteral("Couldnt fetch the enities for RecentCallEntity no such table: "
                               "RecentCallEntity"),
                QStringLiteral("- Couldn't fetch recent calls:no such table: RecentCallEntity") }));
        QCOMPARE(recents.savedRecents(), listed);
        QCOMPARE(changed.count(), 0);
    }

    // 200,000 calls: the deletion waits on its own thread (here behind a
    // write lock another connection holds) while the main thread goes on
    // serving, and the list changes once, when it is committed.
    void aResetOfALongHistoryLeavesTheMainThreadFree()
    {
        QVERIFY(CoreDataManager::shared().isPersistent());
        constexpr int count = 200'000;
        {
            RawDatabase raw(m_store.path());
            QCOMPARE(raw.column("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                "WHERE i < 200000) INSERT INTO RecentCallEntity (callType, date, "
                                "destinationValue, url, contactID, destinationTag, telcoID) "
                                "SELECT 'telephone', i * 60000, i, 'tel://' || i, '', '', '' "
                                "FROM n"),
                     QStringList());
        }
        RecentCallsDataService recents;
        QCOMPARE(recents.savedRecents().size(), count);
        RecentCallEntity *oldest = recents.savedRecents().last();

        RawDatabase lock(m_store.path());
        QCOMPARE(lock.column("BEGIN IMMEDIATE"), QStringList());
        QSignalSpy changed(&recents, &RecentCallsDataService::savedRecentsChanged);
        DiagnosticsCapture capture;
        recents.deleteAllRecentCalls();
        // Back at once, and the event loop runs while the deletion waits.
        QCOMPARE(recents.savedRecents().size(), count);
        QCOMPARE(oldest->destinationValue(), QStringLiteral("1"));
        bool served = false;
        QTimer::singleShot(0, [&served] { served = true; });
        QTRY_VERIFY(served);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(lock.integer("SELECT count(*) FROM RecentCallEntity"), qint64(count));

        QCOMPARE(lock.column("COMMIT"), QStringList());
        QVERIFY(changed.wait(30'000));
        QCOMPARE(changed.count(), 1);
        QVERIFY(recents.savedRecents().isEmpty());
        QVERIFY(capture.lines().isEmpty());
        // The live objects went with their records.
        QVERIFY(!oldest->managedObjectContext());
        QVERIFY(oldest->destinationValue().isNull());
        QCOMPARE(lock.integer("SELECT count(*) FROM RecentCallEntity"), 0);
        // A call recorded now is stored and listed as usual.
        recents.addRecentCall(QStringLiteral("600"), CallTypes::telephone, QString(), QString());
        recents.fetchRecentCalls();
        QCOMPARE(destinations(recents.savedRecents()), QStringList { QStringLiteral("600") });
    }

    void aFailedResetKeepsTheHistory()
    {
        RecentCallsDataService recents;
        recents.addRecentCall(QStringLiteral("600"), CallTypes::telephone, QString(), QString());
        recents.fetchRecentCalls();
        const QList<RecentCallEntity *> listed = recents.savedRecents();
        // The table is gone under the running application.
        RawDatabase(m_store.path()).column("DROP TABLE RecentCallEntity");
        QSignalSpy changed(&recents, &RecentCallsDataService::savedRecentsChanged);
        DiagnosticsCapture capture;
        recents.deleteAllRecentCalls();
        QTRY_COMPARE(capture.lines(),
                     QStringList { QStringLiteral(
                         "Error saving to Core Data no such table: RecentCallEntity") });
        QCOMPARE(recents.savedRecents(), listed);
        QCOMPARE(changed.count(), 0);
    }

private:
    StoreFixture m_store;
};

RINGLOFT_TEST_MAIN(TestRecentCalls)
#include "tst_recentcalls.moc"
