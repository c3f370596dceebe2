// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's own store on real folders in the test's home, driven
// through the contacts service.
#include "DiagnosticsCapture.h"
#include "TestMain.h"
#include "app/StoredPreferences.h"
#include "contacts/ContactsDataService.h"
#include "contacts/VCardContactStore.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>

namespace {

QString dataHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QByteArray card(const QString &uid, const QString &family, const QString &tel = {})
{
    QByteArray text = "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:" + uid.toUtf8()
        + "\r\nN:" + family.toUtf8() + ";Given;;;\r\n";
    if (!tel.isEmpty())
        text += "TEL;TYPE=CELL:" + tel.toUtf8() + "\r\n";
    return text + "END:VCARD\r\n";
}

QStringList ids(const QList<Contact> &contacts)
{
    QStringList result;
    for (const Contact &contact : contacts)
        result.append(contact.id());
    return result;
}

} // namespace

class TestVCardContactStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void loadsSortedContactsFromEveryRoot();
    void reloadsAfterChangeReadingOnlyWhatChanged();
    void thousandFilesGiveOneNotification();
    void rootThatIsNotAFolderDeniesAccess();
    void unreadableContainerGivesFetchError();
    void brokenFileDoesNotStopTheOthers();
    void fetchContactUsesTheIndex();

private:
    QString m_root;
};

void TestVCardContactStore::init()
{
    QDir(dataHome()).removeRecursively();
    m_root = dataHome() + QStringLiteral("/contacts");
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Ringloft"),
                       QStringLiteral("Ringloft"));
    settings.remove(StoredPreferences::contactFoldersKey);
    ContactStoreManager::shared().setContactStore(std::make_shared<VCardContactStore>());
}

void TestVCardContactStore::cleanup()
{
    ContactStoreManager::shared().setContactStore(nullptr);
}

void TestVCardContactStore::loadsSortedContactsFromEveryRoot()
{
    QVERIFY(RingloftTest::writeFile(m_root + QStringLiteral("/personal/b.vcf"),
                                    card(QStringLiteral("zamora"), QStringLiteral("Zamora"))));
    QVERIFY(RingloftTest::writeFile(m_root + QStringLiteral("/personal/a.vcf"),
                                    card(QStringLiteral("abad"), QStringLiteral("abad"))));
    QVERIFY(
        RingloftTest::writeFile(dataHome() + QStringLiteral("/kpeoplevcard/kdeconnect-phone/x.vcf"),
                                card(QStringLiteral("abalos"), QStringLiteral("Ábalos"),
                                     QStringLiteral("+34 600 100 200"))));
    const QString extra = RingloftTest::home() + QStringLiteral("/vdirsyncer/work");
    QVERIFY(RingloftTest::writeFile(extra + QStringLiteral("/c.vcf"),
                                    card(QStringLiteral("abad"), QStringLiteral("abad"))));
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Ringloft"),
                       QStringLiteral("Ringloft"));
    settings.setValue(StoredPreferences::contactFoldersKey,
                      QStringList { QStringLiteral("~/vdirsyncer") });
    settings.sync();

    ContactsDataService service;
    QTRY_COMPARE(service.allContacts().size(), 4);
    // The same person in two containers is listed twice, in store order.
    QCOMPARE(ids(service.allContacts()),
             QStringList({ QStringLiteral("abalos"), QStringLiteral("zamora"),
                           QStringLiteral("abad"), QStringLiteral("abad") }));
    const ContactNumberMatch match = service.contactForNumber(QStringLiteral("+34600100200"));
    QVERIFY(match.contact);
    QCOMPARE(match.contact->id(), QStringLiteral("abalos"));
    QCOMPARE(match.label, QStringLiteral("mobile"));
    QVERIFY(!service.permissionError());
}

void TestVCardContactStore::reloadsAfterChangeReadingOnlyWhatChanged()
{
    const QString book = m_root + QStringLiteral("/personal");
    for (int i = 0; i < 20; ++i)
        QVERIFY(RingloftTest::writeFile(
            book + QStringLiteral("/%1.vcf").arg(i, 2, 10, QLatin1Char('0')),
            card(QStringLiteral("id%1").arg(i),
                 QStringLiteral("F%1").arg(i, 2, 10, QLatin1Char('0')))));
    ContactsDataService service;
    QTRY_COMPARE(service.allContacts().size(), 20);
    const ContactRecord untouched = service.allContacts().at(5).contact();

    QSignalSpy published(&service, &ContactsDataService::allContactsChanged);
    QVERIFY(RingloftTest::writeFile(book + QStringLiteral("/03.vcf"),
                                    card(QStringLiteral("id3"), QStringLiteral("Renamed"))));
    QVERIFY(published.wait(5000));
    QCOMPARE(service.allContacts().last().contact().familyName(), QStringLiteral("Renamed"));
    // A file that did not change is not read again: its record is shared.
    QCOMPARE(service.allContacts().at(4).contact().encodedImageData().constData(),
             untouched.encodedImageData().constData());
    QCOMPARE(service.allContacts().at(4).id(), untouched.identifier());
}

