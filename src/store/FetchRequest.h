// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "StoreError.h"
#include "platform/Result.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

// "attribute = value": the one kind of condition the store's callers need.
// The value is always bound as a parameter; the attribute name is checked
// against the entity before any SQL is built. A null value matches records
// where the attribute is absent.
struct Predicate
{
    QString key;
    QVariant value;

    static Predicate equal(QString key, QVariant value)
    {
        return { std::move(key), std::move(value) };
    }
};

struct SortDescriptor
{
    QString key;
    bool ascending = true;
};

// What to fetch. A limit or batch size of 0 or less, like an absent one,
// means unlimited or the default.
struct FetchRequestData
{
    std::optional<Predicate> predicate;
    QList<SortDescriptor> sortDescriptors;
    int fetchLimit = 0;
    int fetchBatchSize = 0;
};

template<class T> struct FetchRequest : FetchRequestData
{
};

class ManagedObject;

// The objects a fetch found, in order, or the store's error.
template<class T> using FetchResult = Result<QList<T *>, StoreError>;

// The outcome of a fetch of T's entity, whose objects are all of type T.
template<class T> FetchResult<T> fromEntityFetch(const FetchResult<ManagedObject> &outcome)
{
    if (!outcome.isSuccess())
        return outcome.error();
    QList<T *> objects;
    objects.reserve(outcome.value().size());
    for (ManagedObject *object : outcome.value())
        objects.append(static_cast<T *>(object));
    return objects;
}
