// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "contacts/ContactStore.h"
#include "contacts/ContactStoreManager.h"

#include <QHash>
#include <QMutex>

#include <memory>

// A contact store held in memory: containers in order, each with its
// records or with the error reading it gives.
class FakeContactStore final : public ContactStore
{
public:
    struct Container
    {
        QString identifier;
        QList<ContactRecord> records;
        std::optional<ContactStoreError> error;
    };

    AuthorizationStatus status = AuthorizationStatus::authorized;
    bool granted = true;
    std::optional<ContactStoreError> accessError;
    std::optional<ContactStoreError> containersError;
    QList<Container> books;

    void setRecords(const QList<ContactRecord> &records)
    {
        QMutexLocker lock(&mutex);
        books = { { QStringLiteral("book"), records, std::nullopt } };
    }

    AuthorizationStatus authorizationStatus() const override { return status; }
    void requestAccess(AccessHandler handler) override { handler(granted, accessError); }
    bool containers(QList<ContactContainer> &containers, ContactStoreError &error) override
    {
        QMutexLocker lock(&mutex);
        if (containersError) {
            error = *containersError;
            return false;
        }
        for (const Container &book : std::as_const(books))
            containers.append({ book.identifier, book.identifier });
        return true;
    }
    bool unifiedContacts(const QString &identifier, const QStringList &,
                         QList<ContactRecord> &records, ContactStoreError &error) override
    {
        QMutexLocker lock(&mutex);
        for (const Container &book : std::as_const(books)) {
            if (book.identifier != identifier)
                continue;
            if (book.error) {
                error = *book.error;
                return false;
            }
            records = book.records;
            return true;
        }
        error = { QStringLiteral("no such container") };
        return false;
    }
    bool unifiedContact(const QString &identifier, const QStringList &, ContactRecord &record,
                        ContactStoreError &error) override
    {
        QMutexLocker lock(&mutex);
        for (const Container &book : std::as_const(books)) {
            for (const ContactRecord &one : book.records) {
                if (one.identifier() == identifier) {
                    record = one;
                    return true;
                }
            }
        }
        error = { QStringLiteral("not found") };
        return false;
    }

    QMutex mutex;
};

// A record with the given names and phone numbers ("label constant", value).
inline ContactRecord makeRecord(const QString &identifier, const QString &family,
                                const QString &given = {}, const QList<LabeledValue> &phones = {})
{
    ContactRecord record;
    record.setIdentifier(identifier);
    record.setFamilyName(family);
    record.setGivenName(given);
    record.setPhoneNumbers(phones);
    return record;
}

// Puts a store into ContactStoreManager::shared() while it lives, and the
// desktop's own store back afterwards.
class FakeContactStoreInstaller
{
public:
    explicit FakeContactStoreInstaller(std::shared_ptr<ContactStore> store)
    {
        ContactStoreManager::shared().setContactStore(std::move(store));
    }
    ~FakeContactStoreInstaller() { ContactStoreManager::shared().setContactStore(nullptr); }
    FakeContactStoreInstaller(const FakeContactStoreInstaller &) = delete;
    FakeContactStoreInstaller &operator=(const FakeContactStoreInstaller &) = delete;
};
