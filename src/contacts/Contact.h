// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ContactRecord.h"
#include "calls/CallTypes.h"

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>

// A phone number as written, with its label.
struct NumberStruct
{
    QString value;
    QString type;

    bool operator==(const NumberStruct &) const = default;
};

// A contact of the store: its record, plus slots for details. The contacts
// service and the fetch by identifier fill in only the record; the details
// are derived from it on demand (phoneNumbersByLabel, eMailsByLabel).
// A value: copies share the record's data.
class Contact
{
    Q_GADGET
    Q_PROPERTY(QString id READ id CONSTANT FINAL)
    Q_PROPERTY(QString displayName READ displayName CONSTANT FINAL)
    Q_PROPERTY(QString fullName READ fullName CONSTANT FINAL)
    Q_PROPERTY(QString organizationName READ organizationName CONSTANT FINAL)
    Q_PROPERTY(QString title READ title CONSTANT FINAL)

public:
    Contact() = default;
    explicit Contact(ContactRecord record)
        : m_contact(std::move(record))
    {
    }

    // The store identifier; two contacts are the same exactly when their
    // identifiers are equal.
    QString id() const { return m_contact.identifier(); }
    const ContactRecord &contact() const { return m_contact; }
    // A slot that nothing fills: always empty. Kept out of the contact
    // itself, which the list holds one of for every record.
    const QList<NumberStruct> &phoneNumbers() const;

    QMap<QString, QStringList> alleMails;
    QMap<QString, QStringList> allSocialAccounts;
    QMap<QString, QString> allAdresses;

    QString displayName() const;
    QString fullName() const { return formattedFullName(m_contact); }
    QString organizationName() const { return m_contact.organizationName(); }
    // What a list shows as the contact's name: the display name, else the
    // organization, else the first phone number, else the first e-mail
    // address, so that a card with a number alone can still be found.
    QString title() const;

    bool operator==(const Contact &other) const { return id() == other.id(); }

private:
    ContactRecord m_contact;
};

// The detail group a contact card shows.
enum class TypeOfContactDetails {
    phoneNumbers,
    eMailAccounts,
    socialAccounts,
};

// One selectable detail chip of a contact card.
struct SelectableKeyTag
{
    QString text; // the label of the chip's group
    QString number; // the value, as written in the store
    CallTypes type;

    // Label, full stop, value: chips with the same label and value share it.
    QString id() const { return text + QLatin1Char('.') + number; }
    bool operator==(const SelectableKeyTag &) const = default;
};

// Detail values by the display text of their label.
using LabelMap = QMap<QString, QStringList>;

struct DetailGroup
{
    QString label;
    QStringList values;

    bool operator==(const DetailGroup &) const = default;
};

// The record's phone numbers (as written) by label text; entries without a
// label are left out, a label whose text is empty counts as "other".
LabelMap phoneNumbersByLabel(const ContactRecord &record);
// The same for the e-mail addresses.
LabelMap eMailsByLabel(const ContactRecord &record);
// The groups ordered by label, descending, by character code.
QList<DetailGroup> sortedDetailGroups(const LabelMap &labels);
// The name line of the contact card: given and family name, or whichever of
// them is set; empty when neither is.
QString displayName(const ContactRecord &record);

Q_DECLARE_METATYPE(Contact)
