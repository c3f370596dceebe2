// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>
#include <QCoreApplication>
#include <QList>
#include <QThread>
#include <QThreadPool>

#include <algorithm>

// A list model whose rows are replaced by whole lists (as the services
// publish them) but announced to views as the precise rows that changed:
// the common beginning and end of the old and new lists stay, and only the
// rows between them are removed and inserted. A new entry at the top of
// the history is one inserted row; a deleted favourite one removed row.
class DiffingListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged FINAL)

public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(size());
    }

Q_SIGNALS:
    void countChanged();

protected:
    virtual qsizetype size() const = 0;

    // Drops `rows` on a pool thread when this list was the last to hold
    // them and they are many: freeing thousands of records takes the main
    // thread milliseconds. Only for values that any thread may free.
    template<typename T> static void releaseElsewhere(QList<T> rows)
    {
        if (rows.size() < 512 || !rows.isDetached() || !QCoreApplication::instance()
            || QThread::currentThread() != QCoreApplication::instance()->thread())
            return;
        QThreadPool::globalInstance()->start([rows = std::move(rows)]() mutable { rows = {}; });
    }

    // Replaces `rows` by `next`; `sameItem(a, b)` tells whether two items
    // are the same record, which then keeps its row. Rows kept hold values
    // of their own (not live objects) when `refreshKeptRows` is set: they
    // take the new values and views are told once.
    template<typename T, typename Same>
    void replaceRows(QList<T> &rows, const QList<T> &next, Same sameItem, bool refreshKeptRows)
    {
        const qsizetype oldSize = rows.size();
        const qsizetype newSize = next.size();
        qsizetype prefix = 0;
        while (prefix < oldSize && prefix < newSize && sameItem(rows[prefix], next[prefix]))
            ++prefix;
        qsizetype suffix = 0;
        while (suffix < oldSize - prefix && suffix < newSize - prefix
               && sameItem(rows[oldSize - 1 - suffix], next[newSize - 1 - suffix]))
            ++suffix;

        const qsizetype removed = oldSize - prefix - suffix;
        const qsizetype inserted = newSize - prefix - suffix;
        if (removed > 0) {
            beginRemoveRows({}, int(prefix), int(prefix + removed - 1));
            rows.remove(prefix, removed);
            endRemoveRows();
        }
        if (inserted > 0) {
            beginInsertRows({}, int(prefix), int(prefix + inserted - 1));
            rows.insert(prefix, inserted, T());
            std::copy(next.begin() + prefix, next.begin() + prefix + inserted,
                      rows.begin() + prefix);
            endInsertRows();
        }
        if (refreshKeptRows && newSize > inserted) {
            rows = next;
            Q_EMIT dataChanged(index(0), index(int(newSize - 1)));
        }
        if (oldSize != newSize)
            Q_EMIT countChanged();
    }
};
