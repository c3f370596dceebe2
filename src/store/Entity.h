// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "EntityDescription.h"
#include "FetchRequest.h"
#include "ManagedObject.h"

#include <QList>
#include <QString>

#include <optional>

namespace StoreDetail {
// Runs `request` on the main context of CoreDataManager::shared(); on
// failure writes "Couldnt fetch the enities for <entity> <description>".
FetchResult<ManagedObject> fetchFromMainContext(const EntityDescription &entity,
                                                const FetchRequestData &request);
} // namespace StoreDetail

// What every entity type T offers: its name, a fetch request for it and
// the fetch of its objects from the main context.
template<class T> class Entity
{
public:
    // The type's own name, without any namespace.
    static QString entityName()
    {
        const QString name = QString::fromLatin1(T::staticMetaObject.className());
        return name.mid(name.lastIndexOf(u':') + 1);
    }

    static FetchRequest<T> fetchRequest() { return {}; }

    // Every object matching `predicate` (all without one), sorted by
    // `sortDescriptors` (the store's own order without them). A limit or
    // batch size of 0 or less, like none, means unlimited or the default.
    // `predicate` is moved into the request: the check does not see a move
    // into a member of a dependent type.
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    static FetchResult<T> fetch(std::optional<Predicate> predicate = std::nullopt,
                                std::optional<QList<SortDescriptor>> sortDescriptors = std::nullopt,
                                std::optional<int> fetchLimit = std::nullopt,
                                std::optional<int> batchSize = std::nullopt)
    {
        FetchRequest<T> request = fetchRequest();
        request.predicate = std::move(predicate);
        if (sortDescriptors)
            request.sortDescriptors = std::move(*sortDescriptors);
        request.fetchLimit = fetchLimit.value_or(0);
        request.fetchBatchSize = batchSize.value_or(0);
        return fromEntityFetch<T>(StoreDetail::fetchFromMainContext(T::description(), request));
    }
};
