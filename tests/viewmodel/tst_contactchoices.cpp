// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a person chose on a contact's card, kept by the view model while the
// lists are rebuilt: by a change of the address book, by a search and its
// end, by an edit of the card on disk. The address book is an in-memory
// store; every web request of the view model goes to a loopback server.
#include "FakeContactStore.h"
#include "LoopbackHttpServer.h"
#include "NmeaPositionSources.h"
#include "TestMain.h"
#include "contacts/ContactsDataService.h"
#include "store/CoreDataManager.h"
#include "viewmodel/ContactChoices.h"
#include "viewmodel/ContactsListModel.h"
#include "viewmodel/HomeWindowViewModel.h"

#include <QAbstractItemModelTester>
#include <QNetworkAccessManager>
#include <QSignalSpy>

#include <algorithm>

using namespace std::chrono_literals;

namespace {

// The location service of a machine without GeoClue: nothing is located.
class NoLocation final : public PositionSourceProvider
{
public:
    bool locationServicesEnabled() const override { return false; }
    QGeoPositionInfoSource *createSource(QObject *) override { return nullptr; }
};

ContactRecord ana(const QList<LabeledValue> &phones, const QString &organization = {},
                  const QList<LabeledValue> &emails = {})
{
    ContactRecord record
        = makeRecord(QStringLiteral("ana"), QStringLiteral("Ruiz"), QStringLiteral("Ana"), phones);
    record.setOrganizationName(organization);
    record.setEmailAddresses(emails);
    return record;
}

const QList<LabeledValue> anasPhones {
    { ContactLabels::mobile, QStringLiteral("600 111 222") },
    { ContactLabels::home, QStringLiteral("600 333 444") },
};
const QList<LabeledValue> anasEmails {
    { ContactLabels::work, QStringLiteral("ana@work.example") },
    { ContactLabels::home, QStringLiteral("ana@home.example") },
};

} // namespace

class TestContactChoices : public QObject
{
    Q_OBJECT

public:
    enum Change {
        AnotherContactAdded,
        SearchAndBack,
        OrganizationEdited,
        ChosenLabelEdited,
        ChosenValueRemoved,
        ChosenGroupEmptied,
        ContactLeavesAndComesBack,
    };
    Q_ENUM(Change)

private Q_SLOTS:
    void init();
    void cleanup();

    void choiceOutlivesRebuilds_data();
    void choiceOutlivesRebuilds();
    void firstChipBeforeAnyChoice_data();
    void firstChipBeforeAnyChoice();
    void editedContactIsItsRowReplaced();

private:
    void publish(const QList<ContactRecord> &records);
    Contact listed(const QString &identifier) const;

    std::shared_ptr<FakeContactStore> m_store;
    std::unique_ptr<FakeContactStoreInstaller> m_installer;
    std::unique_ptr<LoopbackHttpServer> m_server;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<HomeWindowViewModel> m_vm;
    int m_databases = 0;
};

void TestContactChoices::init()
{
    m_store = std::make_shared<FakeContactStore>();
    m_installer = std::make_unique<FakeContactStoreInstaller>(m_store);
    CoreDataManager::resetShared(RingloftTest::home() + QStringLiteral("/store-")
                                 + QString::number(++m_databases) + QStringLiteral(".sqlite"));
    m_server = std::make_unique<LoopbackHttpServer>([](const LoopbackHttpServer::Request &) {
        return LoopbackHttpServer::Response { 404, {} };
    });
    m_network = std::make_unique<QNetworkAccessManager>();

    HomeWindowViewModel::Options options;
    options.welcomeTimerInterval = 1h;
    options.contactsSearchPause = 10ms;
    options.weather.network = m_network.get();
    options.weather.baseUrl = m_server->baseUrl();
    options.quote.network = m_network.get();
    options.quote.baseUrl = m_server->baseUrl();
    options.location.positionSources = std::make_shared<NoLocation>();
    m_store->setRecords(
        { ana(anasPhones, {}, anasEmails),
          makeRecord(QStringLiteral("bob"), QStringLiteral("Evans"), QStringLiteral("Bob")) });
    m_vm = std::make_unique<HomeWindowViewModel>(std::move(options));
    new QAbstractItemModelTester(m_vm->allContacts(), m_vm.get());
    new QAbstractItemModelTester(m_vm->filteredContacts(), m_vm.get());
    QTRY_COMPARE_WITH_TIMEOUT(m_vm->allContacts()->rowCount(), 2, 10000);
}

