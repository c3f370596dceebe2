// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ContactStoreManager.h"

#include "VCardContactStore.h"
#include "platform/Diagnostics.h"

#include <QCoreApplication>
#include <QThread>

ContactStoreManager &ContactStoreManager::shared()
{
    // Created once, even when several threads get here together.
    static ContactStoreManager *manager = [] {
        auto *created = new ContactStoreManager;
        if (QCoreApplication *app = QCoreApplication::instance();
            app && created->thread() != app->thread())
            created->moveToThread(app->thread());
        return created;
    }();
    return *manager;
}

namespace {

// The last holder of a store may be a thread that was loading from it when
// the store was replaced. A store is an object of the thread it lives on
// (its folder watcher's notifier most of all): it goes there, never on the
// loading thread.
std::shared_ptr<ContactStore> releasedOnItsThread(std::shared_ptr<ContactStore> store)
{
    ContactStore *raw = store.get();
    return std::shared_ptr<ContactStore>(raw, [held = std::move(store)](ContactStore *) mutable {
        if (QThread::currentThread() == held->thread()) {
            held.reset();
            return;
        }
        ContactStore *object = held.get();
        QMetaObject::invokeMethod(
            object, [last = std::move(held)] {}, Qt::QueuedConnection);
    });
}

} // namespace

ContactStoreManager::ContactStoreManager()
{
    setContactStore(nullptr);
}

ContactStoreManager::~ContactStoreManager() = default;

const QStringList &ContactStoreManager::defaultKeys()
{
    static const QStringList keys {
        QStringLiteral("fullNameFormatterKeys"),
        QStringLiteral("givenName"),
        QStringLiteral("middleName"),
        QStringLiteral("familyName"),
        QStringLiteral("birthday"),
        QStringLiteral("imageDataAvailable"),
        QStringLiteral("thumbnailImageData"),
        QStringLiteral("postalAddresses"),
        QStringLiteral("organizationName"),
        QStringLiteral("jobTitle"),
        QStringLiteral("emailAddresses"),
        QStringLiteral("phoneNumbers"),
        QStringLiteral("socialProfiles"),
    };
    return keys;
}

void ContactStoreManager::setContactStore(std::shared_ptr<ContactStore> store)
{
    if (!store) {
        auto own = std::make_shared<VCardContactStore>();
        if (own->thread() != thread())
            own->moveToThread(thread());
        store = std::move(own);
    }
    store = releasedOnItsThread(std::move(store));
    QMutexLocker lock(&m_mutex);
    if (m_contactStore)
        disconnect(m_contactStore.get(), nullptr, this, nullptr);
    m_contactStore = std::move(store);
    connect(m_contactStore.get(), &ContactStore::storeDidChange, this,
            &ContactStoreManager::contactStoreDidChange);
}

std::shared_ptr<ContactStore> ContactStoreManager::contactStore() const
{
    QMutexLocker lock(&m_mutex);
    return m_contactStore;
}

ContactStore::AuthorizationStatus ContactStoreManager::authorizationStatus() const
{
    return contactStore()->authorizationStatus();
}

void ContactStoreManager::requestAccess(AccessCompletion completion)
{
    contactStore()->requestAccess([completion = std::move(completion)](
                                      bool granted, const std::optional<ContactStoreError> &error) {
        if (error)
            completion(ContactStoreManagerError::permissionError());
        completion(granted);
    });
}

void ContactStoreManager::fetchAllContacts(const std::optional<QStringList> &keys,
                                           const FetchCompletion &completion)
{
    const QStringList &keysToFetch = keys ? *keys : defaultKeys();
    const std::shared_ptr<ContactStore> store = contactStore();

    QList<ContactContainer> containers;
    ContactStoreError error;
    if (!store->containers(containers, error)) {
        Diagnostics::print(QStringLiteral("- Error fetching containers"));
        completion(ContactStoreManagerError::containerError(error));
        containers.clear();
    }

    Records records;
    // Every book that cannot be read is named in one error, after the
    // others have been read.
    QStringList unreadable;
    for (const ContactContainer &container : std::as_const(containers)) {
        QList<ContactRecord> some;
        ContactStoreError containerError;
        if (store->unifiedContacts(container.identifier, keysToFetch, some, containerError)) {
            if (records.isEmpty())
                records = std::move(some); // shared with the store's cache, not copied
            else
                records.append(some);
            continue;
        }
        Diagnostics::print(QStringLiteral("- Error fetching contacts from containers"));
        unreadable.append(containerError.localizedDescription);
    }
    if (!unreadable.isEmpty()) {
        const ContactStoreError containerError { unreadable.join(QStringLiteral("; ")) };
        QMetaObject::invokeMethod(
            this,
            [completion, containerError] {
                completion(ContactStoreManagerError::fetchError(containerError));
            },
            Qt::QueuedConnection);
    }
    completion(std::move(records));
}

std::optional<Contact> ContactStoreManager::fetchContact(const QString &identifier)
{
    ContactRecord record;
    ContactStoreError error;
    if (contactStore()->unifiedContact(identifier, defaultKeys(), record, error))
        return Contact(record);
    Diagnostics::print(QStringLiteral("Error fetching contact with id: '") + identifier
                       + QStringLiteral("'from containers"));
    return std::nullopt;
}
