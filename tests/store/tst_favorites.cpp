// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The favourites against a real database file: their order, the gaps a
// deletion leaves, reordering and removal by contact.
#include "DiagnosticsCapture.h"
#include "StoreFixture.h"
#include "TestMain.h"
#include "store/CoreDataManager.h"
#include "store/FavoritesDataService.h"

#include <QSignalSpy>
#include <QTest>

namespace {

QStringList telcoNames(const FavoritesDataService &favorites)
{
    QStringList names;
    for (const FavoriteTelcoEntity *telco : favorites.savedFavoriteTelcos())
        names.append(telco->telcoName() + u':' + QString::number(telco->orderIndex()));
    return names;
}

QStringList contactNames(const QList<FavoriteContactEntity *> &contacts)
{
    QStringList names;
    for (const FavoriteContactEntity *contact : contacts)
        names.append(contact->givenName() + u':' + QString::number(contact->orderIndex()));
    return names;
}

// Adds a telco the way the screens do: add, then reload.
void addTelco(FavoritesDataService &favorites, const char *name)
{
    favorites.addFavoriteTelco(QString::fromLatin1(name), QStringLiteral("zoom"),
                               QStringLiteral("https://zoom.us/j/") + QString::fromLatin1(name));
    favorites.fetchFavoriteTelcos();
}

void addContact(FavoritesDataService &favorites, const char *givenName, const char *contactID)
{
    favorites.addFavoriteContact(QString::fromLatin1(givenName), QStringLiteral("Family"),
                                 QString::fromLatin1(contactID));
    favorites.fetchFavoriteContacts();
}

} // namespace