void TestContactChoices::cleanup()
{
    m_vm.reset();
    m_network.reset();
    m_server.reset();
    m_installer.reset();
    m_store.reset();
}

void TestContactChoices::publish(const QList<ContactRecord> &records)
{
    m_store->setRecords(records);
    QSignalSpy published(m_vm->contactsDataService(), &ContactsDataService::allContactsChanged);
    m_vm->contactsDataService()->addressBookDidChange();
    QVERIFY(published.wait());
    // The view model's lists follow once the new book is indexed.
    QTRY_VERIFY(std::ranges::equal(
        m_vm->allContacts()->contacts(), m_vm->contactsDataService()->allContacts(),
        [](const Contact &a, const Contact &b) { return a.contact().isSharedWith(b.contact()); }));
}

Contact TestContactChoices::listed(const QString &identifier) const
{
    for (const Contact &contact : m_vm->allContacts()->contacts()) {
        if (contact.id() == identifier)
            return contact;
    }
    return {};
}

void TestContactChoices::choiceOutlivesRebuilds_data()
{
    QTest::addColumn<bool>("emails"); // the e-mail group chosen, not the numbers
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("keyId"); // the chip chosen afterwards
    QTest::addColumn<int>("details"); // its group

    const int phones = int(TypeOfContactDetails::phoneNumbers);
    const int emails = int(TypeOfContactDetails::eMailAccounts);
    const QString second = QStringLiteral("home.600 333 444");
    const QString first = QStringLiteral("mobile.600 111 222");
    QTest::newRow("another contact added") << false << AnotherContactAdded << second << phones;
    QTest::newRow("a search and back") << false << SearchAndBack << second << phones;
    QTest::newRow("the organization edited") << false << OrganizationEdited << second << phones;
    QTest::newRow("the chosen number relabelled")
        << false << ChosenLabelEdited << QStringLiteral("work.600 333 444") << phones;
    QTest::newRow("the chosen number removed") << false << ChosenValueRemoved << first << phones;
    QTest::newRow("the contact gone and back")
        << false << ContactLeavesAndComesBack << first << phones;
    QTest::newRow("an address, the organization edited")
        << true << OrganizationEdited << QStringLiteral("home.ana@home.example") << emails;
    QTest::newRow("an address, every address removed")
        << true << ChosenGroupEmptied << first << phones;
}

void TestContactChoices::choiceOutlivesRebuilds()
{
    QFETCH(bool, emails);
    QFETCH(Change, change);
    QFETCH(QString, keyId);
    QFETCH(int, details);

    ContactChoices &choices = m_vm->contactChoices();
    const Contact before = listed(QStringLiteral("ana"));
    QSignalSpy changed(&choices, &ContactChoices::choiceChanged);
    if (emails) {
        choices.chooseDetails(before, TypeOfContactDetails::eMailAccounts);
        choices.chooseChip(before, QStringLiteral("home"), QStringLiteral("ana@home.example"));
    } else {
        choices.chooseChip(before, QStringLiteral("home"), QStringLiteral("600 333 444"));
    }
    choices.chooseKind(before, CallTypes::messages);
    QVERIFY(!changed.isEmpty());
    QCOMPARE(changed.last().first().toString(), QStringLiteral("ana"));

    const ContactRecord bob = m_store->books.first().records.at(1);
    switch (change) {
    case AnotherContactAdded:
        publish({ before.contact(), bob,
                  makeRecord(QStringLiteral("carla"), QStringLiteral("Abad"),
                             QStringLiteral("Carla")) });
        QCOMPARE(m_vm->allContacts()->rowCount(), 3);
        break;
    case SearchAndBack:
        m_vm->setSearchTextForContacts(QStringLiteral("evans"));
        QTRY_COMPARE(m_vm->filteredContacts()->rowCount(), 1);
        m_vm->setSearchTextForContacts(QString());
        QTRY_VERIFY(!m_vm->shouldSearchForContacts());
        break;
    case OrganizationEdited:
        publish({ ana(anasPhones, QStringLiteral("Acme"), anasEmails), bob });
        break;
    case ChosenLabelEdited:
        publish(
            { ana({ anasPhones.first(), { ContactLabels::work, QStringLiteral("600 333 444") } },
                  {}, anasEmails),
              bob });
        break;
    case ChosenValueRemoved:
        publish({ ana({ anasPhones.first() }, {}, anasEmails), bob });
        break;
    case ChosenGroupEmptied:
        publish({ ana(anasPhones), bob });
        break;
    case ContactLeavesAndComesBack:
        publish({ bob });
        QCOMPARE(m_vm->allContacts()->rowCount(), 1);
        publish({ before.contact(), bob });
        break;
    }

    const Contact after = listed(QStringLiteral("ana"));
    QCOMPARE(after.id(), QStringLiteral("ana"));
    const ContactChoice choice = choices.choice(after);
    QCOMPARE(choice.keyId(), keyId);
    QCOMPARE(choice.value, keyId.mid(keyId.indexOf(u'.') + 1));
    QCOMPARE(int(choice.details), details);
    QCOMPARE(choice.kind,
             change == ContactLeavesAndComesBack ? CallTypes::telephone : CallTypes::messages);
}

