// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ContactsListModel.h"

void ContactsListModel::setContacts(const QList<Contact> &contacts)
{
    // A contact is a value: one whose card changed keeps its row and shows
    // the new details.
    replaceRows(m_contacts, contacts, std::equal_to<>(), true);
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
