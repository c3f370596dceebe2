// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "StoreError.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>
#include <variant>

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
template<class T> class FetchResult
{
public:
    // The outcome of a fetch of T's entity, whose objects are all of type T.
    static FetchResult
    fromEntityFetch(const std::variant<QList<ManagedObject *>, StoreError> &outcome)
    {
        if (const auto *error = std::get_if<StoreError>(&outcome))
            return *error;
        const auto &found = std::get<QList<ManagedObject *>>(outcome);
        QList<T *> objects;
        objects.reserve(found.size());
        for (ManagedObject *object : found)
            objects.append(static_cast<T *>(object));
        return objects;
    }

    FetchResult(QList<T *> objects)
        : m_outcome(std::move(objects))
    {
    }
    FetchResult(StoreError error)
        : m_outcome(std::move(error))
    {
    }

    bool isSuccess() const { return std::holds_alternative<QList<T *>>(m_outcome); }
    // Empty for a failure.
    QList<T *> objects() const
    {
        return isSuccess() ? std::get<QList<T *>>(m_outcome) : QList<T *>();
    }
    // Only meaningful for a failure.
    const StoreError &error() const { return std::get<StoreError>(m_outcome); }

private:
    std::variant<QList<T *>, StoreError> m_outcome;
};
