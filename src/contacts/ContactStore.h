// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ContactRecord.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// A failure of the contact store, with the sentence that explains it.
struct ContactStoreError
{
    QString localizedDescription;

    bool operator==(const ContactStoreError &) const = default;
};

// One address book of the store.
struct ContactContainer
{
    QString identifier;
    QString name;

    bool operator==(const ContactContainer &) const = default;
};

// The desktop's contact store: where the records live, whether we may read
// them, and a notification when they change. Every operation may be called
// from any thread; the reads block the caller while they work.
class ContactStore : public QObject
{
    Q_OBJECT

public:
    // In the order of their raw values.
    enum class AuthorizationStatus {
        notDetermined = 0,
        restricted = 1,
        denied = 2,
        authorized = 3,
    };

    // Called on a thread of the store's choosing.
    using AccessHandler
        = std::function<void(bool granted, const std::optional<ContactStoreError> &error)>;

    using QObject::QObject;

    virtual AuthorizationStatus authorizationStatus() const = 0;
    virtual void requestAccess(AccessHandler handler) = 0;

    // Every container, in the store's order.
    virtual bool containers(QList<ContactContainer> &containers, ContactStoreError &error) = 0;
    // The records of one container, in the store's order. `keys` names the
    // record fields the caller needs; a store may fill in more.
    virtual bool unifiedContacts(const QString &containerIdentifier, const QStringList &keys,
                                 QList<ContactRecord> &records, ContactStoreError &error)
        = 0;
    virtual bool unifiedContact(const QString &identifier, const QStringList &keys,
                                ContactRecord &record, ContactStoreError &error)
        = 0;

Q_SIGNALS:
    // Once per change of the store (a burst of changes counts as one); may
    // be emitted from any thread.
    void storeDidChange();
};
