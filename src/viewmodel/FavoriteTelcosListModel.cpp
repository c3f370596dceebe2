// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FavoriteTelcosListModel.h"

#include "calls/CallTypes.h"

void FavoriteTelcosListModel::setTelcos(const QList<FavoriteTelcoEntity *> &telcos)
{
    replaceRows(m_telcos, telcos, std::equal_to<>(), false);
}

QVariant FavoriteTelcosListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const FavoriteTelcoEntity *telco = m_telcos.at(index.row());
    switch (role) {
    case EntityRole:
        return QVariant::fromValue(const_cast<FavoriteTelcoEntity *>(telco));
    case Qt::DisplayRole:
    case TelcoNameRole:
        return telco->wrappedTelcoName();
    case TelcoTypeRole:
        // The kind (a CallTypes::Kind), notRecognized when the stored text
        // names none.
        return QVariant::fromValue(CallTypes::kindOf(telco->wrappedTelcoType()));
    case TelcoValueRole:
        return telco->wrappedTelcoValue();
    default:
        return {};
    }
}

QHash<int, QByteArray> FavoriteTelcosListModel::roleNames() const
{
    return {
        { EntityRole, "entity" },
        { TelcoNameRole, "telcoName" },
        { TelcoTypeRole, "telcoType" },
        { TelcoValueRole, "telcoValue" },
    };
}
