// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's own store on real folders in the test's home, driven
// through the contacts service.
#include "DiagnosticsCapture.h"
#include "TestMain.h"
#include "contacts/ContactsDataService.h"
#include "contacts/VCardContactStore.h"
#include "contacts/VCardParser.h"
#include "platform/StoredPreferences.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRandomGenerator>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>

#include <cstdio>
#include <thread>
#include <unistd.h>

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

// contactForNumber as a plain scan of the list, in the order it is defined
// by: contacts in list order, labels in display order, numbers in store
// order.
ContactNumberMatch scanForNumber(const QList<Contact> &contacts, const QString &number)
{
    const QString target = ContactsDataService::decimalDigits(number);
    for (const Contact &contact : contacts) {
        if (number.isEmpty())
            break;
        for (const DetailGroup &group :
             sortedDetailGroups(phoneNumbersByLabel(contact.contact()))) {
            for (const QString &value : group.values) {
                if (ContactsDataService::decimalDigits(value) == target)
                    return { contact, group.label, number };
            }
        }
    }
    return {};
}

// Everything the list shows of its contacts, in list order.
QStringList describe(const QList<Contact> &contacts)
{
    QStringList lines;
    for (const Contact &contact : contacts) {
        const ContactRecord &record = contact.contact();
        QStringList phones;
        for (const LabeledValue &phone : record.phoneNumbers())
            phones.append(phone.label + QLatin1Char('=') + phone.value);
        lines.append(contact.id() + QLatin1Char('|') + record.familyName() + QLatin1Char('|')
                     + record.givenName() + QLatin1Char('|') + record.organizationName()
                     + QLatin1Char('|') + phones.join(QLatin1Char(',')));
    }
    return lines;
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
    void incrementalReloadsMatchAFullLoad();
    void thousandFilesGiveOneNotification();
    void rootThatIsNotAFolderDeniesAccess();
    void unreadableFolderIsNamedWhileTheOthersShow_data();
    void unreadableFolderIsNamedWhileTheOthersShow();
    void linksLeadingNowhereAreSkipped_data();
    void linksLeadingNowhereAreSkipped();
    void brokenFileDoesNotStopTheOthers();
    void lineWithoutColonKeepsTheCard();
    void bookNamedTwiceIsReadOnce();
    void fetchContactUsesTheIndex();
    void photosAreReadBackFromTheFile();
    void storeReplacedWhileLoadingGoesOnItsThread();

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
    const ContactRecord changedBefore = service.allContacts().at(3).contact();

    QSignalSpy published(&service, &ContactsDataService::allContactsChanged);
    QVERIFY(RingloftTest::writeFile(book + QStringLiteral("/03.vcf"),
                                    card(QStringLiteral("id3"), QStringLiteral("Renamed"))));
    QVERIFY(published.wait(5000));
    QCOMPARE(service.allContacts().last().contact().familyName(), QStringLiteral("Renamed"));
    // A file that did not change is not read again: its record is shared;
    // the changed one was.
    QCOMPARE(service.allContacts().at(4).id(), untouched.identifier());
    QVERIFY(service.allContacts().at(4).contact().isSharedWith(untouched));
    QVERIFY(!service.allContacts().last().contact().isSharedWith(changedBefore));
}

