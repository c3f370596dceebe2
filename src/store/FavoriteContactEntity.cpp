// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FavoriteContactEntity.h"

namespace {

using Type = AttributeDescription::Type;

constexpr AttributeDescription attributes[] = {
    { QLatin1StringView("contactID"), Type::text },
    { QLatin1StringView("familyName"), Type::text },
    { QLatin1StringView("givenName"), Type::text },
    { QLatin1StringView("orderIndex"), Type::int32 },
};

} // namespace

const EntityDescription &FavoriteContactEntity::description()
{
    static const EntityDescription entity {
        QLatin1StringView("FavoriteContactEntity"),
        attributes,
        []() -> ManagedObject * { return new FavoriteContactEntity; },
    };
    return entity;
}

FavoriteContactEntity::FavoriteContactEntity()
    : ManagedObject(description())
{
}

QString FavoriteContactEntity::wrappedContactID() const
{
    return wrappedText(contactIDAttribute, QStringLiteral("unknown type"));
}

QString FavoriteContactEntity::wrappedFamilyName() const
{
    return wrappedText(familyNameAttribute, QStringLiteral("unknown type"));
}

QString FavoriteContactEntity::wrappedGivenName() const
{
    return wrappedText(givenNameAttribute, QStringLiteral("unknown type"));
}

void FavoriteContactEntity::attributeChanged(int attribute)
{
    switch (Attribute(attribute)) {
    case contactIDAttribute:
        Q_EMIT contactIDChanged();
        break;
    case familyNameAttribute:
        Q_EMIT familyNameChanged();
        break;
    case givenNameAttribute:
        Q_EMIT givenNameChanged();
        break;
    case orderIndexAttribute:
        Q_EMIT orderIndexChanged();
        break;
    }
}
