// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecentCallEntity.h"

namespace {

using Type = AttributeDescription::Type;

constexpr AttributeDescription attributes[] = {
    { QLatin1StringView("callType"), Type::text },
    { QLatin1StringView("contactID"), Type::text },
    { QLatin1StringView("date"), Type::date },
    { QLatin1StringView("destinationTag"), Type::text },
    { QLatin1StringView("destinationValue"), Type::text },
    { QLatin1StringView("telcoID"), Type::text },
    { QLatin1StringView("url"), Type::text },
};

} // namespace

const EntityDescription &RecentCallEntity::description()
{
    static const EntityDescription entity {
        QLatin1StringView("RecentCallEntity"),
        attributes,
        []() -> ManagedObject * { return new RecentCallEntity; },
    };
    return entity;
}

RecentCallEntity::RecentCallEntity()
    : ManagedObject(description())
{
}

QString RecentCallEntity::wrappedCallType() const
{
    return wrappedText(callTypeAttribute, QStringLiteral("unknown type"));
}

QString RecentCallEntity::wrappedContactID() const
{
    return wrappedText(contactIDAttribute, QStringLiteral("unknown contactId"));
}

QDateTime RecentCallEntity::wrappedDate() const
{
    const QDateTime moment = date();
    return moment.isValid() ? moment : QDateTime::currentDateTime();
}

QString RecentCallEntity::wrappedDestinationTag() const
{
    return wrappedText(destinationTagAttribute, QStringLiteral("unknown destinationTag"));
}

QString RecentCallEntity::wrappedDestinationValue() const
{
    return wrappedText(destinationValueAttribute, QStringLiteral("unknown destinationValue"));
}

QString RecentCallEntity::wrappedTelcoID() const
{
    return wrappedText(telcoIDAttribute, QStringLiteral("unknown telcoId"));
}

QString RecentCallEntity::wrappedURL() const
{
    return wrappedText(urlAttribute, QStringLiteral("unknown url"));
}

void RecentCallEntity::attributeChanged(int attribute)
{
    switch (Attribute(attribute)) {
    case callTypeAttribute:
        Q_EMIT callTypeChanged();
        break;
    case contactIDAttribute:
        Q_EMIT contactIDChanged();
        break;
    case dateAttribute:
        Q_EMIT dateChanged();
        break;
    case destinationTagAttribute:
        Q_EMIT destinationTagChanged();
        break;
    case destinationValueAttribute:
        Q_EMIT destinationValueChanged();
        break;
    case telcoIDAttribute:
        Q_EMIT telcoIDChanged();
        break;
    case urlAttribute:
        Q_EMIT urlChanged();
        break;
    }
}
