// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DiffingListModel.h"
#include "store/FavoriteTelcoEntity.h"

// The favourite telcos in the user's order.
class FavoriteTelcosListModel : public DiffingListModel
{
    Q_OBJECT

public:
    enum Role {
        EntityRole = Qt::UserRole + 1,
        TelcoNameRole,
        TelcoTypeRole,
        TelcoValueRole,
    };
    Q_ENUM(Role)

    using DiffingListModel::DiffingListModel;

    void setTelcos(const QList<FavoriteTelcoEntity *> &telcos);
    const QList<FavoriteTelcoEntity *> &telcos() const { return m_telcos; }

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

protected:
    qsizetype size() const override { return m_telcos.size(); }

private:
    QList<FavoriteTelcoEntity *> m_telcos;
};
