// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ContactChoices.h"

#include <QSet>

QString ContactChoice::keyId() const
{
    return hasChip() ? SelectableKeyTag { label, value, CallTypes::telephone }.id() : QString();
}

QList<DetailGroup> ContactChoices::detailGroups(const Contact &contact,
                                                TypeOfContactDetails details)
{
    switch (details) {
    case TypeOfContactDetails::phoneNumbers:
        return sortedDetailGroups(phoneNumbersByLabel(contact.contact()));
    case TypeOfContactDetails::eMailAccounts:
        return sortedDetailGroups(eMailsByLabel(contact.contact()));
    case TypeOfContactDetails::socialAccounts:
        break;
    }
    return {};
}

ContactChoice ContactChoices::resolve(const Contact &contact, const Stored &stored)
{
    ContactChoice choice;
    choice.kind = stored.kind;

    QList<DetailGroup> groups;
    if (stored.details) {
        choice.details = *stored.details;
        groups = detailGroups(contact, choice.details);
    }
    if (groups.isEmpty()) {
        // Nothing chosen yet, or the chosen group has lost its details.
        for (const TypeOfContactDetails details :
             { TypeOfContactDetails::phoneNumbers, TypeOfContactDetails::eMailAccounts }) {
            if (QList<DetailGroup> found = detailGroups(contact, details); !found.isEmpty()) {
                choice.details = details;
                groups = std::move(found);
                break;
            }
        }
    }
    if (groups.isEmpty() || groups.first().values.isEmpty())
        return choice;

    // The chosen chip if the contact still has it; else its value under
    // another label (the label was edited); else the first chip.
    choice.label = groups.first().label;
    choice.value = groups.first().values.first();
    if (stored.chip && choice.details == stored.details) {
        const QString &value = stored.chip->values.first();
        bool found = false;
        for (const DetailGroup &group : std::as_const(groups)) {
            if (!group.values.contains(value))
                continue;
            if (!found || group.label == stored.chip->label) {
                choice.label = group.label;
                choice.value = value;
                found = true;
            }
        }
    }
    return choice;
}

ContactChoice ContactChoices::choice(const Contact &contact) const
{
    const auto stored = m_choices.constFind(contact.id());
    return resolve(contact, stored == m_choices.cend() ? Stored() : *stored);
}

void ContactChoices::store(const Contact &contact, const Stored &stored)
{
    const ContactChoice before = choice(contact);
    m_choices.insert(contact.id(), stored);
    if (choice(contact) != before)
        Q_EMIT choiceChanged(contact.id());
}

void ContactChoices::chooseDetails(const Contact &contact, TypeOfContactDetails details)
{
    Stored stored = m_choices.value(contact.id());
    stored.details = details;
    stored.chip.reset();
    store(contact, stored);
}

void ContactChoices::chooseFirstDetails(const Contact &contact)
{
    Stored stored = m_choices.value(contact.id());
    stored.details.reset();
    stored.chip.reset();
    store(contact, stored);
}

void ContactChoices::chooseChip(const Contact &contact, const QString &label, const QString &value)
{
    Stored stored = m_choices.value(contact.id());
    // The chip belongs to the group the card shows.
    stored.details = choice(contact).details;
    stored.chip = DetailGroup { label, { value } };
    store(contact, stored);
}

void ContactChoices::chooseKind(const Contact &contact, CallTypes::Kind kind)
{
    Stored stored = m_choices.value(contact.id());
    stored.kind = kind;
    store(contact, stored);
}

void ContactChoices::retain(const QList<Contact> &contacts)
{
    if (m_choices.isEmpty())
        return;
    QSet<QString> kept;
    for (const Contact &contact : contacts) {
        if (m_choices.contains(contact.id()))
            kept.insert(contact.id());
    }
    m_choices.removeIf([&kept](const auto &entry) { return !kept.contains(entry.key()); });
}