void TestContactChoices::firstChipBeforeAnyChoice_data()
{
    QTest::addColumn<QList<LabeledValue>>("phones");
    QTest::addColumn<QList<LabeledValue>>("emails");
    QTest::addColumn<QString>("keyId");
    QTest::addColumn<int>("details");

    // Groups show in descending order of their labels: "mobile" before "home".
    QTest::newRow("numbers and addresses")
        << anasPhones << anasEmails << QStringLiteral("mobile.600 111 222")
        << int(TypeOfContactDetails::phoneNumbers);
    QTest::newRow("addresses only")
        << QList<LabeledValue>() << anasEmails << QStringLiteral("work.ana@work.example")
        << int(TypeOfContactDetails::eMailAccounts);
    QTest::newRow("nothing") << QList<LabeledValue>() << QList<LabeledValue>() << QString()
                             << int(TypeOfContactDetails::phoneNumbers);
}

void TestContactChoices::firstChipBeforeAnyChoice()
{
    QFETCH(QList<LabeledValue>, phones);
    QFETCH(QList<LabeledValue>, emails);
    QFETCH(QString, keyId);
    QFETCH(int, details);

    publish({ ana(phones, {}, emails) });
    ContactChoices &choices = m_vm->contactChoices();
    const Contact contact = listed(QStringLiteral("ana"));
    QCOMPARE(choices.choice(contact), ContactChoices::firstChoice(contact));
    QCOMPARE(choices.choice(contact).keyId(), keyId);
    QCOMPARE(int(choices.choice(contact).details), details);

    // Choosing a chip and then the first group again starts at its first chip.
    if (!keyId.isEmpty()) {
        choices.chooseChip(contact, QStringLiteral("home"),
                           emails.isEmpty() || !phones.isEmpty()
                               ? QStringLiteral("600 333 444")
                               : QStringLiteral("ana@home.example"));
        QVERIFY(choices.choice(contact).keyId() != keyId);
        choices.chooseFirstDetails(contact);
        QCOMPARE(choices.choice(contact).keyId(), keyId);
    }
}

// A card edited on disk is its row removed and inserted again, and nothing
// else: a view holding the contact by value could not see the new details
// through a change of data (the old and new contacts compare equal).
void TestContactChoices::editedContactIsItsRowReplaced()
{
    ContactsListModel *list = m_vm->allContacts();
    const qsizetype row = list->contacts().indexOf(listed(QStringLiteral("ana")));
    QSignalSpy removed(list, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(list, &QAbstractItemModel::rowsInserted);
    QSignalSpy dataChanged(list, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(list, &QAbstractItemModel::modelReset);

    publish({ ana(anasPhones, QStringLiteral("Acme"), anasEmails),
              m_store->books.first().records.at(1) });

    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.first().at(1).toInt(), int(row));
    QCOMPARE(removed.first().at(2).toInt(), int(row));
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted.first().at(1).toInt(), int(row));
    QCOMPARE(inserted.first().at(2).toInt(), int(row));
    QCOMPARE(dataChanged.size(), 0);
    QCOMPARE(reset.size(), 0);
    const QVariant shown = list->data(list->index(int(row)), ContactsListModel::ContactRole);
    QCOMPARE(shown.value<Contact>().organizationName(), QStringLiteral("Acme"));

    // Read again unchanged: nothing to announce.
    removed.clear();
    inserted.clear();
    publish(m_store->books.first().records);
    QCOMPARE(removed.size() + inserted.size() + dataChanged.size() + reset.size(), 0);
}

RINGLOFT_TEST_MAIN(TestContactChoices)
#include "tst_contactchoices.moc"
