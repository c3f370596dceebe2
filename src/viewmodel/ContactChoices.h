// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calls/CallTypes.h"
#include "contacts/Contact.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

// What a person chose on a contact's card: the group of details it shows,
// the chip of that group (its label and value) and the kind of launch a
// double click on the value makes.
struct ContactChoice
{
    TypeOfContactDetails details = TypeOfContactDetails::phoneNumbers;
    QString label; // the chip's group label; empty when no chip is chosen
    QString value; // the chip's value, as written in the store
    CallTypes::Kind kind = CallTypes::telephone;

    bool hasChip() const { return !label.isEmpty() || !value.isEmpty(); }
    // The chip's identifier (SelectableKeyTag::id()); empty when none.
    QString keyId() const;
    bool operator==(const ContactChoice &) const = default;
};

// The choices made on contact cards, by contact identifier. A card is a
// list delegate, destroyed and built again whenever its row is (a change of
// the address book, a search, scrolling away and back); it reads and writes
// its choice here, so the card built again shows what was chosen on the
// one before it, and two cards of one contact show the same.
//
// A choice is read against the contact as it is now. A chosen value that
// left the contact gives way to the first chip of its group, and a group
// left without details to the first group that has some, so the value is
// never empty while the contact has any.
class ContactChoices : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The groups of `details` on `contact`, in display order.
    static QList<DetailGroup> detailGroups(const Contact &contact, TypeOfContactDetails details);

    // The choice for `contact` as it is now. Before any, the first chip of
    // the phone numbers, else of the e-mail addresses.
    ContactChoice choice(const Contact &contact) const;
    // What choice() gives before any choice.
    static ContactChoice firstChoice(const Contact &contact) { return resolve(contact, {}); }

    // Shows `details` with its first chip chosen; the kind stays.
    void chooseDetails(const Contact &contact, TypeOfContactDetails details);
    // The first group with details and its first chip, as before any
    // choice; the kind stays.
    void chooseFirstDetails(const Contact &contact);
    // Chooses the chip `label` with `value` in the group shown.
    void chooseChip(const Contact &contact, const QString &label, const QString &value);
    void chooseKind(const Contact &contact, CallTypes::Kind kind);

    // Forgets the choices of contacts not in `contacts`.
    void retain(const QList<Contact> &contacts);
    bool isEmpty() const { return m_choices.isEmpty(); }

Q_SIGNALS:
    // What choice(contact) gives for the contact `identifier` may differ.
    void choiceChanged(const QString &identifier);

private:
    // What was chosen, as chosen: resolved against the contact on reading.
    struct Stored
    {
        std::optional<TypeOfContactDetails> details; // none: the first with details
        std::optional<DetailGroup> chip; // a label and one value; none: the first
        CallTypes::Kind kind = CallTypes::telephone;
    };

    static ContactChoice resolve(const Contact &contact, const Stored &stored);
    void store(const Contact &contact, const Stored &stored);

    QHash<QString, Stored> m_choices;
};
