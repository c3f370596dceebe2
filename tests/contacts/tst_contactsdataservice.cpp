// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "DiagnosticsCapture.h"
#include "FakeContactStore.h"
#include "TestMain.h"
#include "contacts/ContactsDataService.h"

#include <QSignalSpy>

namespace {

QStringList families(const QList<Contact> &contacts)
{
    QStringList names;
    for (const Contact &contact : contacts)
        names.append(contact.contact().familyName() + QLatin1Char('/') + contact.id());
    return names;
}

} // namespace

class TestContactsDataService : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void sortFoldsAccentsAndKeepsCase();
    void contactForNumber_data();
    void contactForNumber();
    void changeNotificationReplacesListOnce();
    void numberOwnersFollowReloads();
    void mergeAfterDuplicatesKeepsSortOrder();
    void deniedAtStartGivesContainerErrorAndEmptyList();
    void accessErrorThenReload();
    void unreadableContainerKeepsTheOthers();

private:
    std::shared_ptr<FakeContactStore> m_store;
    std::unique_ptr<FakeContactStoreInstaller> m_installer;
};

void TestContactsDataService::init()
{
    m_store = std::make_shared<FakeContactStore>();
    m_installer = std::make_unique<FakeContactStoreInstaller>(m_store);
}

void TestContactsDataService::cleanup()
{
    m_installer.reset();
    m_store.reset();
}

void TestContactsDataService::sortFoldsAccentsAndKeepsCase()
{
    m_store->books = {
        { QStringLiteral("one"),
          { makeRecord(QStringLiteral("1"), QStringLiteral("Zamora")),
            makeRecord(QStringLiteral("2"), QStringLiteral("abad")),
            makeRecord(QStringLiteral("3"), QString(), QStringLiteral("Company")),
            makeRecord(QStringLiteral("4"), QStringLiteral("Ábalos")),
            makeRecord(QStringLiteral("5"), QStringLiteral("Abalos")) },
          std::nullopt },
        { QStringLiteral("two"), { makeRecord(QStringLiteral("6"), QString()) }, std::nullopt },
    };
    ContactsDataService service;
    QSignalSpy published(&service, &ContactsDataService::allContactsChanged);
    QVERIFY(published.wait());
    QCOMPARE(families(service.allContacts()),
             QStringList({ QStringLiteral("/3"), QStringLiteral("/6"), QStringLiteral("Ábalos/4"),
                           QStringLiteral("Abalos/5"), QStringLiteral("Zamora/1"),
                           QStringLiteral("abad/2") }));
    QCOMPARE(published.size(), 1);
    QVERIFY(!service.permissionError());
}

void TestContactsDataService::contactForNumber_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("contact");
    QTest::addColumn<QString>("label");

    QTest::newRow("same digits, other separators") << "+34 600 100 200"
                                                   << "spaced"
                                                   << "mobile";
    QTest::newRow("all digits must agree") << "600 100 200"
                                           << "short"
                                           << "home";
    QTest::newRow("first label in display order") << "+1 555 0100"
                                                  << "labels"
                                                  << "work";
    QTest::newRow("no digits matches no digits") << "--"
                                                 << "nodigits"
                                                 << "other";
    QTest::newRow("empty asks nothing") << ""
                                        << ""
                                        << "";
    QTest::newRow("unknown") << "999"
                             << ""
                             << "";
}

void TestContactsDataService::contactForNumber()
{
    QFETCH(QString, asked);
    QFETCH(QString, contact);
    QFETCH(QString, label);
    m_store->setRecords({
        makeRecord(QStringLiteral("short"), QStringLiteral("B"), {},
                   { { ContactLabels::home, QStringLiteral("600 100 200") } }),
        makeRecord(QStringLiteral("spaced"), QStringLiteral("C"), {},
                   { { ContactLabels::mobile, QStringLiteral("+34 600-100-200") } }),
        makeRecord(QStringLiteral("labels"), QStringLiteral("D"), {},
                   { { ContactLabels::home, QStringLiteral("+1 (555) 0100") },
                     { ContactLabels::work, QStringLiteral("1-555-0100") } }),
        makeRecord(QStringLiteral("later"), QStringLiteral("E"), {},
                   { { ContactLabels::mobile, QStringLiteral("15550100") } }),
        makeRecord(QStringLiteral("nodigits"), QStringLiteral("F"), {},
                   { { ContactLabels::other, QStringLiteral("ask at the desk") } }),
    });
    ContactsDataService service;
    QTRY_COMPARE(service.allContacts().size(), 5);

    const ContactNumberMatch match = service.contactForNumber(asked);
    QCOMPARE(match.contact ? match.contact->id() : QString(), contact);
    QCOMPARE(match.label, label);
    QCOMPARE(match.number, contact.isEmpty() ? QString() : asked);
}

