// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DiffingListModel.h"
#include "contacts/Contact.h"

// A list of contacts as the screens show them.
class ContactsListModel : public DiffingListModel
{
    Q_OBJECT

public:
    enum Role {
        ContactRole = Qt::UserRole + 1,
        IdentifierRole,
        FullNameRole,
        DisplayNameRole,
        GivenNameRole,
        FamilyNameRole,
        OrganizationNameRole,
    };
    Q_ENUM(Role)

    using DiffingListModel::DiffingListModel;

    void setContacts(const QList<Contact> &contacts);
    const QList<Contact> &contacts() const { return m_contacts; }

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

protected:
    qsizetype size() const override { return m_contacts.size() - m_hiddenCount; }

private:
    // The row `row` as views see it now.
    const Contact &contactAt(qsizetype row) const
    {
        return m_contacts.at(row >= m_hiddenFrom ? row + m_hiddenCount : row);
    }

    QList<Contact> m_contacts;
    // While views are told of removed rows, those rows stay in m_contacts
    // but are left out: none of the others is copied on the way.
    qsizetype m_hiddenFrom = 0;
    qsizetype m_hiddenCount = 0;
};
