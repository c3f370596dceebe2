// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FavoriteTelcoItemViewModel.h"

void FavoriteTelcoItemViewModel::setFavoriteTelco(QObject *object)
{
    auto *telco = qobject_cast<FavoriteTelcoEntity *>(object);
    if (m_telco == telco)
        return;
    if (m_telco)
        disconnect(m_telco, nullptr, this, nullptr);
    m_telco = telco;
    if (telco) {
        for (auto signal :
             { &FavoriteTelcoEntity::telcoNameChanged, &FavoriteTelcoEntity::telcoTypeChanged,
               &FavoriteTelcoEntity::telcoValueChanged })
            connect(telco, signal, this, &FavoriteTelcoItemViewModel::changed);
    }
    Q_EMIT changed();
}

CallTypes::Kind FavoriteTelcoItemViewModel::kind() const
{
    return CallTypes::kindOf(m_telco ? m_telco->wrappedTelcoType() : QString());
}
