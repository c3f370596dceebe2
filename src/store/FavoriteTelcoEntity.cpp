// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FavoriteTelcoEntity.h"

namespace {

using Type = AttributeDescription::Type;

constexpr AttributeDescription attributes[] = {
    { QLatin1StringView("telcoName"), Type::text },
    { QLatin1StringView("telcoType"), Type::text },
    { QLatin1StringView("telcoValue"), Type::text },
    { QLatin1StringView("orderIndex"), Type::int32 },
};

} // namespace

const EntityDescription &FavoriteTelcoEntity::description()
{
    static const EntityDescription entity {
        QLatin1StringView("FavoriteTelcoEntity"),
        attributes,
        []() -> ManagedObject * { return new FavoriteTelcoEntity; },
    };
    return entity;
}

FavoriteTelcoEntity::FavoriteTelcoEntity()
    : ManagedObject(description())
{
}

QString FavoriteTelcoEntity::wrappedTelcoName() const
{
    return wrappedText(telcoNameAttribute, QStringLiteral("unknown type"));
}

QString FavoriteTelcoEntity::wrappedTelcoType() const
{
    return wrappedText(telcoTypeAttribute, QStringLiteral("unknown type"));
}

QString FavoriteTelcoEntity::wrappedTelcoValue() const
{
    return wrappedText(telcoValueAttribute, QStringLiteral("unknown type"));
}

void FavoriteTelcoEntity::attributeChanged(int attribute)
{
    switch (Attribute(attribute)) {
    case telcoNameAttribute:
        Q_EMIT telcoNameChanged();
        break;
    case telcoTypeAttribute:
        Q_EMIT telcoTypeChanged();
        break;
    case telcoValueAttribute:
        Q_EMIT telcoValueChanged();
        break;
    case orderIndexAttribute:
        Q_EMIT orderIndexChanged();
        break;
    }
}
