// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FetchRequest.h"
#include "ManagedObject.h"
#include "StoreDatabase.h"
#include "StoreError.h"

#include <QHash>
#include <QList>
#include <QObject>

#include <memory>
#include <optional>
#include <vector>

// The main context: the live objects of the store and the changes waiting
// for the next save. It owns its objects; there is exactly one per record.
// A fetch sees the context as it stands: pending inserts and changes
// included, pending deletions left out. Used on one thread only.
class ManagedObjectContext : public QObject
{
    Q_OBJECT

public:
    explicit ManagedObjectContext(StoreDatabase &database, QObject *parent = nullptr);
    ~ManagedObjectContext() override;

    // A new object of entity T, written at the next save.
    template<class T> T *insertNew() { return static_cast<T *>(insertNew(T::description())); }
    ManagedObject *insertNew(const EntityDescription &entity);

    // Marks `object` deleted; it is removed from the store at the next save.
    // A new object that was never saved simply leaves the context.
    void deleteObject(ManagedObject *object);

    bool hasChanges() const;

    // Writes every pending insert, change and deletion in one transaction.
    // On failure nothing is written and everything stays pending, to be
    // written by a later save. With nothing pending, writes nothing.
    // A text longer than StoreDatabase::maximumTextLength is refused
    // first: a new object holding one leaves the context unsaved, a changed
    // one takes back its stored values; the rest is written, and the
    // refusal is the answer.
    std::optional<StoreError> save();

    // The records `ids` of `entity` were deleted from the store by other
    // means (StoreDatabase::removeAll): their live objects leave the
    // context as after a saved deletion, their pending changes dropped.
    void recordsRemoved(const EntityDescription &entity, const QList<qint64> &ids);

    // The objects of `entity` that match `request`, in its order.
    FetchResult<ManagedObject> execute(const EntityDescription &entity,
                                       const FetchRequestData &request);
    template<class T> FetchResult<T> execute(const FetchRequest<T> &request)
    {
        return fromEntityFetch<T>(execute(T::description(), request));
    }

    StoreDatabase &database() { return m_database; }

private:
    friend class ManagedObject;
    void objectDidChange(ManagedObject *object);
    // A new live object of `entity`, owned by the context.
    ManagedObject *makeObject(const EntityDescription &entity, QList<QVariant> values);
    // The live objects of the records `query` finds, made where missing.
    std::optional<StoreError> liveObjects(const EntityDescription &entity,
                                          StoreDatabase::Query query,
                                          QList<ManagedObject *> &found);
    // Whether an insert, change or deletion of `entity` waits for a save.
    bool hasPendingObjects(const EntityDescription &entity) const;
    // Deleted and saved: out of the context, attributes absent.
    void detach(ManagedObject *object);
    std::optional<StoreError> refuseOverlongTexts();

    StoreDatabase &m_database;
    // Every object the context made, deleted ones included: objects stay
    // valid while anyone may still hold them, until the context goes.
    std::vector<std::unique_ptr<ManagedObject>> m_objects;
    // Record id -> live object, per entity.
    QHash<const EntityDescription *, QHash<qint64, ManagedObject *>> m_registered;
    QList<ManagedObject *> m_inserted;
    QList<ManagedObject *> m_updated;
    QList<ManagedObject *> m_deleted;
};