void TestVCardContactStore::incrementalReloadsMatchAFullLoad()
{
    // A book edited at random, reloaded after each round of edits by a
    // service that has seen all the rounds before, and read from scratch by
    // a new store and service: both lists, and every number's owner, agree.
    const QString book = m_root + QStringLiteral("/book");
    const QStringList families { QStringLiteral("García"), QStringLiteral("Garcia"),
                                 QStringLiteral("abad"),   QStringLiteral("Ábalos"),
                                 QStringLiteral("Zamora"), QString() };
    const QStringList labels { QStringLiteral("CELL"), QStringLiteral("HOME"),
                               QStringLiteral("WORK"), QStringLiteral("FAX,HOME") };
    QRandomGenerator random(20240611);
    int edits = 0;
    auto someCard = [&](int uid) -> QByteArray {
        QByteArray text = "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:u" + QByteArray::number(uid)
            + "\r\nN:" + families.at(random.bounded(families.size())).toUtf8()
            + ";Given;;;\r\nORG:Org " + QByteArray::number(uid % 7) + "\r\n";
        for (int i = random.bounded(4); i > 0; --i) {
            // Few distinct numbers, so that many contacts share one.
            text += "TEL;TYPE=" + labels.at(random.bounded(labels.size())).toUtf8() + ":+34 600 "
                + QByteArray::number(100 + random.bounded(12)) + "\r\n";
        }
        // Each edit makes its file longer, so that no change hides behind an
        // unchanged size and modification time.
        return text + "NOTE:" + QByteArray(++edits, 'x') + "\r\nEND:VCARD\r\n";
    };
    int nextUid = 0;
    QStringList files;
    for (; nextUid < 60; ++nextUid) {
        files.append(book + QStringLiteral("/%1.vcf").arg(nextUid, 3, 10, QLatin1Char('0')));
        QVERIFY(RingloftTest::writeFile(files.last(), someCard(nextUid)));
    }
    // A card linked in from outside the book: its folder sees no event when
    // the file it points to changes.
    const QString linkTarget = RingloftTest::home() + QStringLiteral("/elsewhere/linked.vcf");
    QVERIFY(RingloftTest::writeFile(linkTarget, someCard(nextUid++)));
    QVERIFY(QFile::link(linkTarget, book + QStringLiteral("/linked.vcf")));
    auto incrementalStore = std::make_shared<VCardContactStore>();
    ContactStoreManager::shared().setContactStore(incrementalStore);
    ContactsDataService incremental;
    QTRY_COMPARE(incremental.allContacts().size(), 61);
    // Listings are reused only once the folder has been quiet for a while;
    // the rounds that only rewrite files in place then take that path.
    QTest::qWait(2100);

    for (int round = 0; round < 8; ++round) {
        QSignalSpy published(&incremental, &ContactsDataService::allContactsChanged);
        const bool inPlaceOnly = round % 2 == 0;
        QVERIFY(RingloftTest::writeFile(linkTarget, someCard(random.bounded(nextUid))));
        for (int edit = 0; edit < 6; ++edit) {
            const int what = inPlaceOnly ? 0 : random.bounded(5);
            const QString &file = files.at(random.bounded(files.size()));
            if (what == 0) {
                QVERIFY(RingloftTest::writeFile(file, someCard(random.bounded(nextUid))));
            } else if (what == 1) {
                const QByteArray first = someCard(nextUid++);
                QVERIFY(RingloftTest::writeFile(file, first + someCard(nextUid++)));
            } else if (what == 4) {
                // Written beside it and renamed over it, as sync tools do.
                const QString temporary = book + QStringLiteral("/.new.tmp");
                QVERIFY(RingloftTest::writeFile(temporary, someCard(random.bounded(nextUid))));
                QCOMPARE(std::rename(QFile::encodeName(temporary).constData(),
                                     QFile::encodeName(file).constData()),
                         0);
            } else if (what == 2 && files.size() > 10) {
                QVERIFY(QFile::remove(file));
                files.removeOne(file);
            } else {
                files.append(book + QStringLiteral("/n%1.vcf").arg(nextUid));
                QVERIFY(RingloftTest::writeFile(files.last(), someCard(nextUid++)));
            }
        }
        QVERIFY(published.wait(5000));
        QTest::qWait(3 * VCardContactStore::quietPeriodMs); // the last burst has landed
        const QList<Contact> reloaded = incremental.allContacts();

        ContactStoreManager::shared().setContactStore(std::make_shared<VCardContactStore>());
        {
            ContactsDataService full;
            QSignalSpy fullPublished(&full, &ContactsDataService::allContactsChanged);
            QVERIFY(fullPublished.wait(5000));
            QCOMPARE(describe(reloaded), describe(full.allContacts()));
            for (int number = 100; number < 112; ++number) {
                const QString asked = QStringLiteral("+34600%1").arg(number);
                const ContactNumberMatch expected = scanForNumber(full.allContacts(), asked);
                QCOMPARE(full.contactForNumber(asked), expected);
                QCOMPARE(incremental.contactForNumber(asked), expected);
            }
        }
        ContactStoreManager::shared().setContactStore(incrementalStore);
    }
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
    QTRY_VERIFY(service.permissionError());
    QCOMPARE(service.permissionError()->kind(), ContactStoreManagerError::Kind::fetchError);
    QCOMPARE(service.permissionError()->description(),
             QStringLiteral("💥! Error fetching contacts: %1 cannot be read (Not a directory)")
                 .arg(m_root));
    QCOMPARE(capture.lines(),
             QStringList { QStringLiteral("- Error fetching contacts from containers") });
}