void TestContactsDataService::changeNotificationReplacesListOnce()
{
    m_store->setRecords({ makeRecord(QStringLiteral("1"), QStringLiteral("A")) });
    ContactsDataService service;
    QTRY_COMPARE(service.allContacts().size(), 1);
    QSignalSpy published(&service, &ContactsDataService::allContactsChanged);

    m_store->setRecords({ makeRecord(QStringLiteral("1"), QStringLiteral("A")),
                          makeRecord(QStringLiteral("2"), QStringLiteral("B")) });
    Q_EMIT m_store->storeDidChange();
    QVERIFY(published.wait());
    QCOMPARE(service.allContacts().size(), 2);
    QTest::qWait(50);
    QCOMPARE(published.size(), 1);
}

void TestContactsDataService::numberOwnersFollowReloads()
{
    // A reload patches the number index of the last one: when a book goes,
    // its numbers go (many at once here) and a number it shared passes to
    // the next holder in list order; a record that comes first takes it.
    const QString shared = QStringLiteral("+34 911 000 000");
    QList<ContactRecord> many;
    for (int i = 0; i < 80; ++i)
        many.append(
            makeRecord(QStringLiteral("a%1").arg(i), QStringLiteral("A"), {},
                       { { ContactLabels::mobile,
                           QStringLiteral("600 000 %1").arg(i, 3, 10, QLatin1Char('0')) } }));
    many.append(makeRecord(QStringLiteral("b"), QStringLiteral("B"), {},
                           { { ContactLabels::work, shared } }));
    const FakeContactStore::Container two { QStringLiteral("two"),
                                            { makeRecord(QStringLiteral("c"), QStringLiteral("C"),
                                                         {}, { { ContactLabels::home, shared } }) },
                                            std::nullopt };
    m_store->books = { { QStringLiteral("one"), many, std::nullopt }, two };
    ContactsDataService service;
    QTRY_COMPARE(service.allContacts().size(), 82);
    QSignalSpy published(&service, &ContactsDataService::allContactsChanged);
    const auto owner = [&](const QString &number) {
        const ContactNumberMatch match = service.contactForNumber(number);
        return match.contact ? match.contact->id() + QLatin1Char('/') + match.label : QString();
    };
    QCOMPARE(owner(QStringLiteral("600000079")), QStringLiteral("a79/mobile"));
    QCOMPARE(owner(shared), QStringLiteral("b/work"));

    m_store->books = { two };
    Q_EMIT m_store->storeDidChange();
    QVERIFY(published.wait());
    QCOMPARE(owner(QStringLiteral("600000079")), QString());
    QCOMPARE(owner(QStringLiteral("600 000 0")), QString());
    QCOMPARE(owner(shared), QStringLiteral("c/home"));

    m_store->books = { two,
                       { QStringLiteral("three"),
                         { makeRecord(QStringLiteral("first"), QStringLiteral("Aaa"), {},
                                      { { ContactLabels::iPhone, QStringLiteral("911000000") },
                                        { ContactLabels::main, QStringLiteral("34911000000") } }) },
                         std::nullopt } };
    Q_EMIT m_store->storeDidChange();
    QVERIFY(published.wait());
    QCOMPARE(owner(shared), QStringLiteral("first/main"));
    QCOMPARE(owner(QStringLiteral("911 000 000")), QStringLiteral("first/iPhone"));
}

