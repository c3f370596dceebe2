// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ManagedObjectContext.h"

#include "StoreLog.h"

#include <QSet>

#include <algorithm>

namespace {

using Type = AttributeDescription::Type;

// The order SQLite gives text: its bytes in UTF-8, that is code point by
// code point (plain UTF-16 comparison differs above U+E000).
char32_t nextCodePoint(const QString &text, qsizetype &position)
{
    const QChar unit = text.at(position++);
    if (unit.isHighSurrogate() && position < text.size() && text.at(position).isLowSurrogate())
        return QChar::surrogateToUcs4(unit, text.at(position++));
    return unit.unicode();
}

int compareCodePoints(const QString &a, const QString &b)
{
    qsizetype left = 0;
    qsizetype right = 0;
    while (left < a.size() && right < b.size()) {
        const char32_t l = nextCodePoint(a, left);
        const char32_t r = nextCodePoint(b, right);
        if (l != r)
            return l < r ? -1 : 1;
    }
    return left < a.size() ? 1 : (right < b.size() ? -1 : 0);
}

// SQLite's order: absent before any value.
int compareValues(Type type, const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return int(!a.isNull()) - int(!b.isNull());
    switch (type) {
    case Type::text:
        return compareCodePoints(a.toString(), b.toString());
    case Type::date: {
        const qint64 l = a.toLongLong();
        const qint64 r = b.toLongLong();
        return l < r ? -1 : (l > r ? 1 : 0);
    }
    case Type::int32:
        return a.toInt() < b.toInt() ? -1 : (a.toInt() > b.toInt() ? 1 : 0);
    }
    return 0;
}

bool sameValue(const QVariant &a, const QVariant &b)
{
    return a.isNull() == b.isNull() && (a.isNull() || a == b);
}

} // namespace

ManagedObjectContext::ManagedObjectContext(StoreDatabase &database, QObject *parent)
    : QObject(parent)
    , m_database(database)
{
}

ManagedObjectContext::~ManagedObjectContext() = default;

ManagedObject *ManagedObjectContext::makeObject(const EntityDescription &entity,
                                                QList<QVariant> values)
{
    // Not QObject children: a parent would be told of each of them, which
    // costs more than the object itself when a long history is loaded.
    m_objects.emplace_back(entity.create());
    ManagedObject *object = m_objects.back().get();
    object->m_context = this;
    object->m_values = std::move(values);
    return object;
}

ManagedObject *ManagedObjectContext::insertNew(const EntityDescription &entity)
{
    QList<QVariant> absent;
    absent.reserve(entity.attributeCount());
    for (const AttributeDescription &attribute : entity.attributes)
        absent.append(attribute.type == Type::int32 ? QVariant(0) : QVariant());
    ManagedObject *object = makeObject(entity, std::move(absent));
    object->m_inserted = true;
    m_inserted.append(object);
    return object;
}

void ManagedObjectContext::deleteObject(ManagedObject *object)
{
    if (!object || object->m_context != this || object->m_deleted)
        return;
    if (object->m_inserted) {
        m_inserted.removeOne(object);
        detach(object);
        return;
    }
    object->m_deleted = true;
    m_deleted.append(object);
}

void ManagedObjectContext::objectDidChange(ManagedObject *object)
{
    if (object->m_inserted || object->m_updated)
        return;
    object->m_updated = true;
    m_updated.append(object);
}

bool ManagedObjectContext::hasChanges() const
{
    return !m_inserted.isEmpty() || !m_updated.isEmpty() || !m_deleted.isEmpty();
}

bool ManagedObjectContext::hasPendingObjects(const EntityDescription &entity) const
{
    auto ofEntity = [&](const ManagedObject *object) { return &object->m_entity == &entity; };
    return std::any_of(m_inserted.begin(), m_inserted.end(), ofEntity)
        || std::any_of(m_updated.begin(), m_updated.end(), ofEntity)
        || std::any_of(m_deleted.begin(), m_deleted.end(), ofEntity);
}

void ManagedObjectContext::detach(ManagedObject *object)
{
    object->m_context = nullptr;
    object->m_id = 0;
    object->m_inserted = object->m_updated = object->m_deleted = false;
    for (int i = 0; i < object->m_entity.attributeCount(); ++i) {
        const QVariant absent
            = object->m_entity.attributes[size_t(i)].type == Type::int32 ? QVariant(0) : QVariant();
        if (sameValue(object->m_values.at(i), absent))
            continue;
        object->m_values[i] = absent;
        object->attributeChanged(i);
    }
}

