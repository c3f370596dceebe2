// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "DiagnosticsCapture.h"
#include "FakeContactStore.h"
#include "TestMain.h"
#include "contacts/ContactStoreManager.h"

#include <QSignalSpy>

namespace {

// What a fetch delivered, in order: "records: a b" or "error: <id>".
struct Delivery
{
    QStringList events;
    QList<ContactStoreManagerError> errors;
};

void record(Delivery &delivery, const ContactStoreManager::FetchResult &result)
{
    if (!result.isSuccess()) {
        delivery.events.append(QStringLiteral("error: ") + result.error().id());
        delivery.errors.append(result.error());
        return;
    }
    QStringList ids;
    for (const ContactRecord &one : result.value())
        ids.append(one.identifier());
    delivery.events.append(QStringLiteral("records:") + ids.join(QLatin1Char(' ')));
}

} // namespace

class TestContactStoreManager : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void sharedIsOneInstance();
    void errorTexts_data();
    void errorTexts();
    void containerErrorThenEmptyList();
    void unreadableContainerReportsFetchErrorOnMainThread();
    void samePersonInTwoContainersListedTwice();
    void fetchContact();
    void requestAccessWithErrorAnswersTwice();
    void changeNotificationIsForwarded();

private:
    std::shared_ptr<FakeContactStore> m_store;
    std::unique_ptr<FakeContactStoreInstaller> m_installer;
};

void TestContactStoreManager::init()
{
    m_store = std::make_shared<FakeContactStore>();
    m_installer = std::make_unique<FakeContactStoreInstaller>(m_store);
}

void TestContactStoreManager::cleanup()
{
    m_installer.reset();
    m_store.reset();
}

void TestContactStoreManager::sharedIsOneInstance()
{
    QCOMPARE(&ContactStoreManager::shared(), &ContactStoreManager::shared());
    QCOMPARE(ContactStoreManager::shared().contactStore(), m_store);
}

void TestContactStoreManager::errorTexts_data()
{
    const ContactStoreError underlying { QStringLiteral("X") };
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("description");
    QTest::newRow("fetch") << int(ContactStoreManagerError::Kind::fetchError) << "FetchError"
                           << QStringLiteral("💥! Error fetching contacts: X");
    QTest::newRow("container")
        << int(ContactStoreManagerError::Kind::containerError) << "ContainerError"
        << QStringLiteral("💥! Error accessing container: X. Please go to settings and allow the "
                          "app to access contacts.");
    QTest::newRow("not found")
        << int(ContactStoreManagerError::Kind::contactWithContactIDNotFound)
        << "ContactWithContactIDNotFound"
        << QStringLiteral("💥! Error trying to find contact with specific ContactID: X.");
    QTest::newRow("permission")
        << int(ContactStoreManagerError::Kind::permissionError) << "PermisionError"
        << QStringLiteral("💥! Permission error when attempting to access contact store. Please "
                          "go to settings and allow the app to access contacts.");
}

void TestContactStoreManager::errorTexts()
{
    QFETCH(int, kind);
    QFETCH(QString, id);
    QFETCH(QString, description);
    const ContactStoreError underlying { QStringLiteral("X") };
    const ContactStoreManagerError errors[] = {
        ContactStoreManagerError::fetchError(underlying),
        ContactStoreManagerError::containerError(underlying),
        ContactStoreManagerError::contactWithContactIDNotFound(underlying),
        ContactStoreManagerError::permissionError(),
    };
    QCOMPARE(errors[kind].id(), id);
    QCOMPARE(errors[kind].description(), description);
}

void TestContactStoreManager::containerErrorThenEmptyList()
{
    m_store->containersError = ContactStoreError { QStringLiteral("Permission denied") };
    DiagnosticsCapture capture;
    Delivery delivery;
    ContactStoreManager::shared().fetchAllContacts(
        std::nullopt, [&](const auto &result) { record(delivery, result); });
    QCOMPARE(delivery.events,
             QStringList({ QStringLiteral("error: ContainerError"), QStringLiteral("records:") }));
    QCOMPARE(delivery.errors.first().underlyingError().localizedDescription,
             QStringLiteral("Permission denied"));
    QCOMPARE(capture.lines(), QStringList { QStringLiteral("- Error fetching containers") });
}

