// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Contact.h"
#include "ContactStore.h"
#include "ContactStoreManagerError.h"
#include "platform/Result.h"

#include <QMutex>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// The one component that talks to the contact store: asks for access,
// reads every contact of every container, reads one contact by identifier.
// One instance serves the process (`shared()`); its store can be replaced,
// which is how the tests run it.
class ContactStoreManager : public QObject
{
    Q_OBJECT

public:
    using Records = QList<ContactRecord>;
    using FetchResult = Result<Records, ContactStoreManagerError>;
    using AccessResult = Result<bool, ContactStoreManagerError>;
    using FetchCompletion = std::function<void(const FetchResult &)>;
    using AccessCompletion = std::function<void(const AccessResult &)>;

    static ContactStoreManager &shared();

    // The record fields both fetches ask for.
    static const QStringList &defaultKeys();

    ContactStore::AuthorizationStatus authorizationStatus() const;

    // The completion runs on a thread of the store's choosing: first a
    // failure (`permissionError`) when the store answered with an error,
    // then in every case a success carrying whether access was granted.
    void requestAccess(AccessCompletion completion);

    // Reads every container on the calling thread. The completion gets, in
    // this order: `containerError` when the containers cannot be listed
    // (directly, on this thread), one `fetchError` naming every container
    // that cannot be read (later, on the main thread), and the records of all
    // readable containers in store order (directly). Not de-duplicated, not
    // sorted.
    void fetchAllContacts(const std::optional<QStringList> &keys,
                          const FetchCompletion &completion);

    // The contact with that store identifier, carrying only its record.
    std::optional<Contact> fetchContact(const QString &identifier);

    // The store's change notification, forwarded from the current store.
    // An empty pointer puts the desktop's own store back.
    void setContactStore(std::shared_ptr<ContactStore> store);
    std::shared_ptr<ContactStore> contactStore() const;

Q_SIGNALS:
    void contactStoreDidChange();

private:
    ContactStoreManager();
    ~ContactStoreManager() override;

    mutable QMutex m_mutex;
    std::shared_ptr<ContactStore> m_contactStore;
};
