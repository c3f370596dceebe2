// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DiffingListModel.h"
#include "store/RecentCallEntity.h"

// The history as the screens list it, newest first.
class RecentCallsListModel : public DiffingListModel
{
    Q_OBJECT

public:
    enum Role {
        EntityRole = Qt::UserRole + 1,
        DestinationValueRole,
        CallTypeRole,
        DateRole,
        ContactIDRole,
        DestinationTagRole,
    };
    Q_ENUM(Role)

    using DiffingListModel::DiffingListModel;

    void setEntries(const QList<RecentCallEntity *> &entries);
    const QList<RecentCallEntity *> &entries() const { return m_entries; }

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

protected:
    qsizetype size() const override { return m_entries.size(); }

private:
    QList<RecentCallEntity *> m_entries;
};
