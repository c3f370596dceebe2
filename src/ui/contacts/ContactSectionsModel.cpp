// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ContactSectionsModel.h"

#include "viewmodel/HomeWindowViewModel.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>

ContactSectionsModel::ContactSectionsModel(QObject *parent)
    : QAbstractListModel(parent)
{
    m_worker.setMaxThreadCount(1);
}

ContactSectionsModel::~ContactSectionsModel()
{
    m_worker.clear();
    m_worker.waitForDone();
}

void ContactSectionsModel::setVm(HomeWindowViewModel *vm)
{
    if (m_vm == vm)
        return;
    if (m_vm) {
        disconnect(m_vm, nullptr, this, nullptr);
        disconnect(m_vm->allContacts(), nullptr, this, nullptr);
        disconnect(m_vm->filteredContacts(), nullptr, this, nullptr);
    }
    m_vm = vm;
    if (vm) {
        connect(vm, &HomeWindowViewModel::contactsToShowChanged, this,
                &ContactSectionsModel::scheduleRebuild);
        connect(vm, &HomeWindowViewModel::searchTextForContactsChanged, this, [this] {
            m_filteredBeforeText = m_vm->filteredContactsIndex();
            ++m_preparing;
            if (m_prepared)
                releaseElsewhere(std::exchange(m_prepared, std::nullopt)->rows);
            scheduleRebuild();
        });
        connect(vm, &HomeWindowViewModel::contactsSearchPrepared, this,
                &ContactSectionsModel::prepare);
        connect(vm, &HomeWindowViewModel::shouldSearchForContactsChanged, this,
                &ContactSectionsModel::scheduleRebuild);
        for (QAbstractItemModel *list :
             { static_cast<QAbstractItemModel *>(vm->allContacts()),
               static_cast<QAbstractItemModel *>(vm->filteredContacts()) }) {
            connect(list, &QAbstractItemModel::modelReset, this,
                    &ContactSectionsModel::scheduleRebuild);
            connect(list, &QAbstractItemModel::rowsInserted, this,
                    &ContactSectionsModel::scheduleRebuild);
            connect(list, &QAbstractItemModel::rowsRemoved, this,
                    &ContactSectionsModel::scheduleRebuild);
            connect(list, &QAbstractItemModel::rowsMoved, this,
                    &ContactSectionsModel::scheduleRebuild);
            connect(list, &QAbstractItemModel::dataChanged, this,
                    &ContactSectionsModel::scheduleRebuild);
        }
    }
    Q_EMIT vmChanged();
    rebuild();
}

void ContactSectionsModel::scheduleRebuild()
{
    if (std::exchange(m_rebuildScheduled, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_rebuildScheduled = false;
            rebuild();
        },
        Qt::QueuedConnection);
}

void ContactSectionsModel::rebuild()
{
    ContactSearch::Index listed;
    QStringList initials;
    if (m_vm) {
        // The contacts whose initials contactsToShow lists: the search's
        // result once it ran for the text, every contact until then.
        listed = m_vm->shouldSearchForContacts() && !m_vm->searchTextForContacts().isEmpty()
            ? m_vm->filteredContactsIndex()
            : m_vm->allContactsIndex();
        initials = m_vm->contactsToShow();
    }
    // The search for the text has ended its pause but not given its result
    // yet: the last search's result is not shown in between, the rows stay.
    // (An empty result has no list of its own to tell it by.)
    if (m_vm && m_vm->shouldSearchForContacts() && !m_vm->searchTextForContacts().isEmpty()
        && !listed.contacts().isEmpty()
        && listed.contacts().constData() == m_filteredBeforeText.contacts().constData())
        return;
    // The same list as last asked for (the text changed, the search has
    // not run yet): the same rows.
    if (m_asked && m_asked->isFor(listed, initials))
        return;
    // The rows of this result were worked out while the search's pause ran,
    // from the rows views have now.
    if (m_prepared && m_prepared->asked.isFor(listed, initials)
        && m_prepared->from.isSharedWith(m_rows)) {
        Prepared prepared = std::move(*m_prepared);
        m_prepared.reset();
        m_asked = std::move(prepared.asked);
        // The rows replaced are freed elsewhere only when nothing else
        // holds them.
        prepared.from = {};
        apply(++m_generation, std::move(prepared.rows), prepared.changes);
        return;
    }
    m_asked = Asked { listed, initials };
    const quint64 generation = ++m_generation;
    // Copies that share their data: the thread reads them while this
    // thread goes on.
    const QPointer<ContactSectionsModel> self(this);
    m_worker.start([self, generation, listed = std::move(listed), initials = std::move(initials),
                    from = m_rows] {
        QList<Row> rows = rowsOf(listed, initials);
        QList<Change> changes = differences(from, rows);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, generation, rows = std::move(rows), changes = std::move(changes)]() mutable {
                if (self)
                    self->apply(generation, std::move(rows), changes);
            },
            Qt::QueuedConnection);
    });
}