void TestContactStoreManager::unreadableContainerReportsFetchErrorOnMainThread()
{
    m_store->books
        = { { QStringLiteral("one"),
              { makeRecord(QStringLiteral("a"), QStringLiteral("A")),
                makeRecord(QStringLiteral("b"), QStringLiteral("B")) },
              std::nullopt },
            { QStringLiteral("two"), {}, ContactStoreError { QStringLiteral("gone") } } };
    DiagnosticsCapture capture;
    Delivery delivery;
    ContactStoreManager::shared().fetchAllContacts(
        std::nullopt, [&](const auto &result) { record(delivery, result); });
    // The list at once; the failure through the main thread's queue.
    QCOMPARE(delivery.events, QStringList { QStringLiteral("records:a b") });
    QTRY_COMPARE(delivery.events.size(), 2);
    QCOMPARE(delivery.events.last(), QStringLiteral("error: FetchError"));
    QCOMPARE(delivery.errors.first().description(),
             QStringLiteral("💥! Error fetching contacts: gone"));
    QCOMPARE(capture.lines(),
             QStringList { QStringLiteral("- Error fetching contacts from containers") });

    // Two that cannot be read: one error naming both, after the list.
    m_store->books.append(
        { QStringLiteral("three"), {}, ContactStoreError { QStringLiteral("locked") } });
    capture.clear();
    Delivery second;
    ContactStoreManager::shared().fetchAllContacts(
        std::nullopt, [&](const auto &result) { record(second, result); });
    QTRY_COMPARE(second.events.size(), 2);
    QCOMPARE(second.events,
             (QStringList { QStringLiteral("records:a b"), QStringLiteral("error: FetchError") }));
    QCOMPARE(second.errors.first().description(),
             QStringLiteral("💥! Error fetching contacts: gone; locked"));
    QCOMPARE(capture.lines(),
             QStringList(2, QStringLiteral("- Error fetching contacts from containers")));
}

void TestContactStoreManager::samePersonInTwoContainersListedTwice()
{
    const ContactRecord person = makeRecord(QStringLiteral("p"), QStringLiteral("P"));
    m_store->books = { { QStringLiteral("one"), { person }, std::nullopt },
                       { QStringLiteral("two"), { person }, std::nullopt } };
    Delivery delivery;
    ContactStoreManager::shared().fetchAllContacts(
        QStringList { QStringLiteral("givenName") },
        [&](const auto &result) { record(delivery, result); });
    QCOMPARE(delivery.events, QStringList { QStringLiteral("records:p p") });
}

void TestContactStoreManager::fetchContact()
{
    m_store->setRecords(
        { makeRecord(QStringLiteral("a"), QStringLiteral("Abad"), QStringLiteral("Ana"),
                     { { ContactLabels::home, QStringLiteral("1") } }) });
    DiagnosticsCapture capture;
    const std::optional<Contact> found
        = ContactStoreManager::shared().fetchContact(QStringLiteral("a"));
    QVERIFY(found);
    QCOMPARE(found->contact().familyName(), QStringLiteral("Abad"));
    QVERIFY(found->phoneNumbers().isEmpty());
    QVERIFY(capture.lines().isEmpty());

    QVERIFY(!ContactStoreManager::shared().fetchContact(QStringLiteral("missing")));
    QCOMPARE(
        capture.lines(),
        QStringList { QStringLiteral("Error fetching contact with id: 'missing'from containers") });
}

void TestContactStoreManager::requestAccessWithErrorAnswersTwice()
{
    m_store->granted = false;
    m_store->accessError = ContactStoreError { QStringLiteral("refused") };
    QStringList answers;
    ContactStoreManager::shared().requestAccess(
        [&](const ContactStoreManager::AccessResult &answer) {
            answers.append(answer.isSuccess() ? QStringLiteral("granted=%1").arg(answer.value())
                                              : answer.error().id());
        });
    QCOMPARE(answers,
             QStringList({ QStringLiteral("PermisionError"), QStringLiteral("granted=0") }));
}

void TestContactStoreManager::changeNotificationIsForwarded()
{
    QSignalSpy changed(&ContactStoreManager::shared(), &ContactStoreManager::contactStoreDidChange);
    Q_EMIT m_store->storeDidChange();
    QCOMPARE(changed.size(), 1);
}

RINGLOFT_TEST_MAIN(TestContactStoreManager)
#include "tst_contactstoremanager.moc"