// One book that cannot be read among readable ones: the readable books'
// contacts are listed, and the alert's text names the one that is not.
void TestVCardContactStore::unreadableFolderIsNamedWhileTheOthersShow_data()
{
    QTest::addColumn<QString>("unreadable"); // below the data folder
    QTest::addColumn<bool>("byMode"); // chmod 000 rather than a file in its place
    QTest::addColumn<bool>("inSettings"); // named by a contactFolders entry
    QTest::newRow("contactFolders entry that is a file") << "elsewhere/book" << false << true;
    QTest::newRow("contactFolders entry without permission") << "elsewhere/book" << true << true;
    QTest::newRow("KDE Connect device without permission")
        << "kpeoplevcard/kdeconnect-tablet" << true << false;
    QTest::newRow("book of the default root without permission")
        << "contacts/locked" << true << false;
}

void TestVCardContactStore::unreadableFolderIsNamedWhileTheOthersShow()
{
    QFETCH(QString, unreadable);
    QFETCH(bool, byMode);
    QFETCH(bool, inSettings);
    if (byMode && ::geteuid() == 0)
        QSKIP("root reads a folder whatever its mode");
    QVERIFY(RingloftTest::writeFile(m_root + QStringLiteral("/personal/a.vcf"),
                                    card(QStringLiteral("a"), QStringLiteral("A"))));
    QVERIFY(
        RingloftTest::writeFile(dataHome() + QStringLiteral("/kpeoplevcard/kdeconnect-phone/b.vcf"),
                                card(QStringLiteral("b"), QStringLiteral("B"))));
    const QString path = dataHome() + u'/' + unreadable;
    if (byMode) {
        QVERIFY(RingloftTest::writeFile(path + QStringLiteral("/c.vcf"),
                                        card(QStringLiteral("c"), QStringLiteral("C"))));
        QVERIFY(QFile::setPermissions(path, {}));
    } else {
        QVERIFY(RingloftTest::writeFile(path, "not a folder"));
    }
    if (inSettings)
        QSettings().setValue(StoredPreferences::contactFoldersKey, QStringList { path });

    DiagnosticsCapture capture;
    ContactsDataService service;
    QTRY_COMPARE(ids(service.allContacts()),
                 (QStringList { QStringLiteral("a"), QStringLiteral("b") }));
    QTRY_VERIFY(service.permissionError());
    QCOMPARE(service.permissionError()->kind(), ContactStoreManagerError::Kind::fetchError);
    const QString reason
        = byMode ? QStringLiteral("Permission denied") : QStringLiteral("Not a directory");
    QCOMPARE(
        service.permissionError()->description(),
        QStringLiteral("💥! Error fetching contacts: %1 cannot be read (%2)").arg(path, reason));
    QCOMPARE(capture.lines(),
             QStringList { QStringLiteral("- Error fetching contacts from containers") });
    if (byMode)
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Links whose target is gone, or that lead back to themselves, are neither
// books nor cards: skipped with one line each, not a failure, and not told
// again when the address book changes.
void TestVCardContactStore::linksLeadingNowhereAreSkipped_data()
{
    QTest::addColumn<QStringList>("links"); // name=target, below the root
    QTest::addColumn<QStringList>("reasons"); // one line each, by name
    QTest::newRow("book whose target is gone")
        << QStringList { QStringLiteral("b-book=gone") }
        << QStringList { QStringLiteral("b-book: No such file or directory") };
    QTest::newRow("link to itself")
        << QStringList { QStringLiteral("loop=loop") }
        << QStringList { QStringLiteral("loop: Too many levels of symbolic links") };
    QTest::newRow("two links in a ring")
        << QStringList { QStringLiteral("ring-a=ring-b"), QStringLiteral("ring-b=ring-a") }
        << QStringList { QStringLiteral("ring-a: Too many levels of symbolic links"),
                         QStringLiteral("ring-b: Too many levels of symbolic links") };
    QTest::newRow("card whose target is gone in a book")
        << QStringList { QStringLiteral("personal/z.vcf=personal/gone.vcf") }
        << QStringList { QStringLiteral("personal/z.vcf: No such file or directory") };
    QTest::newRow("card in the root whose target is gone")
        << QStringList { QStringLiteral("y.vcf=gone.vcf") }
        << QStringList { QStringLiteral("y.vcf: No such file or directory") };
}

void TestVCardContactStore::linksLeadingNowhereAreSkipped()
{
    QFETCH(QStringList, links);
    QFETCH(QStringList, reasons);
    QVERIFY(RingloftTest::writeFile(m_root + QStringLiteral("/personal/a.vcf"),
                                    card(QStringLiteral("a"), QStringLiteral("A"))));
    for (const QString &link : std::as_const(links)) {
        const QStringList parts = link.split(u'=');
        QCOMPARE(::symlink(QFile::encodeName(m_root + u'/' + parts.at(1)).constData(),
                           QFile::encodeName(m_root + u'/' + parts.at(0)).constData()),
                 0);
    }
    DiagnosticsCapture capture;
    ContactsDataService service;
    QTRY_COMPARE(ids(service.allContacts()), QStringList { QStringLiteral("a") });
    QVERIFY(!service.permissionError());
    QStringList expected;
    for (const QString &reason : std::as_const(reasons))
        expected.append(QStringLiteral("- Skipping ") + m_root + u'/' + reason);
    // In the order the folder lists its entries.
    const auto sorted = [](QStringList lines) {
        lines.sort();
        return lines;
    };
    QCOMPARE(sorted(capture.lines()), expected);

    // A change of the address book reads it again: still no failure, and
    // nothing said twice.
    QSignalSpy published(&service, &ContactsDataService::allContactsChanged);
    QVERIFY(RingloftTest::writeFile(m_root + QStringLiteral("/personal/b.vcf"),
                                    card(QStringLiteral("b"), QStringLiteral("B"))));
    QTRY_COMPARE(ids(service.allContacts()),
                 (QStringList { QStringLiteral("a"), QStringLiteral("b") }));
    QVERIFY(!service.permissionError());
    QCOMPARE(sorted(capture.lines()), expected);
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

// A contactFolders entry naming a book the default root already holds, and
// another reaching it through a link: one container, its card once.
void TestVCardContactStore::bookNamedTwiceIsReadOnce()
{
    QVERIFY(RingloftTest::writeFile(m_root + QStringLiteral("/book/a.vcf"),
                                    card(QStringLiteral("a"), QStringLiteral("A"))));
    QVERIFY(QFile::link(m_root + QStringLiteral("/book"),
                        RingloftTest::home() + QStringLiteral("/linked-book")));
    QSettings().setValue(
        StoredPreferences::contactFoldersKey,
        QStringList { m_root + QStringLiteral("/book"), QStringLiteral("~/linked-book") });
    VCardContactStore store;
    QList<ContactContainer> containers;
    ContactStoreError error;
    QVERIFY(store.containers(containers, error));
    QCOMPARE(containers.size(), 1);
    ContactsDataService service;
    QTRY_COMPARE(service.allContacts().size(), 1);
}

void TestVCardContactStore::lineWithoutColonKeepsTheCard()
{
    QVERIFY(RingloftTest::writeFile(m_root + QStringLiteral("/book/a.vcf"),
                                    QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Abad;Ana;;;\r\n"
                                               "FN\r\nTEL:600\r\nEND:VCARD\r\n")));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral(
                             "^skipped a line of card 0 at line 1 of .*a\\.vcf - content line "
                             "without a colon at line 4$")));
    ContactsDataService service;
    QTRY_COMPARE(service.allContacts().size(), 1);
    QCOMPARE(service.allContacts().first().contact().phoneNumbers().size(), 1);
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

