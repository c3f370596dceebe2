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
    //
    // The common beginning and end stay; the rows between them are removed
    // and the new ones inserted, with no row copied: the list of thousands
    // is swapped whole, and the one it replaces freed on another thread.
    const auto same
        = [](const Contact &a, const Contact &b) { return a.contact().isSharedWith(b.contact()); };
    const qsizetype oldSize = m_contacts.size();
    const qsizetype newSize = contacts.size();
    qsizetype prefix = 0;
    while (prefix < oldSize && prefix < newSize && same(m_contacts.at(prefix), contacts.at(prefix)))
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < oldSize - prefix && suffix < newSize - prefix
           && same(m_contacts.at(oldSize - 1 - suffix), contacts.at(newSize - 1 - suffix)))
        ++suffix;
    const qsizetype removed = oldSize - prefix - suffix;
    const qsizetype inserted = newSize - prefix - suffix;
    if (removed > 0) {
        beginRemoveRows({}, int(prefix), int(prefix + removed - 1));
        m_hiddenFrom = prefix;
        m_hiddenCount = removed;
        endRemoveRows();
    }
    if (inserted > 0)
        beginInsertRows({}, int(prefix), int(prefix + inserted - 1));
    QList<Contact> replaced = std::exchange(m_contacts, contacts);
    m_hiddenFrom = 0;
    m_hiddenCount = 0;
    if (inserted > 0)
        endInsertRows();
    releaseElsewhere(std::move(replaced));
    if (oldSize != newSize)
        Q_EMIT countChanged();
}

QVariant ContactsListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Contact &contact = contactAt(index.row());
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