void ContactSectionsModel::prepare()
{
    const ContactSearch::Index *found = m_vm ? m_vm->preparedContactsSearch() : nullptr;
    if (!found)
        return;
    const quint64 preparing = ++m_preparing;
    const QPointer<ContactSectionsModel> self(this);
    m_worker.start([self, preparing, listed = *found, from = m_rows] {
        Prepared prepared { { listed, listed.initials() }, from, {}, {} };
        prepared.rows = rowsOf(listed, prepared.asked.initials);
        prepared.changes = differences(from, prepared.rows);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, preparing, prepared = std::move(prepared)]() mutable {
                if (self && preparing == self->m_preparing)
                    self->m_prepared = std::move(prepared);
                else if (self)
                    self->releaseElsewhere(std::move(prepared.rows));
            },
            Qt::QueuedConnection);
    });
}

void ContactSectionsModel::apply(quint64 generation, QList<Row> rows, const QList<Change> &changes)
{
    // A later list is on its way, worked out from these rows as they are.
    if (generation != m_generation) {
        releaseElsewhere(std::move(rows));
        return;
    }
    const qsizetype before = m_count;
    m_next = std::move(rows);
    m_splice.emplace(m_rows, m_next);
    for (const Change &change : changes) {
        if (change.replaced) {
            m_splice->replace(change.first, change.count);
            Q_EMIT dataChanged(index(int(change.first)),
                               index(int(change.first + change.count - 1)));
        } else if (change.insert) {
            beginInsertRows({}, int(change.first), int(change.first + change.count - 1));
            m_splice->insert(change.first, change.count);
            m_count = m_splice->size();
            endInsertRows();
        } else {
            beginRemoveRows({}, int(change.first), int(change.first + change.count - 1));
            m_splice->remove(change.first, change.count);
            m_count = m_splice->size();
            endRemoveRows();
        }
    }
    // The rows that stayed are the same records in both lists: views now
    // read them all from the new one.
    m_splice.reset();
    releaseElsewhere(std::exchange(m_rows, std::move(m_next)));
    m_next = {};
    m_count = m_rows.size();
    if (m_count != before)
        Q_EMIT countChanged();
}

const ContactSectionsModel::Row &ContactSectionsModel::rowAt(qsizetype row) const
{
    return m_splice ? m_splice->at(row) : m_rows.at(row);
}

ContactSectionsModel::Splice::Splice(const QList<Row> &from, const QList<Row> &to)
    : m_from(&from)
    , m_to(&to)
    , m_size(from.size())
{
    if (!from.isEmpty())
        m_pieces.append({ false, 0, from.size() });
}

const ContactSectionsModel::Row &ContactSectionsModel::Splice::at(qsizetype row) const
{
    for (const Piece &piece : m_pieces) {
        if (row < piece.count)
            return (piece.fromNew ? m_to : m_from)->at(piece.first + row);
        row -= piece.count;
    }
    static const Row none;
    return none;
}

void ContactSectionsModel::Splice::remove(qsizetype first, qsizetype count)
{
    QList<Piece> pieces;
    pieces.reserve(m_pieces.size() + 1);
    qsizetype start = 0; // of the piece, in the list as views see it
    const qsizetype end = first + count;
    for (const Piece &piece : std::as_const(m_pieces)) {
        const qsizetype pieceEnd = start + piece.count;
        if (pieceEnd <= first || start >= end) {
            pieces.append(piece);
        } else {
            if (start < first)
                pieces.append({ piece.fromNew, piece.first, first - start });
            if (pieceEnd > end)
                pieces.append({ piece.fromNew, piece.first + (end - start), pieceEnd - end });
        }
        start = pieceEnd;
    }
    m_pieces = std::move(pieces);
    m_size -= count;
}

void ContactSectionsModel::Splice::insert(qsizetype first, qsizetype count)
{
    // An insertion at `first` takes the new list's rows at `first`: the
    // rows before it are already as they end.
    const Piece inserted { true, first, count };
    m_size += count;
    qsizetype start = 0;
    for (qsizetype i = 0; i < m_pieces.size(); ++i) {
        const Piece piece = m_pieces.at(i);
        if (first == start) {
            m_pieces.insert(i, inserted);
            return;
        }
        if (first < start + piece.count) {
            const qsizetype head = first - start;
            m_pieces[i].count = head;
            m_pieces.insert(i + 1, inserted);
            m_pieces.insert(i + 2, { piece.fromNew, piece.first + head, piece.count - head });
            return;
        }
        start += piece.count;
    }
    m_pieces.append(inserted);
}