void TestVCardContactStore::thousandFilesGiveOneNotification()
{
    QVERIFY(QDir().mkpath(m_root + QStringLiteral("/burst")));
    auto store = std::make_shared<VCardContactStore>();
    ContactStoreManager::shared().setContactStore(store);
    QList<ContactContainer> containers;
    ContactStoreError error;
    QVERIFY(store->containers(containers, error)); // starts watching
    QCoreApplication::processEvents();
    QSignalSpy changed(store.get(), &ContactStore::storeDidChange);
    for (int i = 0; i < 1000; ++i)
        QVERIFY(RingloftTest::writeFile(m_root + QStringLiteral("/burst/%1.vcf").arg(i),
                                        card(QString::number(i), QStringLiteral("F"))));
    QVERIFY(changed.wait(5000));
    QTest::qWait(3 * VCardContactStore::quietPeriodMs);
    QCOMPARE(changed.size(), 1);
}

void TestVCardContactStore::rootThatIsNotAFolderDeniesAccess()
{
    // Root reads every folder, whatever its mode, so the unreadable root is
    // a file standing where the folder belongs: it exists and cannot be
    // opened as a folder, exactly like a folder without read permission.
    QVERIFY(RingloftTest::writeFile(m_root, "not a folder"));
    QCOMPARE(ContactStoreManager::shared().authorizationStatus(),
             ContactStore::AuthorizationStatus::denied);
    DiagnosticsCapture capture;
    ContactsDataService service;
    QSignalSpy published(&service, &ContactsDataService::allContactsChanged);
    QVERIFY(published.wait());
    QVERIFY(service.allContacts().isEmpty());
    QVERIFY(service.permissionError());
    QCOMPARE(service.permissionError()->kind(), ContactStoreManagerError::Kind::containerError);
    QVERIFY(service.permissionError()->description().contains(QStringLiteral("Not a directory")));
    QCOMPARE(capture.lines(), QStringList { QStringLiteral("- Error fetching containers") });
}

void TestVCardContactStore::unreadableContainerGivesFetchError()
{
    QVERIFY(RingloftTest::writeFile(m_root + QStringLiteral("/a-book/a.vcf"),
                                    card(QStringLiteral("a"), QStringLiteral("A"))));
    // A linked collection whose target is gone: listed, and cannot be read.
    QVERIFY(QFile::link(m_root + QStringLiteral("/gone"), m_root + QStringLiteral("/b-book")));
    DiagnosticsCapture capture;
    ContactsDataService service;
    QTRY_COMPARE(service.allContacts().size(), 1);
    QVERIFY(service.permissionError());
    QCOMPARE(service.permissionError()->kind(), ContactStoreManagerError::Kind::fetchError);
    QCOMPARE(capture.lines(),
             QStringList { QStringLiteral("- Error fetching contacts from containers") });
}

void TestVCardContactStore::brokenFileDoesNotStopTheOthers()
{
    QVERIFY(RingloftTest::writeFile(m_root + QStringLiteral("/book/a.vcf"),
                                    card(QStringLiteral("a"), QStringLiteral("A"))));
    QVERIFY(RingloftTest::writeFile(m_root + QStringLiteral("/book/b.vcf"),
                                    QByteArray("BEGIN:VCARD\r\nN:Broken\0;;\r\n", 24)));
    QVERIFY(RingloftTest::writeFile(m_root + QStringLiteral("/book/c.vcf"),
                                    card(QStringLiteral("c"), QStringLiteral("C"))));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("skipped card 0 .*b\\.vcf")));
    ContactsDataService service;
    QTRY_COMPARE(service.allContacts().size(), 2);
    QVERIFY(!service.permissionError());
}

void TestVCardContactStore::fetchContactUsesTheIndex()
{
    QVERIFY(RingloftTest::writeFile(m_root + QStringLiteral("/book/a.vcf"),
                                    card(QStringLiteral("a"), QStringLiteral("Abad"))));
    auto &manager = ContactStoreManager::shared();
    std::optional<Contact> found = manager.fetchContact(QStringLiteral("a"));
    QVERIFY(found);
    QCOMPARE(found->contact().familyName(), QStringLiteral("Abad"));
    DiagnosticsCapture capture;
    QVERIFY(!manager.fetchContact(QStringLiteral("b")));
    QCOMPARE(capture.lines(),
             QStringList { QStringLiteral("Error fetching contact with id: 'b'from containers") });
}

RINGLOFT_TEST_MAIN(TestVCardContactStore)
#include "tst_vcardcontactstore.moc"
