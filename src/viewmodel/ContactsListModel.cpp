// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ContactsListModel.h"

void ContactsListModel::setContacts(const QList<Contact> &contacts)
{
    // Contacts compare by identifier, so a view would take a contact read
    // again with other details for the one it holds and keep showing the
    // old details (QML skips writing a property an equal value). A row
    // stays only while its contact is the same record; a changed card is
    // its row removed and inserted again, and views build it anew.
    replaceRows(
        m_contacts, contacts,
        [](const Contact &a, const Contact &b) { return a.contact().isSharedWith(b.contact()); },
        false);
}

QVariant ContactsListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Contact &contact = m_contacts.at(index.row());
    switch (role) {
    case ContactRole:
        return QVariant::fromValue(contact);
    case IdentifierRole:
        return contact.id();
    case Qt::DisplayRole:
    case FullNameRole:
        return contact.fullName();
    case DisplayNameRole:
        return contact.displayName();
    case GivenNameRole:
        return contact.contact().givenName();
    case FamilyNameRole:
        return contact.contact().familyName();
    case OrganizationNameRole:
        return contact.organizationName();
    default:
        return {};
    }
}

QHash<int, QByteArray> ContactsListModel::roleNames() const
{
    return {
        { ContactRole, "contact" },
        { IdentifierRole, "identifier" },
        { FullNameRole, "fullName" },
        { DisplayNameRole, "displayName" },
        { GivenNameRole, "givenName" },
        { FamilyNameRole, "familyName" },
        { OrganizationNameRole, "organizationName" },
    };
}