void ContactSectionsModel::Splice::replace(qsizetype first, qsizetype count)
{
    remove(first, count);
    insert(first, count);
}

void ContactSectionsModel::releaseElsewhere(QList<Row> rows)
{
    // Still shared (with the thread's copy), it is freed where the last
    // copy goes; a short list is freed here at no cost. Not on the model's
    // own thread, where it would hold up the next rows.
    if (rows.size() < 512 || !rows.isDetached())
        return;
    QThreadPool::globalInstance()->start([rows = std::move(rows)]() mutable { rows = {}; });
}

QList<ContactSectionsModel::Row> ContactSectionsModel::rowsOf(const ContactSearch::Index &listed,
                                                              const QStringList &initials)
{
    QList<Row> rows;
    rows.reserve(listed.contacts().size() + initials.size());
    for (const ContactSearch::Index::Section &section : listed.sections(initials)) {
        rows.append({ section.initial, std::nullopt });
        for (const Contact &contact : section.contacts)
            rows.append({ section.initial, contact });
    }
    return rows;
}

namespace {

// What identifies a row between two lists: its initial, and its contact's
// identifier or nothing for the header, with how many rows before it had
// the same (a contact listed twice under one initial).
struct RowKey
{
    QString initial;
    QString id;
    bool header = false;
    qsizetype occurrence = 0;
    bool operator==(const RowKey &) const = default;
};

size_t qHash(const RowKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.initial, key.id, key.header, key.occurrence);
}

QList<RowKey> keysOf(const QList<ContactSectionsModel::Row> &rows)
{
    QList<RowKey> keys;
    keys.reserve(rows.size());
    QHash<RowKey, qsizetype> seen;
    for (const ContactSectionsModel::Row &row : rows) {
        RowKey key { row.initial, row.contact ? row.contact->id() : QString(), !row.contact, 0 };
        qsizetype &count = seen[key];
        key.occurrence = count++;
        keys.append(std::move(key));
    }
    return keys;
}

bool sameRow(const ContactSectionsModel::Row &a, const ContactSectionsModel::Row &b)
{
    return a.initial == b.initial && a.contact.has_value() == b.contact.has_value()
        && (!a.contact || a.contact->contact().isSharedWith(b.contact->contact()));
}

// Runs of the rows of `size` not in `kept`, as changes of `insert`.
QList<ContactSectionsModel::Change> runs(const QList<bool> &kept, bool insert)
{
    QList<ContactSectionsModel::Change> found;
    for (qsizetype i = 0; i < kept.size();) {
        if (kept.at(i)) {
            ++i;
            continue;
        }
        const qsizetype first = i;
        while (i < kept.size() && !kept.at(i))
            ++i;
        found.append({ insert, first, i - first });
    }
    return found;
}

} // namespace

namespace {

// A row's identity for matching, without copying its strings: the record
// (none for a header) and the initial it is listed under.
struct RowIdentity
{
    const void *record = nullptr;
    QStringView initial;
    bool operator==(const RowIdentity &) const = default;
};

size_t qHash(const RowIdentity &identity, size_t seed = 0)
{
    return qHashMulti(seed, identity.record, identity.initial);
}

RowIdentity identityOf(const ContactSectionsModel::Row &row)
{
    return { row.contact ? row.contact->contact().sharedDataKey() : nullptr, row.initial };
}

// The old place of each new row of the middles, -1 for none, matching
// rows by identity: the same record under the same initial is the same
// row (sameRow()). A record listed twice under one initial of the old
// middle makes identities ambiguous: then keys with their occurrence
// count are used. Empty when nothing was worked out.
QList<qsizetype> matchRows(const QList<ContactSectionsModel::Row> &from, qsizetype oldFirst,
                           qsizetype oldCount, const QList<ContactSectionsModel::Row> &to,
                           qsizetype newFirst, qsizetype newCount)
{
    QHash<RowIdentity, qsizetype> oldPlace; // one past each row's old place
    oldPlace.reserve(oldCount);
    for (qsizetype i = 0; i < oldCount; ++i) {
        qsizetype &place = oldPlace[identityOf(from.at(oldFirst + i))];
        if (place != 0)
            return {};
        place = i + 1;
    }
    QList<qsizetype> matched(newCount, -1);
    QList<bool> taken(oldCount, false);
    for (qsizetype i = 0; i < newCount; ++i) {
        const auto found = oldPlace.constFind(identityOf(to.at(newFirst + i)));
        // A record listed twice under one initial of the new list stays
        // once: the second is a row inserted.
        if (found != oldPlace.cend() && !taken.at(*found - 1)) {
            matched[i] = *found - 1;
            taken[*found - 1] = true;
        }
    }
    return matched;
}

QList<qsizetype> matchRowsByKeys(const QList<ContactSectionsModel::Row> &oldMiddle,
                                 const QList<ContactSectionsModel::Row> &newMiddle)
{
    QHash<RowKey, qsizetype> oldPlace;
    {
        const QList<RowKey> keys = keysOf(oldMiddle);
        oldPlace.reserve(keys.size());
        for (qsizetype i = 0; i < keys.size(); ++i)
            oldPlace.insert(keys.at(i), i);
    }
    const QList<RowKey> newKeys = keysOf(newMiddle);
    QList<qsizetype> matched(newKeys.size(), -1);
    for (qsizetype i = 0; i < newKeys.size(); ++i) {
        const auto found = oldPlace.constFind(newKeys.at(i));
        if (found != oldPlace.cend() && sameRow(oldMiddle.at(*found), newMiddle.at(i)))
            matched[i] = *found;
    }
    return matched;
}

} // namespace

