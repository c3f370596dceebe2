// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Contact.h"
#include "ContactStoreManager.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QThreadPool>
#include <QVarLengthArray>

#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

// Which contact holds a number, and under which label.
struct ContactNumberMatch
{
    std::optional<Contact> contact;
    QString label;
    QString number; // the number as it was asked for

    bool operator==(const ContactNumberMatch &) const = default;
};

// Keeps the application's list of contacts in step with the contact store:
// checks access and loads at creation, reloads the whole list when the
// store changes, publishes the last failure. The store is read and the list
// sorted on a thread of the service's own, one load after the other, so the
// window never waits; the published values change on the main thread only.
class ContactsDataService : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QList<Contact> allContacts READ allContacts NOTIFY allContactsChanged FINAL)
    Q_PROPERTY(std::optional<ContactStoreManagerError> permissionError READ permissionError NOTIFY
                   permissionErrorChanged FINAL)

public:
    // Whether the service loads as it is made, or waits for loadContacts().
    enum class Load { atOnce, whenAsked };

    explicit ContactsDataService(QObject *parent = nullptr, Load load = Load::atOnce);
    ~ContactsDataService() override;

    // Every contact of every container, sorted by family name.
    const QList<Contact> &allContacts() const { return m_allContacts; }
    // The last access or fetch failure; never cleared once set.
    const std::optional<ContactStoreManagerError> &permissionError() const
    {
        return m_permissionError;
    }

    // Checks access (asking for it when not yet granted) and loads.
    void loadContacts();
    // The store changed: reload.
    void addressBookDidChange();

    // The first contact, in list order, with a number whose decimal digits
    // are those of `number`; its label is the first such number's label in
    // display order. No contact, and empty texts, when none matches.
    ContactNumberMatch contactForNumber(const QString &number) const;

    // The sort key of a family name: diacritics removed, case kept.
    static QString sortKey(const QString &familyName);
    // Every decimal digit of `text`, in order.
    static QString decimalDigits(const QString &text);

Q_SIGNALS:
    void allContactsChanged();
    void permissionErrorChanged();

private:
    // The owner of a number: its record (the list holds Contact(record)), so
    // that the index does not depend on positions in the list and a reload
    // can patch it instead of building it again; and which of its numbers
    // it is, for the label (its text is worked out when asked for rather
    // than kept in every entry).
    struct NumberOwner
    {
        ContactRecord record;
        qint32 phone = -1; // in record.phoneNumbers(); -1 when nobody has the number
    };
    using NumberIndex = QHash<QString, NumberOwner>;
    struct Snapshot
    {
        QList<Contact> contacts;
        // The whole index, or (`patch`) the entries to change in the last
        // one: an owner without a number (phone -1) removes it.
        NumberIndex numbers;
        bool patch = false;
    };
    // What the list and the number index need of one record: its sort key,
    // a filter of its numbers (two bits of 64 for each, see numberFilter);
    // and where the record stood in the store's order and in the list at
    // the last load that saw it.
    struct Derived
    {
        ContactRecord record;
        QString sortKey; // null when it is the family name itself
        quint64 numbers = 0;
        qint32 storeIndex = -1;
        qint32 listIndex = -1;
        quint32 load = 0; // the last load that saw it
    };
    // The derived values of the last load, by record (sharedDataKey). A
    // reload works them out again only for the records that changed; loads
    // run one at a time, so one load owns it.
    struct DerivedCache
    {
        std::unordered_map<const void *, Derived> byRecord;
        qsizetype listSize = 0; // of the last load
        quint32 loads = 0;
    };
    // The digits of a record's numbers with their label texts, in the order
    // contactForNumber looks at them.
    struct RecordNumber
    {
        QString digits;
        QString label; // display text, only to order them: empty for a single number
        qint32 phone; // in record.phoneNumbers()
    };
    using RecordNumbers = QVarLengthArray<RecordNumber, 4>;

    class SnapshotBuilder; // the steps of makeSnapshot

    static Snapshot makeSnapshot(const QList<ContactRecord> &records, DerivedCache &cache);
    // Fills in the values derived from `derived.record`.
    static void derive(Derived &derived);
    static void numbersOf(const ContactRecord &record, RecordNumbers &numbers);
    // The display text of a phone number's label; "other" for an empty one.
    static QString labelText(const LabeledValue &phone);
    void reload();
    void publish(Snapshot snapshot);
    void setPermissionError(const ContactStoreManagerError &error);

    ContactStoreManager &m_contactStore;
    QList<Contact> m_allContacts;
    std::optional<ContactStoreManagerError> m_permissionError;
    NumberIndex m_numberOwners;
    std::shared_ptr<DerivedCache> m_derived = std::make_shared<DerivedCache>();
    QThreadPool m_loader;
};