std::optional<StoreError> ManagedObjectContext::refuseOverlongTexts()
{
    auto overlong = [](const ManagedObject *object) {
        for (int i = 0; i < object->m_entity.attributeCount(); ++i) {
            const QVariant &value = object->m_values.at(i);
            if (object->m_entity.attributes[size_t(i)].type == Type::text && !value.isNull()
                && !StoreDatabase::fitsTextLimit(value.toString()))
                return true;
        }
        return false;
    };
    std::optional<StoreError> refused;
    const QList<ManagedObject *> inserted = m_inserted;
    for (ManagedObject *object : inserted) {
        if (!overlong(object))
            continue;
        refused = StoreError(StoreError::textTooLong,
                             QStringLiteral("a text is longer than %1 characters")
                                 .arg(StoreDatabase::maximumTextLength));
        m_inserted.removeOne(object);
        detach(object);
    }
    const QList<ManagedObject *> updated = m_updated;
    for (ManagedObject *object : updated) {
        if (object->m_deleted || !overlong(object))
            continue;
        refused = StoreError(StoreError::textTooLong,
                             QStringLiteral("a text is longer than %1 characters")
                                 .arg(StoreDatabase::maximumTextLength));
        auto stored = m_database.record(object->m_entity, object->m_id);
        if (!stored.isSuccess())
            continue; // stays pending: the next save refuses it again
        m_updated.removeOne(object);
        object->m_updated = false;
        const QList<QVariant> values = std::move(stored).value();
        for (int i = 0; i < object->m_entity.attributeCount(); ++i) {
            if (sameValue(object->m_values.at(i), values.at(i)))
                continue;
            object->m_values[i] = values.at(i);
            object->attributeChanged(i);
        }
    }
    if (refused)
        qCDebug(lcStore) << "refused to save" << refused->localizedDescription();
    return refused;
}

void ManagedObjectContext::recordsRemoved(const EntityDescription &entity, const QList<qint64> &ids)
{
    QHash<qint64, ManagedObject *> &registered = m_registered[&entity];
    for (qint64 id : ids) {
        ManagedObject *object = registered.take(id);
        if (!object)
            continue;
        m_updated.removeOne(object);
        m_deleted.removeOne(object);
        detach(object);
    }
}

std::optional<StoreError> ManagedObjectContext::save()
{
    std::optional<StoreError> refused = refuseOverlongTexts();
    if (!hasChanges())
        return refused;

    auto failWith = [this](StoreError error) {
        m_database.rollback();
        qCDebug(lcStore) << "save failed, changes kept for the next save:"
                         << error.localizedDescription();
        return error;
    };
    if (auto error = m_database.beginWrite())
        return failWith(*error);
    // Ids are given to the objects only once the transaction is committed:
    // a failed save leaves every object as it was.
    QList<qint64> newIds;
    newIds.reserve(m_inserted.size());
    for (ManagedObject *object : std::as_const(m_inserted)) {
        auto outcome = m_database.insert(object->m_entity, object->m_values);
        if (!outcome.isSuccess())
            return failWith(outcome.error());
        newIds.append(outcome.value());
    }
    for (ManagedObject *object : std::as_const(m_updated)) {
        if (object->m_deleted)
            continue;
        if (auto error = m_database.update(object->m_entity, object->m_id, object->m_values))
            return failWith(*error);
    }
    for (ManagedObject *object : std::as_const(m_deleted)) {
        if (auto error = m_database.remove(object->m_entity, object->m_id))
            return failWith(*error);
    }
    if (auto error = m_database.commit())
        return failWith(*error);

    for (qsizetype i = 0; i < m_inserted.size(); ++i) {
        ManagedObject *object = m_inserted.at(i);
        object->m_id = newIds.at(i);
        object->m_inserted = false;
        m_registered[&object->m_entity].insert(object->m_id, object);
    }
    for (ManagedObject *object : std::as_const(m_updated))
        object->m_updated = false;
    for (ManagedObject *object : std::as_const(m_deleted)) {
        m_registered[&object->m_entity].remove(object->m_id);
        detach(object);
    }
    m_inserted.clear();
    m_updated.clear();
    m_deleted.clear();
    return refused;
}

