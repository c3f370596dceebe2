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
    qsizetype size() const override { return m_contacts.size(); }

private:
    QList<Contact> m_contacts;
};
