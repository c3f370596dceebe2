// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ListScreensTestSupport.h"

#include "FakeContactStore.h"
#include "TestMain.h"
#include "contacts/ContactStoreManager.h"
#include "store/CoreDataManager.h"
#include "store/FavoritesDataService.h"
#include "store/RecentCallEntity.h"
#include "store/StoreDatabase.h"
#include "ui/common/AppearancePalette.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QQuickWindow>
#include <QStandardPaths>

ListScreensTestSupport::~ListScreensTestSupport()
{
    useDesktopContactStore();
}

void ListScreensTestSupport::addRecentCall(const QString &value, const QString &callType,
                                           const QString &contactID, const QString &tag,
                                           const QDateTime &date)
{
    CoreDataManager &store = CoreDataManager::shared();
    auto *entry = store.viewContext().insertNew<RecentCallEntity>();
    entry->setDestinationValue(value);
    entry->setCallType(callType);
    entry->setContactID(contactID);
    entry->setDestinationTag(tag);
    entry->setDate(date);
    entry->setUrl(value);
    store.save();
}

void ListScreensTestSupport::writeCard(const QString &uid, const QStringList &lines)
{
    const QString card = QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:") + uid
        + QStringLiteral("\r\n") + lines.join(QStringLiteral("\r\n"))
        + QStringLiteral("\r\nEND:VCARD\r\n");
    RingloftTest::writeFile(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                                + QStringLiteral("/contacts/personal/") + uid
                                + QStringLiteral(".vcf"),
                            card.toUtf8());
}

void ListScreensTestSupport::writeCardWithPhoto(const QString &uid, const QString &givenName,
                                                const QString &familyName, int size)
{
    QImage photo(size, size, QImage::Format_RGB32);
    photo.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "PNG");
    writeCard(
        uid,
        { QStringLiteral("N:%1;%2;;;").arg(familyName, givenName),
          QStringLiteral("FN:%1 %2").arg(givenName, familyName),
          QStringLiteral("PHOTO;ENCODING=b;TYPE=PNG:") + QString::fromLatin1(png.toBase64()) });
}

void ListScreensTestSupport::removeAllCards()
{
    QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
         + QStringLiteral("/contacts/personal"))
        .removeRecursively();
}

void ListScreensTestSupport::useDeniedContactStore()
{
    auto store = std::make_shared<FakeContactStore>();
    store->containersError = ContactStoreError { QStringLiteral("access to the contacts denied") };
    ContactStoreManager::shared().setContactStore(store);
    m_storeReplaced = true;
}

void ListScreensTestSupport::useDesktopContactStore()
{
    if (!std::exchange(m_storeReplaced, false))
        return;
    ContactStoreManager::shared().setContactStore(nullptr);
}

void ListScreensTestSupport::setDarkAppearance(bool dark)
{
    QGuiApplication::setPalette(dark ? AppearancePalette::palette(true) : QPalette());
    // The test's window draws its controls with it too, as Ringloft's do.
    const QList<QWindow *> windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows)
        AppearancePalette::follow(qobject_cast<QQuickWindow *>(window));
}

QStringList ListScreensTestSupport::telcoNamesAfterReopening()
{
    const QString path = CoreDataManager::shared().database().path();
    CoreDataManager::resetShared(path);
    FavoritesDataService favorites;
    QStringList names;
    for (const FavoriteTelcoEntity *telco : favorites.savedFavoriteTelcos())
        names.append(telco->telcoName());
    return names;
}
