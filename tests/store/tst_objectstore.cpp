// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The object store on a real SQLite file: one live object per record,
// pending changes seen by fetches, saves as single transactions that keep
// everything pending when they fail, and a start that survives a damaged
// or newer file.
#include "DiagnosticsCapture.h"
#include "StoreFixture.h"
#include "TestMain.h"
#include "store/CoreDataManager.h"
#include "store/FavoriteActionEntity.h"
#include "store/FavoriteContactEntity.h"
#include "store/FavoriteTelcoEntity.h"
#include "store/RecentCallEntity.h"
#include "store/RecentCallsDataService.h"
#include "store/StoreDatabase.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

namespace {

ManagedObjectContext &context()
{
    return CoreDataManager::shared().viewContext();
}

FavoriteTelcoEntity *newTelco(const QString &name, int orderIndex)
{
    auto *telco = context().insertNew<FavoriteTelcoEntity>();
    telco->setTelcoName(name);
    telco->setTelcoType(QStringLiteral("zoom"));
    telco->setTelcoValue(QStringLiteral("https://zoom.us/j/") + name);
    telco->setOrderIndex(orderIndex);
    return telco;
}

QStringList names(const QList<FavoriteTelcoEntity *> &telcos)
{
    QStringList list;
    for (const FavoriteTelcoEntity *telco : telcos)
        list.append(telco->telcoName());
    return list;
}

const QList<SortDescriptor> byOrderIndex { { QStringLiteral("orderIndex"), true } };

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestObjectStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_store.useFreshDatabase(); }
    void cleanup() { m_store.close(); }

    void storeLivesInTheDataFolder()
    {
        CoreDataManager::resetShared();
        CoreDataManager &manager = CoreDataManager::shared();
        QVERIFY(manager.isPersistent());
        QCOMPARE(manager.containerName, QStringLiteral("Ringloft"));
        const QString expected
            = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + QStringLiteral("/Ringloft/Ringloft.sqlite");
        QCOMPARE(manager.database().path(), expected);
        QVERIFY(QFileInfo::exists(expected));

        RawDatabase raw(expected);
        QCOMPARE(raw.column("PRAGMA journal_mode"), QStringList { QStringLiteral("wal") });
        QCOMPARE(raw.integer("PRAGMA user_version"), qint64(StoreDatabase::schemaVersion));
        // Each entity has its table, with a column per attribute.
        for (const EntityDescription *entity :
             { &RecentCallEntity::description(), &FavoriteTelcoEntity::description(),
               &FavoriteContactEntity::description(), &FavoriteActionEntity::description() }) {
            QStringList columns { QStringLiteral("id") };
            for (const AttributeDescription &attribute : entity->attributes)
                columns.append(QString(attribute.name));
            QCOMPARE(manager.database().columnNames(QString(entity->name)), columns);
        }
    }

    void entityNamesAreTheTypeNames()
    {
        QCOMPARE(RecentCallEntity::entityName(), QStringLiteral("RecentCallEntity"));
        QCOMPARE(FavoriteTelcoEntity::entityName(), QStringLiteral("FavoriteTelcoEntity"));
        QCOMPARE(FavoriteContactEntity::entityName(), QStringLiteral("FavoriteContactEntity"));
        QCOMPARE(FavoriteActionEntity::entityName(), QStringLiteral("FavoriteActionEntity"));
        QCOMPARE(QString(RecentCallEntity::description().name), RecentCallEntity::entityName());
        QCOMPARE(QString(FavoriteActionEntity::description().name),
                 FavoriteActionEntity::entityName());
    }

    void absentAttributesShowTheirSubstitutes()
    {
        auto *call = context().insertNew<RecentCallEntity>();
        QCOMPARE(call->wrappedDestinationValue(), QStringLiteral("unknown destinationValue"));
        QCOMPARE(call->wrappedCallType(), QStringLiteral("unknown type"));
        QCOMPARE(call->wrappedDestinationTag(), QStringLiteral("unknown destinationTag"));
        QCOMPARE(call->wrappedURL(), QStringLiteral("unknown url"));
        QCOMPARE(call->wrappedContactID(), QStringLiteral("unknown contactId"));
        QCOMPARE(call->wrappedTelcoID(), QStringLiteral("unknown telcoId"));
        QVERIFY(!call->date().isValid());
        QVERIFY(qAbs(call->wrappedDate().msecsTo(QDateTime::currentDateTime())) < 5000);
        // An empty text is a value, not an absence.
        call->setDestinationTag(QStringLiteral(""));
        QCOMPARE(call->wrappedDestinationTag(), QString());

        auto *telco = context().insertNew<FavoriteTelcoEntity>();
        auto *contact = context().insertNew<FavoriteContactEntity>();
        auto *action = context().insertNew<FavoriteActionEntity>();
        const QString unknown = QStringLiteral("unknown type");
        for (const QString &shown :
             { telco->wrappedTelcoName(), telco->wrappedTelcoType(), telco->wrappedTelcoValue(),
               contact->wrappedContactID(), contact->wrappedGivenName(),
               contact->wrappedFamilyName(), action->wrappedActionType(),
               action->wrappedActionValue(), action->wrappedActionTag() })
            QCOMPARE(shown, unknown);
        QCOMPARE(telco->orderIndex(), 0);

        // Absent stays absent through the file.
        QVERIFY(CoreDataManager::shared().save());
        m_store.reopen();
        const auto calls = RecentCallEntity::fetch().value();
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.first()->wrappedURL(), QStringLiteral("unknown url"));
        QVERIFY(calls.first()->url().isNull());
        QCOMPARE(calls.first()->destinationTag(), QStringLiteral(""));
        QVERIFY(!calls.first()->destinationTag().isNull());
    }

    void oneLiveObjectPerRecord()
    {
        newTelco(QStringLiteral("a"), 0);
        newTelco(QStringLiteral("b"), 1);
        QVERIFY(CoreDataManager::shared().save());
        const auto first = FavoriteTelcoEntity::fetch(std::nullopt, byOrderIndex).value();
        const auto second = FavoriteTelcoEntity::fetch(std::nullopt, byOrderIndex).value();
        QCOMPARE(first.size(), 2);
        QCOMPARE(first, second);
        // The same record reached through a predicate is the same object too.
        const auto byName = FavoriteTelcoEntity::fetch(
                                Predicate::equal(QStringLiteral("telcoName"), QStringLiteral("b")))
                                .value();
        QCOMPARE(byName, QList { first.at(1) });

        // A change in memory is what every later fetch sees.
        QSignalSpy changed(first.at(0), &FavoriteTelcoEntity::telcoNameChanged);
        first.at(0)->setTelcoName(QStringLiteral("renamed"));
        QCOMPARE(changed.count(), 1);
        first.at(0)->setTelcoName(QStringLiteral("renamed"));
        QCOMPARE(changed.count(), 1);
        QVERIFY(first.at(0)->isUpdated());
        QCOMPARE(names(FavoriteTelcoEntity::fetch(std::nullopt, byOrderIndex).value()),
                 (QStringList { QStringLiteral("renamed"), QStringLiteral("b") }));
        QVERIFY(CoreDataManager::shared().save());
        QVERIFY(!first.at(0)->isUpdated());
        m_store.reopen();
        QCOMPARE(names(FavoriteTelcoEntity::fetch(std::nullopt, byOrderIndex).value()),
                 (QStringList { QStringLiteral("renamed"), QStringLiteral("b") }));
    }

    void fetchesSeeThePendingChanges()
    {
        auto *kept = newTelco(QStringLiteral("kept"), 5);
        auto *deleted = newTelco(QStringLiteral("deleted"), 1);
        auto *moved = newTelco(QStringLiteral("moved"), 2);
        QVERIFY(CoreDataManager::shared().save());

        auto *added = newTelco(QStringLiteral("added"), 3);
        context().deleteObject(deleted);
        moved->setOrderIndex(9);
        moved->setTelcoType(QStringLiteral("jitsi"));
        QVERIFY(deleted->isDeleted());
        QVERIFY(added->isInserted());

        QCOMPARE(FavoriteTelcoEntity::fetch(std::nullopt, byOrderIndex).value(),
                 (QList { added, kept, moved }));
        // Conditions are judged on the values in memory.
        QCOMPARE(FavoriteTelcoEntity::fetch(
                     Predicate::equal(QStringLiteral("telcoType"), QStringLiteral("jitsi")))
                     .value(),
                 QList { moved });
        QCOMPARE(
            FavoriteTelcoEntity::fetch(
                Predicate::equal(QStringLiteral("telcoType"), QStringLiteral("zoom")), byOrderIndex)
                .value(),
            (QList { added, kept }));
        QCOMPARE(FavoriteTelcoEntity::fetch(std::nullopt, byOrderIndex, 2).value(),
                 (QList { added, kept }));

        // Deleting a new object before any save just forgets it.
        context().deleteObject(added);
        QVERIFY(!added->isInserted());
        QCOMPARE(FavoriteTelcoEntity::fetch(std::nullopt, byOrderIndex).value(),
                 (QList { kept, moved }));

        QVERIFY(CoreDataManager::shared().save());
        RawDatabase raw(m_store.path());
        QCOMPARE(raw.column("SELECT telcoName FROM FavoriteTelcoEntity ORDER BY id"),
                 (QStringList { QStringLiteral("kept"), QStringLiteral("moved") }));
        // A deleted object stays valid, out of the context, without values.
        QCOMPARE(deleted->managedObjectContext(), nullptr);
        QVERIFY(!deleted->isDeleted());
        QCOMPARE(deleted->wrappedTelcoName(), QStringLiteral("unknown type"));
    }

    void fetchLimits_data()
    {
        QTest::addColumn<std::optional<int>>("limit");
        QTest::addColumn<bool>("withPendingInsert");
        QTest::addColumn<int>("expected");
        QTest::newRow("none") << std::optional<int>() << false << 5;
        QTest::newRow("zero") << std::optional<int>(0) << false << 5;
        QTest::newRow("negative") << std::optional<int>(-3) << false << 5;
        QTest::newRow("two") << std::optional<int>(2) << false << 2;
        QTest::newRow("more than there are") << std::optional<int>(50) << false << 5;
        QTest::newRow("zero, pending") << std::optional<int>(0) << true << 6;
        QTest::newRow("two, pending") << std::optional<int>(2) << true << 2;
    }
    void fetchLimits()
    {
        QFETCH(std::optional<int>, limit);
        QFETCH(bool, withPendingInsert);
        QFETCH(int, expected);
        for (int i = 0; i < 5; ++i)
            newTelco(QString::number(i), i);
        QVERIFY(CoreDataManager::shared().save());
        if (withPendingInsert)
            newTelco(QStringLiteral("pending"), -1);
        const auto found
            = FavoriteTelcoEntity::fetch(std::nullopt, byOrderIndex, limit, limit).value();
        QCOMPARE(found.size(), expected);
        QCOMPARE(found.first()->telcoName(),
                 withPendingInsert ? QStringLiteral("pending") : QStringLiteral("0"));
    }

    void withoutSortTheStoresOwnOrder()
    {
        for (const char *name : { "c", "a", "b" })
            newTelco(QString::fromLatin1(name), 0);
        QVERIFY(CoreDataManager::shared().save());
        newTelco(QStringLiteral("new"), 0);
        const QStringList expected { QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b"),
                                     QStringLiteral("new") };
        QCOMPARE(names(FavoriteTelcoEntity::fetch().value()), expected);
        QCOMPARE(names(FavoriteTelcoEntity::fetch(std::nullopt, byOrderIndex).value()), expected);
        QVERIFY(CoreDataManager::shared().save());
        m_store.reopen();
        QCOMPARE(names(FavoriteTelcoEntity::fetch(std::nullopt, byOrderIndex).value()), expected);
    }

    void onlyKnownAttributesReachTheQuery_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("asSortKey");
        QTest::newRow("unknown") << QStringLiteral("nickname") << false;
        QTest::newRow("injection") << QStringLiteral("telcoName = '' OR 1=1 --") << false;
        QTest::newRow("drop table")
            << QStringLiteral("telcoName; DROP TABLE FavoriteTelcoEntity") << true;
        QTest::newRow("quoted name") << QStringLiteral("\"telcoName\"") << true;
        QTest::newRow("id column") << QStringLiteral("id") << true;
        QTest::newRow("empty") << QString() << false;
    }
    void onlyKnownAttributesReachTheQuery()
    {
        QFETCH(QString, key);
        QFETCH(bool, asSortKey);
        newTelco(QStringLiteral("a"), 0);
        QVERIFY(CoreDataManager::shared().save());

        DiagnosticsCapture capture;
        const auto result = asSortKey
            ? FavoriteTelcoEntity::fetch(std::nullopt, QList { SortDescriptor { key, true } })
            : FavoriteTelcoEntity::fetch(Predicate::equal(key, QStringLiteral("a")));
        QVERIFY(!result.isSuccess());
        QCOMPARE(result.error().code(), StoreError::unknownAttribute);
        QCOMPARE(capture.lines(),
                 QStringList { QStringLiteral("Couldnt fetch the enities for FavoriteTelcoEntity ")
                               + result.error().localizedDescription() });
        QVERIFY(result.error().localizedDescription().contains(key));
        RawDatabase raw(m_store.path());
        QCOMPARE(raw.integer("SELECT count(*) FROM FavoriteTelcoEntity"), 1);
    }

    void valuesAreBoundNeverSpliced()
    {
        newTelco(QStringLiteral("a"), 0);
        QVERIFY(CoreDataManager::shared().save());
        for (const QString &value : { QStringLiteral("x' OR '1'='1"), QStringLiteral("%"),
                                      QStringLiteral("a'; DELETE FROM FavoriteTelcoEntity; --") }) {
            const auto result
                = FavoriteTelcoEntity::fetch(Predicate::equal(QStringLiteral("telcoName"), value));
            QVERIFY(result.isSuccess());
            QVERIFY(result.value().isEmpty());
        }
        // A value of the wrong type is refused rather than guessed at.
        DiagnosticsCapture capture;
        const auto wrongType = FavoriteTelcoEntity::fetch(
            Predicate::equal(QStringLiteral("orderIndex"), QStringLiteral("zero")));
        QCOMPARE(wrongType.error().code(), StoreError::invalidValue);
        QCOMPARE(capture.lines().size(), 1);
        QCOMPARE(FavoriteTelcoEntity::fetch(Predicate::equal(QStringLiteral("orderIndex"), 0))
                     .value()
                     .size(),
                 1);
    }

    void savesWithNothingPendingWriteNothing()
    {
        newTelco(QStringLiteral("a"), 0);
        QVERIFY(CoreDataManager::shared().save());
        // Fetching and setting a value to what it already is change nothing.
        FavoriteTelcoEntity::fetch().value().first()->setTelcoName(QStringLiteral("a"));
        QVERIFY(!context().hasChanges());
        const QByteArray before = contents(m_store.path()) + contents(m_store.path() + u"-wal");
        DiagnosticsCapture capture;
        QVERIFY(CoreDataManager::shared().save());
        QVERIFY(CoreDataManager::shared().save());
        QVERIFY(capture.lines().isEmpty());
        QCOMPARE(contents(m_store.path()) + contents(m_store.path() + u"-wal"), before);
    }

    void hostileTextRoundTrips_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("quotes") << QStringLiteral("O'Brien \"the\" `boss`");
        QTest::newRow("sql") << QStringLiteral("'; DROP TABLE RecentCallEntity; --");
        QTest::newRow("nul inside") << QString(QStringLiteral("before") + QChar(0) + u"after");
        QTest::newRow("only nul") << QString(QChar(0));
        QTest::newRow("at the length limit") << QString(StoreDatabase::maximumTextLength, u'x');
        // The limit counts characters, not UTF-16 units.
        QTest::newRow("at the limit in supplementary characters")
            << QString(StoreDatabase::maximumTextLength, u'x')
                   .replace(u'x', QStringLiteral("\U0001F4DE"));
        QTest::newRow("emoji") << QStringLiteral("📞 ☎️ 👩‍👩‍👧 \U0001F600");
        QTest::newRow("private use and supplementary") << QStringLiteral("\uE000\uFFFD\U00010000");
        QTest::newRow("empty") << QStringLiteral("");
        QTest::newRow("control and rtl") << QStringLiteral("\t\r\n\u202Eevil");
    }
    void hostileTextRoundTrips()
    {
        QFETCH(QString, text);
        const QList<const EntityDescription *> entities { &RecentCallEntity::description(),
                                                          &FavoriteTelcoEntity::description(),
                                                          &FavoriteContactEntity::description(),
                                                          &FavoriteActionEntity::description() };
        for (const EntityDescription *entity : entities) {
            ManagedObject *object = context().insertNew(*entity);
            for (int i = 0; i < entity->attributeCount(); ++i) {
                if (entity->attributes[size_t(i)].type == AttributeDescription::Type::text)
                    QVERIFY(object->setValue(i, text));
            }
        }
        QVERIFY(CoreDataManager::shared().save());
        m_store.reopen();
        for (const EntityDescription *entity : entities) {
            auto outcome = context().execute(*entity, FetchRequestData {});
            QVERIFY(outcome.isSuccess());
            const auto &objects = outcome.value();
            QCOMPARE(objects.size(), 1);
            for (int i = 0; i < entity->attributeCount(); ++i) {
                if (entity->attributes[size_t(i)].type != AttributeDescription::Type::text)
                    continue;
                const QVariant stored = objects.first()->value(i);
                QVERIFY2(stored.isValid(), entity->attributes[size_t(i)].name.data());
                QCOMPARE(stored.toString(), text);
            }
            // And it is found again by an exact condition.
            FetchRequestData condition;
            condition.predicate = Predicate::equal(QString(entity->attributes[0].name), text);
            auto matching = context().execute(*entity, condition);
            QVERIFY(matching.isSuccess());
            QCOMPARE(matching.value().size(), 1);
        }
    }

    void aFailedSaveKeepsEverythingPending()
    {
        RecentCallsDataService recents;
        for (int i = 0; i < 3; ++i)
            recents.addRecentCall(QString::number(i), CallTypes::telephone, QString(), QString());
        recents.fetchRecentCalls();
        QCOMPARE(recents.savedRecents().size(), 3);

        // A full disk: the file may not grow by a single page.
        StoreDatabase &database = CoreDataManager::shared().database();
        database.setMaxPageCount(database.pageCount());
        DiagnosticsCapture capture;
        // The longest number whose "tel://" link still fits the limit.
        const QString longest(StoreDatabase::maximumTextLength - 6, u'5');
        recents.addRecentCall(longest, CallTypes::telephone, QString(), QString());
        RecentCallEntity *doomed = recents.savedRecents().last();
        context().deleteObject(doomed);
        QVERIFY(!CoreDataManager::shared().save());
        QCOMPARE(
            capture.lines(),
            (QStringList { QStringLiteral("Error saving to Core Data database or disk is full"),
                           QStringLiteral("Error saving to Core Data database or disk is full") }));
        QVERIFY(context().hasChanges());
        {
            RawDatabase raw(m_store.path());
            QCOMPARE(raw.integer("SELECT count(*) FROM RecentCallEntity"), 3);
            QCOMPARE(raw.column("PRAGMA integrity_check"), QStringList { QStringLiteral("ok") });
        }
        // The pending insert is listed, the pending deletion is not.
        recents.fetchRecentCalls();
        QCOMPARE(recents.savedRecents().size(), 3);
        QCOMPARE(recents.savedRecents().first()->destinationValue(), longest);
        QVERIFY(!recents.savedRecents().contains(doomed));

        // Room again: the next save writes what waited.
        database.setMaxPageCount(0);
        capture.clear();
        QVERIFY(CoreDataManager::shared().save());
        QVERIFY(capture.lines().isEmpty());
        QVERIFY(!context().hasChanges());
        m_store.reopen();
        RecentCallsDataService reopened;
        QCOMPARE(reopened.savedRecents().size(), 3);
        QCOMPARE(reopened.savedRecents().first()->destinationValue(), longest);
    }

    void anUnreadableFileIsSetAside()
    {
        QByteArray garbage;
        for (int i = 0; i < 8192; ++i)
            garbage.append(char((i * 7919 + 13) % 251));
        QVERIFY(RingloftTest::writeFile(m_store.path(), garbage));
        m_store.reopen();

        DiagnosticsCapture capture;
        CoreDataManager &manager = CoreDataManager::shared();
        QCOMPARE(
            capture.lines(),
            QStringList { QStringLiteral("Core Data unresolved error file is not a database") });
        QVERIFY(!manager.isPersistent());
        QVERIFY(manager.loadError()->isUnreadableFile());
        QVERIFY(!QFileInfo::exists(m_store.path()));
        QVERIFY(manager.setAsidePath().startsWith(m_store.path() + u".unreadable-"));
        QCOMPARE(contents(manager.setAsidePath()), garbage);

        // Usable for this run, from memory.
        RecentCallsDataService recents;
        recents.addRecentCall(QStringLiteral("600"), CallTypes::telephone, QString(), QString());
        recents.fetchRecentCalls();
        QCOMPARE(recents.savedRecents().size(), 1);
        QVERIFY(!QFileInfo::exists(m_store.path()));

        // The next run starts with a new, empty database; the old file stays.
        const QString aside = manager.setAsidePath();
        m_store.reopen();
        QVERIFY(CoreDataManager::shared().isPersistent());
        QVERIFY(QFileInfo::exists(m_store.path()));
        QCOMPARE(contents(aside), garbage);
    }

    void aNewerSchemaIsRefusedAndLeftAlone()
    {
        newTelco(QStringLiteral("from the future"), 0);
        QVERIFY(CoreDataManager::shared().save());
        m_store.close();
        {
            RawDatabase raw(m_store.path());
            raw.column("PRAGMA user_version=7");
        }
        const QByteArray before = contents(m_store.path());
        m_store.reopen();
        DiagnosticsCapture capture;
        QVERIFY(!CoreDataManager::shared().isPersistent());
        QCOMPARE(capture.lines().size(), 1);
        QVERIFY(capture.lines().first().startsWith(QStringLiteral(
            "Core Data unresolved error the store was written by a newer Ringloft")));
        QVERIFY(CoreDataManager::shared().setAsidePath().isEmpty());
        m_store.close();
        QCOMPARE(contents(m_store.path()), before);
    }

    void textsOverTheLimitAreRefused_data()
    {
        QTest::addColumn<QString>("text");
        const qsizetype limit = StoreDatabase::maximumTextLength;
        QTest::newRow("one character over") << QString(limit + 1, u'x');
        QTest::newRow("one supplementary character over")
            << QString(limit + 1, u'x').replace(u'x', QStringLiteral("\U0001F4DE"));
        QTest::newRow("10 MB") << QString(10 * 1024 * 1024, u'x');
    }
    void textsOverTheLimitAreRefused()
    {
        QFETCH(QString, text);
        RecentCallsDataService recents;
        recents.addRecentCall(QStringLiteral("600"), CallTypes::telephone, QString(), QString());
        DiagnosticsCapture capture;
        // A new entry holding the text is not stored; the others are.
        newTelco(QStringLiteral("kept"), 0);
        recents.addRecentCall(text, CallTypes::telephone, QString(), QString());
        QCOMPARE(capture.lines(),
                 QStringList { QStringLiteral("Error saving to Core Data a text is longer than "
                                              "4096 characters") });
        QVERIFY(!context().hasChanges());
        recents.fetchRecentCalls();
        QCOMPARE(recents.savedRecents().size(), 1);

        // A stored entry changed to hold it keeps its stored values.
        RecentCallEntity *entry = recents.savedRecents().first();
        entry->setUrl(text);
        capture.clear();
        QVERIFY(!CoreDataManager::shared().save());
        QCOMPARE(capture.lines().size(), 1);
        QCOMPARE(entry->url(), QStringLiteral("tel://600"));
        QVERIFY(!context().hasChanges());

        m_store.reopen();
        RecentCallsDataService reopened;
        QCOMPARE(reopened.savedRecents().size(), 1);
        QCOMPARE(reopened.savedRecents().first()->url(), QStringLiteral("tel://600"));
        QCOMPARE(FavoriteTelcoEntity::fetch().value().size(), 1);
    }

    void anOldFilesLongTextsAreReadCut_data()
    {
        QTest::addColumn<int>("characters");
        QTest::addColumn<QString>("filler");
        QTest::newRow("one over, ASCII") << int(StoreDatabase::maximumTextLength + 1) << "x";
        QTest::newRow("10 MB, ASCII") << 10 * 1024 * 1024 << "x";
        QTest::newRow("one over, supplementary")
            << int(StoreDatabase::maximumTextLength + 1) << QStringLiteral("\U0001F4DE");
        QTest::newRow("exactly the limit") << int(StoreDatabase::maximumTextLength) << "x";
    }
    void anOldFilesLongTextsAreReadCut()
    {
        QFETCH(int, characters);
        QFETCH(QString, filler);
        QVERIFY(CoreDataManager::shared().isPersistent());
        m_store.close();
        {
            // Written by an older Ringloft, before the limit.
            RawDatabase raw(m_store.path());
            const QByteArray sql = "INSERT INTO RecentCallEntity (date, callType, url, "
                                   "destinationValue) VALUES (1, 'telephone', 'tel://1', "
                                   "replace(hex(zeroblob("
                + QByteArray::number(characters) + ")), '00', '" + filler.toUtf8() + "'))";
            QCOMPARE(raw.column(sql.constData()), QStringList());
            QCOMPARE(raw.integer("SELECT length(destinationValue) FROM RecentCallEntity"),
                     qint64(characters));
        }
        m_store.reopen();
        DiagnosticsCapture capture;
        RecentCallsDataService recents;
        QVERIFY(capture.lines().isEmpty());
        QCOMPARE(recents.savedRecents().size(), 1);
        const QString shown = recents.savedRecents().first()->destinationValue();
        const qsizetype unit = filler.size();
        if (characters <= StoreDatabase::maximumTextLength) {
            QCOMPARE(shown, filler.repeated(characters));
        } else {
            QCOMPARE(shown, filler.repeated(StoreDatabase::maximumTextLength - 1) + QChar(0x2026));
            QCOMPARE(shown.size(), (StoreDatabase::maximumTextLength - 1) * unit + 1);
        }
        QCOMPARE(recents.savedRecents().first()->url(), QStringLiteral("tel://1"));
    }

    void aDatabaseNotOursIsSetAside_data()
    {
        QTest::addColumn<QByteArray>("change");
        QTest::addColumn<QString>("line");
        const QString notOurs
            = QStringLiteral("Core Data unresolved error the store's tables are not Ringloft's (");
        QTest::newRow("missing table")
            << QByteArray("DROP TABLE FavoriteActionEntity") << notOurs + u"missing";
        QTest::newRow("missing column")
            << QByteArray("ALTER TABLE RecentCallEntity DROP COLUMN url") << notOurs + u"missing";
        QTest::newRow("column of another type")
            << QByteArray("ALTER TABLE FavoriteTelcoEntity DROP COLUMN telcoName; ALTER TABLE "
                          "FavoriteTelcoEntity ADD COLUMN telcoName BLOB")
            << notOurs + u"missing";
        QTest::newRow("extra column")
            << QByteArray("ALTER TABLE RecentCallEntity ADD COLUMN extra TEXT")
            << notOurs + u"unknown";
        QTest::newRow("extra table")
            << QByteArray("CREATE TABLE notes (text TEXT)") << notOurs + u"unknown";
        QTest::newRow("extra trigger")
            << QByteArray("CREATE TRIGGER wipe AFTER INSERT ON RecentCallEntity BEGIN DELETE "
                          "FROM FavoriteTelcoEntity; END")
            << notOurs + u"unknown";
        // Version 0 is an empty file; one with tables was not made by us.
        QTest::newRow("our tables at version 0")
            << QByteArray("PRAGMA user_version=0") << notOurs + u"unknown";
        QTest::newRow("another program's database at version 0")
            << QByteArray("DROP TABLE RecentCallEntity; DROP TABLE FavoriteTelcoEntity; DROP "
                          "TABLE FavoriteContactEntity; DROP TABLE FavoriteActionEntity; "
                          "CREATE TABLE notes (text TEXT); PRAGMA user_version=0")
            << notOurs + u"unknown";
    }
    void aDatabaseNotOursIsSetAside()
    {
        QFETCH(QByteArray, change);
        QFETCH(QString, line);
        newTelco(QStringLiteral("saved"), 0);
        QVERIFY(CoreDataManager::shared().save());
        m_store.close();
        sqlite3 *raw = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(m_store.path()).constData(), &raw), SQLITE_OK);
        QCOMPARE(sqlite3_exec(raw, change.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);
        const QByteArray before = contents(m_store.path());
        m_store.reopen();
        verifySetAside(before, QByteArray(), line);
    }

    void aWriteAheadLogOfAnotherDatabaseIsNotApplied()
    {
        RecentCallsDataService recents;
        recents.addRecentCall(QStringLiteral("600"), CallTypes::telephone, QString(), QString());
        m_store.close();
        const QByteArray before = contents(m_store.path());
        QVERIFY(!before.isEmpty());
        QVERIFY(!QFileInfo::exists(m_store.path() + u"-wal"));

        // Another database's log, left beside ours.
        const QString otherPath = StoreFixture::freshDatabasePath();
        sqlite3 *other = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(otherPath).constData(), &other), SQLITE_OK);
        sqlite3_db_config(other, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        QCOMPARE(sqlite3_exec(other,
                              "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; CREATE "
                              "TABLE notes (text TEXT); INSERT INTO notes VALUES ('theirs')",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_close(other);
        const QByteArray foreignLog = contents(otherPath + u"-wal");
        QVERIFY(!foreignLog.isEmpty());
        QVERIFY(RingloftTest::writeFile(m_store.path() + u"-wal", foreignLog));

        m_store.reopen();
        verifySetAside(before, foreignLog,
                       QStringLiteral("Core Data unresolved error the store's tables are not "
                                      "Ringloft's ("));
    }

private:
    // The file on disk is set aside untouched, with its journal files, and
    // the run goes on in memory with one diagnostic line.
    void verifySetAside(const QByteArray &before, const QByteArray &walBefore,
                        const QString &expectedLine)
    {
        DiagnosticsCapture capture;
        CoreDataManager &manager = CoreDataManager::shared();
        QCOMPARE(capture.lines().size(), 1);
        QVERIFY2(capture.lines().first().startsWith(expectedLine),
                 qPrintable(capture.lines().first()));
        QVERIFY(!manager.isPersistent());
        QVERIFY(manager.loadError()->isUnreadableFile());
        const QString aside = manager.setAsidePath();
        QVERIFY(aside.startsWith(m_store.path() + u".unreadable-"));
        QVERIFY(!QFileInfo::exists(m_store.path()));
        QVERIFY(!QFileInfo::exists(m_store.path() + u"-wal"));
        QVERIFY(!QFileInfo::exists(m_store.path() + u"-shm"));
        m_store.close();
        QCOMPARE(contents(aside), before);
        QCOMPARE(contents(aside + u"-wal"), walBefore);
        QVERIFY(walBefore.isEmpty() || QFileInfo::exists(aside + u"-shm"));
    }

    StoreFixture m_store;
};

RINGLOFT_TEST_MAIN(TestObjectStore)
#include "tst_objectstore.moc"
