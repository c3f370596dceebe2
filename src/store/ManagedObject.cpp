// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ManagedObject.h"

#include "ManagedObjectContext.h"
#include "StoreDatabase.h"

ManagedObject::ManagedObject(const EntityDescription &entity)
    : m_entity(entity)
{
    // The context gives the values: absent ones for a new object, the
    // record's for a fetched one.
}

bool ManagedObject::setValue(int attribute, const QVariant &value)
{
    if (attribute < 0 || attribute >= m_entity.attributeCount())
        return false;
    std::optional<QVariant> stored
        = storageValue(m_entity.attributes[size_t(attribute)].type, value);
    if (!stored)
        return false;
    QVariant &current = m_values[attribute];
    // Same value, same absence: nothing to write.
    if (current.isNull() == stored->isNull() && current == *stored)
        return true;
    current = std::move(*stored);
    if (m_context)
        m_context->objectDidChange(this);
    attributeChanged(attribute);
    return true;
}

QString ManagedObject::wrappedText(int attribute, const QString &substitute) const
{
    const QVariant &stored = m_values.at(attribute);
    return stored.isNull() ? substitute : stored.toString();
}

QDateTime ManagedObject::dateValue(int attribute) const
{
    const QVariant &stored = m_values.at(attribute);
    return stored.isNull() ? QDateTime() : QDateTime::fromMSecsSinceEpoch(stored.toLongLong());
}

void ManagedObject::setDateValue(int attribute, const QDateTime &moment)
{
    setValue(attribute, moment.isValid() ? QVariant(moment) : QVariant());
}
