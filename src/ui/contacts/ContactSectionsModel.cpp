// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ContactSectionsModel.h"

#include "contacts/ContactSearch.h"
#include "viewmodel/HomeWindowViewModel.h"

ContactSectionsModel::ContactSectionsModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void ContactSectionsModel::setVm(HomeWindowViewModel *vm)
{
    if (m_vm == vm)
        return;
    if (m_vm) {
        disconnect(m_vm, nullptr, this, nullptr);
        disconnect(m_vm->allContacts(), nullptr, this, nullptr);
        disconnect(m_vm->filteredContacts(), nullptr, this, nullptr);
    }
    m_vm = vm;
    if (vm) {
        // Several of these change together; one rebuild after them is enough.
        const auto later = [this] {
            QMetaObject::invokeMethod(this, &ContactSectionsModel::rebuild, Qt::QueuedConnection);
        };
        connect(vm, &HomeWindowViewModel::contactsToShowChanged, this, later);
        connect(vm, &HomeWindowViewModel::searchTextForContactsChanged, this, later);
        for (QAbstractItemModel *list :
             { static_cast<QAbstractItemModel *>(vm->allContacts()),
               static_cast<QAbstractItemModel *>(vm->filteredContacts()) }) {
            connect(list, &QAbstractItemModel::modelReset, this, later);
            connect(list, &QAbstractItemModel::rowsInserted, this, later);
            connect(list, &QAbstractItemModel::rowsRemoved, this, later);
            connect(list, &QAbstractItemModel::rowsMoved, this, later);
            connect(list, &QAbstractItemModel::dataChanged, this, later);
        }
    }
    Q_EMIT vmChanged();
    rebuild();
}

void ContactSectionsModel::rebuild()
{
    QList<Row> rows;
    if (m_vm) {
        const QList<Contact> &listed = m_vm->searchTextForContacts().isEmpty()
            ? m_vm->allContacts()->contacts()
            : m_vm->filteredContacts()->contacts();
        const ContactSearch::Index index(listed);
        const QStringList initials = m_vm->contactsToShow();
        rows.reserve(listed.size() + initials.size());
        for (const QString &initial : initials) {
            rows.append({ initial, std::nullopt });
            for (const Contact &contact : index.contactsWithInitial(initial))
                rows.append({ initial, contact });
        }
    }
    const bool sameShape = rows.size() == m_rows.size()
        && std::equal(rows.cbegin(), rows.cend(), m_rows.cbegin(), [](const Row &a, const Row &b) {
                               return a.initial == b.initial
                                   && a.contact.has_value() == b.contact.has_value()
                                   && (!a.contact || a.contact->id() == b.contact->id());
                           });
    if (sameShape) {
        // Keeps the delegates where nothing moved. A contact read again with
        // other details compares equal to the one its delegate holds, and
        // QML would keep the old one: its row is removed and inserted again.
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const std::optional<Contact> &next = rows.at(i).contact;
            if (!next || next->contact().isSharedWith(m_rows.at(i).contact->contact()))
                continue;
            beginRemoveRows({}, int(i), int(i));
            m_rows.removeAt(i);
            endRemoveRows();
            beginInsertRows({}, int(i), int(i));
            m_rows.insert(i, rows.at(i));
            endInsertRows();
        }
        return;
    }
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    Q_EMIT countChanged();
}

int ContactSectionsModel::rowOfInitial(const QString &initial) const
{
    for (qsizetype row = 0; row < m_rows.size(); ++row) {
        if (!m_rows.at(row).contact && m_rows.at(row).initial == initial)
            return int(row);
    }
    return -1;
}

int ContactSectionsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ContactSectionsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case IsHeaderRole:
        return !row.contact.has_value();
    case InitialRole:
        return row.initial;
    case ContactRole:
        return QVariant::fromValue(row.contact.value_or(Contact()));
    case ContactIdRole:
        return row.contact ? row.contact->id() : QString();
    default:
        return {};
    }
}

QHash<int, QByteArray> ContactSectionsModel::roleNames() const
{
    return { { IsHeaderRole, "isHeader" },
             { InitialRole, "initial" },
             { ContactRole, "contact" },
             { ContactIdRole, "contactId" } };
}

ContactSections::ContactSections(QObject *parent)
    : QObject(parent)
{
    connect(&m_model, &ContactSectionsModel::vmChanged, this, &ContactSections::vmChanged);
    connect(&m_model, &ContactSectionsModel::countChanged, this, &ContactSections::countChanged);
}