std::optional<StoreError> ManagedObjectContext::liveObjects(const EntityDescription &entity,
                                                            StoreDatabase::Query query,
                                                            QList<ManagedObject *> &found)
{
    QHash<qint64, ManagedObject *> &registered = m_registered[&entity];
    auto adopt = [&](qint64 id, QList<QVariant> values) {
        ManagedObject *object = makeObject(entity, std::move(values));
        object->m_id = id;
        registered.insert(id, object);
        return object;
    };
    if (registered.isEmpty()) {
        // Nothing live yet: every record is read whole in one pass.
        return m_database.select(entity, query, [&](const StoreDatabase::Row &row) {
            found.append(adopt(row.id(), row.values()));
        });
    }
    // Most records are live already: their ids suffice, and the values of
    // the others are read one by one.
    query.idsOnly = true;
    QList<std::pair<qsizetype, qint64>> missing;
    auto error = m_database.select(entity, query, [&](const StoreDatabase::Row &row) {
        const qint64 id = row.id();
        ManagedObject *object = registered.value(id);
        if (!object)
            missing.append({ found.size(), id });
        found.append(object);
    });
    if (error)
        return error;
    for (const auto &[position, id] : std::as_const(missing)) {
        auto values = m_database.record(entity, id);
        if (!values.isSuccess())
            return values.error();
        found[position] = adopt(id, std::move(values).value());
    }
    return std::nullopt;
}

FetchResult<ManagedObject> ManagedObjectContext::execute(const EntityDescription &entity,
                                                         const FetchRequestData &request)
{
    StoreDatabase::Query query;
    if (request.predicate) {
        query.predicateAttribute = entity.attributeIndex(request.predicate->key);
        if (query.predicateAttribute < 0) {
            return StoreError(StoreError::unknownAttribute,
                              QStringLiteral("“%1” is not an attribute of %2")
                                  .arg(request.predicate->key, entity.name));
        }
        std::optional<QVariant> value = storageValue(
            entity.attributes[size_t(query.predicateAttribute)].type, request.predicate->value);
        if (!value) {
            return StoreError(StoreError::invalidValue,
                              QStringLiteral("the value given for “%1” is not of its type")
                                  .arg(request.predicate->key));
        }
        query.predicateValue = *value;
    }
    for (const SortDescriptor &sort : request.sortDescriptors) {
        const int attribute = entity.attributeIndex(sort.key);
        if (attribute < 0) {
            return StoreError(
                StoreError::unknownAttribute,
                QStringLiteral("“%1” is not an attribute of %2").arg(sort.key, entity.name));
        }
        query.sortAttributes.append({ attribute, sort.ascending });
    }

    // Pending objects are merged in memory, so the limit applies after.
    const bool merge = hasPendingObjects(entity);
    query.limit = merge ? 0 : std::max(0, request.fetchLimit);
    // The batch size only tunes how many objects are read at a time; every
    // object is read at once here.

    QList<ManagedObject *> found;
    if (auto error = liveObjects(entity, query, found))
        return *error;
    if (!merge)
        return found;

    auto matches = [&](const ManagedObject *object) {
        return query.predicateAttribute < 0
            || sameValue(object->m_values.at(query.predicateAttribute), query.predicateValue);
    };
    // The store's answer reflects the saved values; pending ones decide.
    found.removeIf([&](const ManagedObject *object) {
        return object->m_deleted || (object->m_updated && !matches(object));
    });
    QSet<const ManagedObject *> listed(found.cbegin(), found.cend());
    for (ManagedObject *object : std::as_const(m_updated)) {
        if (&object->m_entity == &entity && !object->m_deleted && matches(object)
            && !listed.contains(object))
            found.append(object);
    }
    QHash<const ManagedObject *, qint64> pendingRank;
    for (ManagedObject *object : std::as_const(m_inserted)) {
        if (&object->m_entity == &entity && matches(object)) {
            // New objects come after every stored record, in insertion order.
            pendingRank.insert(object, std::numeric_limits<qint64>::max() / 2 + pendingRank.size());
            found.append(object);
        }
    }
    auto rank = [&](const ManagedObject *object) {
        return object->m_id ? object->m_id : pendingRank.value(object);
    };
    const bool idAscending = query.sortAttributes.isEmpty() || query.sortAttributes.last().second;
    std::stable_sort(
        found.begin(), found.end(), [&](const ManagedObject *a, const ManagedObject *b) {
            for (const auto &[attribute, ascending] : std::as_const(query.sortAttributes)) {
                const int order
                    = compareValues(entity.attributes[size_t(attribute)].type,
                                    a->m_values.at(attribute), b->m_values.at(attribute));
                if (order != 0)
                    return ascending ? order < 0 : order > 0;
            }
            return idAscending ? rank(a) < rank(b) : rank(a) > rank(b);
        });
    if (request.fetchLimit > 0 && found.size() > request.fetchLimit)
        found.resize(request.fetchLimit);
    return found;
}
