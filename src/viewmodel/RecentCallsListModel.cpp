// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecentCallsListModel.h"

#include "calls/CallTypes.h"

void RecentCallsListModel::setEntries(const QList<RecentCallEntity *> &entries)
{
    // Entries are live objects: a kept row shows changes by itself.
    replaceRows(m_entries, entries, std::equal_to<>(), false);
}

QVariant RecentCallsListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const RecentCallEntity *entry = m_entries.at(index.row());
    switch (role) {
    case EntityRole:
        return QVariant::fromValue(const_cast<RecentCallEntity *>(entry));
    case Qt::DisplayRole:
    case DestinationValueRole:
        return entry->wrappedDestinationValue();
    case CallTypeRole:
        // The kind (a CallTypes::Kind), notRecognized when the stored text
        // names none.
        return QVariant::fromValue(CallTypes::kindOf(entry->wrappedCallType()));
    case DateRole:
        return entry->wrappedDate();
    case ContactIDRole:
        return entry->wrappedContactID();
    case DestinationTagRole:
        return entry->wrappedDestinationTag();
    default:
        return {};
    }
}

QHash<int, QByteArray> RecentCallsListModel::roleNames() const
{
    return {
        { EntityRole, "entity" },       { DestinationValueRole, "destinationValue" },
        { CallTypeRole, "callType" },   { DateRole, "date" },
        { ContactIDRole, "contactID" }, { DestinationTagRole, "destinationTag" },
    };
}