class TestFavorites : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_store.useFreshDatabase(); }
    void cleanup() { m_store.close(); }

    void anEmptyStoreGivesEmptyLists()
    {
        FavoritesDataService favorites;
        QVERIFY(favorites.savedFavoriteTelcos().isEmpty());
        QVERIFY(favorites.savedFavoriteContacts().isEmpty());
        QVERIFY(favorites.savedFavoriteActions().isEmpty());
    }

    void aLinkIsKeptWithoutItsPassword()
    {
        {
            FavoritesDataService favorites;
            favorites.addFavoriteTelco(QStringLiteral("Team"), QStringLiteral("zoom"),
                                       QStringLiteral("https://user:secret@zoom.us/j/123456"));
        }
        m_store.reopen();
        FavoritesDataService favorites;
        QCOMPARE(favorites.savedFavoriteTelcos().size(), 1);
        QCOMPARE(favorites.savedFavoriteTelcos().first()->telcoValue(),
                 QStringLiteral("https://zoom.us/j/123456"));
    }

    void newFavoritesGoToTheEnd()
    {
        FavoritesDataService favorites;
        QSignalSpy telcosChanged(&favorites, &FavoritesDataService::savedFavoriteTelcosChanged);
        addTelco(favorites, "a");
        addTelco(favorites, "b");
        addTelco(favorites, "c");
        QCOMPARE(
            telcoNames(favorites),
            (QStringList { QStringLiteral("a:0"), QStringLiteral("b:1"), QStringLiteral("c:2") }));
        QCOMPARE(telcosChanged.count(), 3);
        const FavoriteTelcoEntity *first = favorites.savedFavoriteTelcos().first();
        QCOMPARE(first->telcoType(), QStringLiteral("zoom"));
        QCOMPARE(first->telcoValue(), QStringLiteral("https://zoom.us/j/a"));

        // Contacts count on their own.
        addContact(favorites, "Ana", "id-ana");
        addContact(favorites, "Luis", "id-luis");
        addContact(favorites, "Eva", "id-eva");
        QCOMPARE(contactNames(favorites.savedFavoriteContacts()),
                 (QStringList { QStringLiteral("Ana:0"), QStringLiteral("Luis:1"),
                                QStringLiteral("Eva:2") }));
        QCOMPARE(favorites.savedFavoriteContacts().at(1)->familyName(), QStringLiteral("Family"));
        QCOMPARE(favorites.savedFavoriteContacts().at(1)->contactID(), QStringLiteral("id-luis"));

        // Without a reload in between, both get the same position.
        favorites.addFavoriteTelco(QStringLiteral("d"), QStringLiteral("jitsi"), QString());
        favorites.addFavoriteTelco(QStringLiteral("e"), QStringLiteral("jitsi"), QString());
        favorites.fetchFavoriteTelcos();
        QCOMPARE(telcoNames(favorites).mid(3),
                 (QStringList { QStringLiteral("d:3"), QStringLiteral("e:3") }));
    }

    void aDeletionLeavesAGapUntilReordered()
    {
        {
            FavoritesDataService favorites;
            addTelco(favorites, "a");
            addTelco(favorites, "b");
            addTelco(favorites, "c");
            // The favourites screen removes one telco through the store.
            CoreDataManager::shared().viewContext().deleteObject(
                favorites.savedFavoriteTelcos().at(1));
            QVERIFY(CoreDataManager::shared().save());
            favorites.fetchFavoriteTelcos();
            addTelco(favorites, "d");
            // Equal positions come back in the order they were stored.
            const QStringList expected { QStringLiteral("a:0"), QStringLiteral("c:2"),
                                         QStringLiteral("d:2") };
            QCOMPARE(telcoNames(favorites), expected);
        }
        m_store.reopen();
        FavoritesDataService reopened;
        QCOMPARE(
            telcoNames(reopened),
            (QStringList { QStringLiteral("a:0"), QStringLiteral("c:2"), QStringLiteral("d:2") }));

        // Dragging the last to the top numbers the whole list again.
        QList<FavoriteTelcoEntity *> dragged = reopened.savedFavoriteTelcos();
        dragged.move(2, 0);
        DiagnosticsCapture capture;
        FavoritesDataService::saveFavoriteTelcoOrder(dragged);
        QVERIFY(capture.lines().isEmpty());
        QVERIFY(!CoreDataManager::shared().viewContext().hasChanges());
        reopened.fetchFavoriteTelcos();
        const QStringList reordered { QStringLiteral("d:0"), QStringLiteral("a:1"),
                                      QStringLiteral("c:2") };
        QCOMPARE(telcoNames(reopened), reordered);
        m_store.reopen();
        FavoritesDataService afterRestart;
        QCOMPARE(telcoNames(afterRestart), reordered);
    }

    void removingContactsById()
    {
        FavoritesDataService favorites;
        addContact(favorites, "Ana", "id-ana");
        addContact(favorites, "Luis", "id-luis");
        // The same contact twice (an older version could add it twice).
        addContact(favorites, "Ana again", "id-ana");
        QCOMPARE(contactNames(favorites.favoriteContacts(QStringLiteral("id-ana"))),
                 (QStringList { QStringLiteral("Ana:0"), QStringLiteral("Ana again:2") }));
        QVERIFY(favorites.favoriteContacts(QStringLiteral("id-nobody")).isEmpty());
        // Identifiers are matched exactly, never as patterns.
        QVERIFY(favorites.favoriteContacts(QStringLiteral("id-%")).isEmpty());

        QSignalSpy changed(&favorites, &FavoritesDataService::savedFavoriteContactsChanged);
        DiagnosticsCapture capture;
        favorites.removeFavoriteContact(QStringLiteral("id-nobody"));
        QVERIFY(!CoreDataManager::shared().viewContext().hasChanges());
        QCOMPARE(RawDatabase(m_store.path()).integer("SELECT count(*) FROM FavoriteContactEntity"),
                 3);

        favorites.removeFavoriteContact(QStringLiteral("id-ana"));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(favorites.savedFavoriteContacts().size(), 3);
        favorites.fetchFavoriteContacts();
        QCOMPARE(contactNames(favorites.savedFavoriteContacts()),
                 QStringList { QStringLiteral("Luis:1") });
        QVERIFY(capture.lines().isEmpty());
    }

    void deletingWholeLists()
    {
        FavoritesDataService favorites;
        addTelco(favorites, "a");
        addTelco(favorites, "b");
        addContact(favorites, "Ana", "id-ana");

        favorites.deleteAllFavoriteTelcos();
        QCOMPARE(favorites.savedFavoriteTelcos().size(), 2);
        favorites.fetchFavoriteTelcos();
        QVERIFY(favorites.savedFavoriteTelcos().isEmpty());
        QCOMPARE(favorites.savedFavoriteContacts().size(), 1);

        favorites.deleteAllFavoriteContacts();
        favorites.fetchFavoriteContacts();
        QVERIFY(favorites.savedFavoriteContacts().isEmpty());

        RawDatabase raw(m_store.path());
        QCOMPARE(raw.integer("SELECT count(*) FROM FavoriteTelcoEntity"), 0);
        QCOMPARE(raw.integer("SELECT count(*) FROM FavoriteContactEntity"), 0);
    }

    void favoriteActionsStayUnlisted()
    {
        auto *action = CoreDataManager::shared().viewContext().insertNew<FavoriteActionEntity>();
        action->setActionType(QStringLiteral("telephone"));
        action->setContactID(QStringLiteral("id-ana"));
        QVERIFY(CoreDataManager::shared().save());
        FavoritesDataService favorites;
        QVERIFY(favorites.savedFavoriteActions().isEmpty());
        QCOMPARE(FavoriteActionEntity::fetch().value(), QList { action });
    }

    void failedFetchesKeepTheLists()
    {
        FavoritesDataService favorites;
        addTelco(favorites, "a");
        addContact(favorites, "Ana", "id-ana");
        {
            RawDatabase raw(m_store.path());
            raw.column("DROP TABLE FavoriteTelcoEntity");
            raw.column("DROP TABLE FavoriteContactEntity");
        }
        DiagnosticsCapture capture;
        favorites.fetchFavoriteTelcos();
        favorites.fetchFavoriteContacts();
        QCOMPARE(
            capture.lines(),
            (QStringList {
                QStringLiteral("Couldnt fetch the enities for FavoriteTelcoEntity no such "
                               "table: FavoriteTelcoEntity"),
                QStringLiteral(
                    "- Couldn't fetch saved favorite telcos:no such table: FavoriteTelcoEntity"),
                QStringLiteral("Couldnt fetch the enities for FavoriteContactEntity no such "
                               "table: FavoriteContactEntity"),
                QStringLiteral("- Couldn't fetch saved favorite Cotnacts:no such table: "
                               "FavoriteContactEntity") }));
        QCOMPARE(favorites.savedFavoriteTelcos().size(), 1);
        QCOMPARE(favorites.savedFavoriteContacts().size(), 1);
        capture.clear();
        QVERIFY(favorites.favoriteContacts(QStringLiteral("id-ana")).isEmpty());
        QCOMPARE(capture.lines().size(), 1);
    }

private:
    StoreFixture m_store;
};

RINGLOFT_TEST_MAIN(TestFavorites)
#include "tst_favorites.moc"