// The store keeps where a photo lies in its file and reads it back when it
// is shown: the same bytes as the text parsed at load, never the bytes of a
// file that changed since.
void TestVCardContactStore::photosAreReadBackFromTheFile()
{
    const QByteArray png = "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR4nGNgAAACAAFU"
                           "ok9dAAAAAElFTkSuQmCC";
    const QByteArray text = "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:p30\r\nN:Tres;A\r\n"
                            "PHOTO;ENCODING=b;TYPE=PNG:"
        + png.first(40) + "\r\n " + png.sliced(40)
        + "\r\nEND:VCARD\r\n"
          "BEGIN:VCARD\nVERSION:4.0\nUID:p40\nN:Cuatro;B\nPHOTO:data:image/png;base64,"
        + png
        + "\nEND:VCARD\n"
          "BEGIN:VCARD\nVERSION:2.1\nUID:p21\nN:Dos;C\nPHOTO;ENCODING=BASE64;TYPE=PNG:\n  "
        + png.first(30) + "\n  " + png.sliced(30) + "\n\nEND:VCARD\n";
    const QString file = m_root + QStringLiteral("/book/photos.vcf");
    QVERIFY(RingloftTest::writeFile(file, text));
    const VCardParser::Result eager = VCardParser::parse(text, file);
    QCOMPARE(eager.records.size(), 3);

    auto &manager = ContactStoreManager::shared();
    QList<ContactRecord> located;
    for (const ContactRecord &want : eager.records) {
        const std::optional<Contact> found = manager.fetchContact(want.identifier());
        QVERIFY(found);
        const ContactRecord &got = found->contact();
        QVERIFY(got.imageDataAvailable());
        QCOMPARE(got.encodedImageData(), want.encodedImageData());
        QCOMPARE(got.thumbnailImageData(), QByteArray::fromBase64(png));
        located.append(got);
    }

    // Rewritten with the photos elsewhere: the records read before must not
    // give bytes from the new text.
    QByteArray changed = text;
    changed.replace("N:Tres;A", "N:Tres;Ana Maria");
    QVERIFY(RingloftTest::writeFile(file, changed));
    for (const ContactRecord &old : std::as_const(located)) {
        QVERIFY(old.imageDataAvailable());
        QCOMPARE(old.thumbnailImageData(), QByteArray());
        QCOMPARE(old.encodedImageData(), QByteArray());
    }
    // Removed: no photo, and no crash.
    QVERIFY(QFile::remove(file));
    QCOMPARE(located.first().thumbnailImageData(), QByteArray());
}

RINGLOFT_TEST_MAIN(TestVCardContactStore)
#include "tst_vcardcontactstore.moc"

// A load still holding the store when it is replaced drops the last
// reference on its own thread; the store, and its folder watcher's
// notifier, are deleted on the thread they live on all the same.
void TestVCardContactStore::storeReplacedWhileLoadingGoesOnItsThread()
{
    auto own = std::make_shared<VCardContactStore>();
    const QPointer<VCardContactStore> watched = own.get();
    ContactStoreManager::shared().setContactStore(std::move(own));
    std::shared_ptr<ContactStore> heldByTheLoad = ContactStoreManager::shared().contactStore();
    ContactStoreManager::shared().setContactStore(nullptr);

    std::thread load([held = std::move(heldByTheLoad)]() mutable { held.reset(); });
    load.join();
    QVERIFY2(watched, "the store was deleted on the loading thread");
    QTRY_VERIFY(!watched);
}