void TestContactsDataService::mergeAfterDuplicatesKeepsSortOrder()
{
    // One record read from two books is listed twice; when the second book
    // goes, the reload merges into that list and must still order records
    // with the same name by where the store has them.
    const ContactRecord first = makeRecord(QStringLiteral("first"), QStringLiteral("Same"));
    const ContactRecord second = makeRecord(QStringLiteral("second"), QStringLiteral("Same"));
    const ContactRecord other = makeRecord(QStringLiteral("other"), QStringLiteral("Other"));
    const FakeContactStore::Container one { QStringLiteral("one"),
                                            { first, second, other },
                                            std::nullopt };
    m_store->books = { one, { QStringLiteral("two"), { first }, std::nullopt } };
    ContactsDataService service;
    QTRY_COMPARE(service.allContacts().size(), 4);
    QCOMPARE(families(service.allContacts()),
             QStringList({ QStringLiteral("Other/other"), QStringLiteral("Same/first"),
                           QStringLiteral("Same/second"), QStringLiteral("Same/first") }));
    QSignalSpy published(&service, &ContactsDataService::allContactsChanged);

    m_store->books = { one };
    Q_EMIT m_store->storeDidChange();
    QVERIFY(published.wait());
    QCOMPARE(families(service.allContacts()),
             QStringList({ QStringLiteral("Other/other"), QStringLiteral("Same/first"),
                           QStringLiteral("Same/second") }));

    // A new record merged in after that goes by name as well.
    m_store->books
        = { { QStringLiteral("one"),
              { first, second, other, makeRecord(QStringLiteral("new"), QStringLiteral("Plain")) },
              std::nullopt } };
    Q_EMIT m_store->storeDidChange();
    QVERIFY(published.wait());
    QCOMPARE(families(service.allContacts()),
             QStringList({ QStringLiteral("Other/other"), QStringLiteral("Plain/new"),
                           QStringLiteral("Same/first"), QStringLiteral("Same/second") }));
}

void TestContactsDataService::deniedAtStartGivesContainerErrorAndEmptyList()
{
    m_store->status = ContactStore::AuthorizationStatus::denied;
    m_store->granted = false;
    m_store->containersError = ContactStoreError { QStringLiteral("Permission denied") };
    DiagnosticsCapture capture;
    ContactsDataService service;
    QSignalSpy published(&service, &ContactsDataService::allContactsChanged);
    QSignalSpy failed(&service, &ContactsDataService::permissionErrorChanged);
    QVERIFY(published.wait());
    QCOMPARE(failed.size(), 1);
    QVERIFY(service.allContacts().isEmpty());
    QVERIFY(service.permissionError());
    QCOMPARE(service.permissionError()->kind(), ContactStoreManagerError::Kind::containerError);
    QCOMPARE(capture.lines(), QStringList { QStringLiteral("- Error fetching containers") });
}

void TestContactsDataService::accessErrorThenReload()
{
    m_store->status = ContactStore::AuthorizationStatus::notDetermined;
    m_store->accessError = ContactStoreError { QStringLiteral("refused") };
    m_store->setRecords({ makeRecord(QStringLiteral("1"), QStringLiteral("A")) });
    ContactsDataService service;
    QTRY_COMPARE(service.allContacts().size(), 1);
    QVERIFY(service.permissionError());
    QCOMPARE(service.permissionError()->id(), QStringLiteral("PermisionError"));
}

void TestContactsDataService::unreadableContainerKeepsTheOthers()
{
    m_store->books
        = { { QStringLiteral("one"),
              { makeRecord(QStringLiteral("1"), QStringLiteral("A")) },
              std::nullopt },
            { QStringLiteral("two"), {}, ContactStoreError { QStringLiteral("gone") } } };
    QStringList order;
    ContactsDataService service;
    connect(&service, &ContactsDataService::permissionErrorChanged, this,
            [&] { order.append(QStringLiteral("error")); });
    connect(&service, &ContactsDataService::allContactsChanged, this,
            [&] { order.append(QStringLiteral("list")); });
    QTRY_COMPARE(order.size(), 2);
    QCOMPARE(order, QStringList({ QStringLiteral("error"), QStringLiteral("list") }));
    QCOMPARE(service.permissionError()->kind(), ContactStoreManagerError::Kind::fetchError);
    QCOMPARE(families(service.allContacts()), QStringList { QStringLiteral("A/1") });
}

RINGLOFT_TEST_MAIN(TestContactsDataService)
#include "tst_contactsdataservice.moc"
