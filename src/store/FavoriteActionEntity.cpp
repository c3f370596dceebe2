// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FavoriteActionEntity.h"

namespace {

using Type = AttributeDescription::Type;

constexpr AttributeDescription attributes[] = {
    { QLatin1StringView("actionTag"), Type::text },
    { QLatin1StringView("actionType"), Type::text },
    { QLatin1StringView("actionValue"), Type::text },
    { QLatin1StringView("contactID"), Type::text },
    { QLatin1StringView("orderIndex"), Type::int32 },
};

} // namespace

const EntityDescription &FavoriteActionEntity::description()
{
    static const EntityDescription entity {
        QLatin1StringView("FavoriteActionEntity"),
        attributes,
        []() -> ManagedObject * { return new FavoriteActionEntity; },
    };
    return entity;
}

FavoriteActionEntity::FavoriteActionEntity()
    : ManagedObject(description())
{
}

QString FavoriteActionEntity::wrappedActionTag() const
{
    return wrappedText(actionTagAttribute, QStringLiteral("unknown type"));
}

QString FavoriteActionEntity::wrappedActionType() const
{
    return wrappedText(actionTypeAttribute, QStringLiteral("unknown type"));
}

QString FavoriteActionEntity::wrappedActionValue() const
{
    return wrappedText(actionValueAttribute, QStringLiteral("unknown type"));
}

QString FavoriteActionEntity::wrappedContactID() const
{
    return wrappedText(contactIDAttribute, QStringLiteral("unknown type"));
}

void FavoriteActionEntity::attributeChanged(int attribute)
{
    switch (Attribute(attribute)) {
    case actionTagAttribute:
        Q_EMIT actionTagChanged();
        break;
    case actionTypeAttribute:
        Q_EMIT actionTypeChanged();
        break;
    case actionValueAttribute:
        Q_EMIT actionValueChanged();
        break;
    case contactIDAttribute:
        Q_EMIT contactIDChanged();
        break;
    case orderIndexAttribute:
        Q_EMIT orderIndexChanged();
        break;
    }
}