QList<ContactSectionsModel::Change>
ContactSectionsModel::differences(const QList<Row> &from, const QList<Row> &to, qsizetype maxRuns)
{
    // The common beginning and end stay as they are.
    qsizetype prefix = 0;
    while (prefix < from.size() && prefix < to.size() && sameRow(from.at(prefix), to.at(prefix)))
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < from.size() - prefix && suffix < to.size() - prefix
           && sameRow(from.at(from.size() - 1 - suffix), to.at(to.size() - 1 - suffix)))
        ++suffix;
    const qsizetype oldCount = from.size() - prefix - suffix;
    const qsizetype newCount = to.size() - prefix - suffix;

    // Between them, the rows found in both lists that keep their order:
    // the longest run of increasing old positions among the new rows.
    QList<qsizetype> matched = matchRows(from, prefix, oldCount, to, prefix, newCount);
    if (matched.size() != newCount)
        matched = matchRowsByKeys(from.mid(prefix, oldCount), to.mid(prefix, newCount));
    // Patience sorting: tails[k] is the new row ending the best increasing
    // run of length k + 1, previous[] links each row to the one before it.
    QList<qsizetype> tails;
    QList<qsizetype> previous(newCount, -1);
    for (qsizetype i = 0; i < newCount; ++i) {
        if (matched.at(i) < 0)
            continue;
        const auto at = std::lower_bound(
            tails.begin(), tails.end(), matched.at(i),
            [&](qsizetype row, qsizetype place) { return matched.at(row) < place; });
        if (at != tails.begin())
            previous[i] = *(at - 1);
        if (at == tails.end())
            tails.append(i);
        else
            *at = i;
    }
    QList<bool> keptOld(oldCount, false);
    QList<bool> keptNew(newCount, false);
    for (qsizetype i = tails.isEmpty() ? -1 : tails.last(); i >= 0; i = previous.at(i)) {
        keptNew[i] = true;
        keptOld[matched.at(i)] = true;
    }

    QList<Change> removed = runs(keptOld, false);
    QList<Change> inserted = runs(keptNew, true);
    QList<Change> changes;
    if (removed.size() + inserted.size() > maxRuns) {
        const qsizetype both = std::min(oldCount, newCount);
        if (both > 0)
            changes.append({ false, prefix, both, true });
        if (oldCount > both)
            changes.append({ false, prefix + both, oldCount - both });
        if (newCount > both)
            changes.append({ true, prefix + both, newCount - both });
        return changes;
    }
    changes.reserve(removed.size() + inserted.size());
    for (auto it = removed.crbegin(); it != removed.crend(); ++it)
        changes.append({ false, prefix + it->first, it->count });
    for (const Change &change : std::as_const(inserted))
        changes.append({ true, prefix + change.first, change.count });
    return changes;
}

int ContactSectionsModel::rowOfInitial(const QString &initial) const
{
    for (qsizetype row = 0; row < m_count; ++row) {
        const Row &shown = rowAt(row);
        if (!shown.contact && shown.initial == initial)
            return int(row);
    }
    return -1;
}

int ContactSectionsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_count);
}

QVariant ContactSectionsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = rowAt(index.row());
    switch (role) {
    case IsHeaderRole:
        return !row.contact.has_value();
    case InitialRole:
        return row.initial;
    case ContactRole:
        return QVariant::fromValue(row.contact.value_or(Contact()));
    case ContactIdRole:
        return row.contact ? row.contact->id() : QString();
    default:
        return {};
    }
}

QHash<int, QByteArray> ContactSectionsModel::roleNames() const
{
    return { { IsHeaderRole, "isHeader" },
             { InitialRole, "initial" },
             { ContactRole, "contact" },
             { ContactIdRole, "contactId" } };
}

ContactSections::ContactSections(QObject *parent)
    : QObject(parent)
{
    connect(&m_model, &ContactSectionsModel::vmChanged, this, &ContactSections::vmChanged);
    connect(&m_model, &ContactSectionsModel::countChanged, this, &ContactSections::countChanged);
}
