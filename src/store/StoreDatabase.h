// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "EntityDescription.h"
#include "StoreError.h"
#include "platform/Result.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// The one place where Ringloft speaks SQL: one SQLite database with a
// table per entity (the entity's name, an integer `id` primary key and a
// column per attribute), its schema versioned by `PRAGMA user_version`.
// Values only ever reach SQL as bound parameters; table and column names
// come from the entity descriptions. Not thread-safe: one thread uses it.
class StoreDatabase
{
public:
    // The schema version this code writes and reads.
    static constexpr int schemaVersion = 1;
    // The longest text a value may hold, in characters (code points, as
    // SQLite counts them): far beyond any number, address or link. Longer
    // texts are refused when saving; an old file's longer ones are read
    // cut, ending in an ellipsis, and never read whole.
    static constexpr qsizetype maximumTextLength = 4096;
    static bool fitsTextLimit(const QString &text);

    // Opens the file at `path` (created when missing, in WAL mode) and
    // brings its schema up to date. A database newer than this code is
    // refused and left as it is. A database whose tables are not exactly
    // the ones its version's migrations leave (another program's, or ours
    // under a write-ahead log left by another database) is refused as
    // unreadable, and closed without applying that log to the file.
    static Result<std::unique_ptr<StoreDatabase>, StoreError> open(const QString &path);
    // A private database in memory, with the same schema.
    static std::unique_ptr<StoreDatabase> openInMemory();

    ~StoreDatabase();
    StoreDatabase(const StoreDatabase &) = delete;
    StoreDatabase &operator=(const StoreDatabase &) = delete;

    // Empty for the in-memory database.
    const QString &path() const { return m_path; }

    // A write transaction: beginWrite(), the writes, then commit() or
    // rollback().
    std::optional<StoreError> beginWrite();
    std::optional<StoreError> commit();
    void rollback();

    // `values` are in the entity's attribute order and in storage form
    // (see storageValue()). insert() answers the new record's id.
    Result<qint64, StoreError> insert(const EntityDescription &entity,
                                      const QList<QVariant> &values);
    std::optional<StoreError> update(const EntityDescription &entity, qint64 id,
                                     const QList<QVariant> &values);
    std::optional<StoreError> remove(const EntityDescription &entity, qint64 id);
    // Deletes the records `ids` of `entity` with one statement in a
    // transaction of its own.
    std::optional<StoreError> removeAll(const EntityDescription &entity, const QList<qint64> &ids);
    // The same through a connection of its own to the file at `path`, so
    // it may run on any thread while this one keeps serving.
    static std::optional<StoreError> removeAll(const QString &path, const EntityDescription &entity,
                                               const QList<qint64> &ids);

    // A query whose attribute names were already resolved to indices.
    struct Query
    {
        int predicateAttribute = -1; // -1: every record
        QVariant predicateValue; // storage form
        QList<std::pair<int, bool>> sortAttributes; // index, ascending
        int limit = 0; // 0: unlimited
        bool idsOnly = false; // read the ids alone (an index may answer)
    };

    // One row of a query's answer; values are read only when asked for.
    class Row
    {
    public:
        qint64 id() const;
        QList<QVariant> values() const;

    private:
        friend class StoreDatabase;
        Row(sqlite3_stmt *statement, const EntityDescription &entity)
            : m_statement(statement)
            , m_entity(entity)
            , m_previousTexts(size_t(entity.attributeCount()))
        {
        }
        QString text(int column) const;

        sqlite3_stmt *m_statement;
        const EntityDescription &m_entity;
        // Per column, the last short text read and its bytes: a run of
        // equal values (the same kind of call, tag or contact) shares one
        // string instead of converting and allocating each.
        struct PreviousText
        {
            std::string bytes;
            QString text;
        };
        mutable std::vector<PreviousText> m_previousTexts;
    };

    // Calls `visit` for each matching record in order: the sort attributes,
    // ties in record id order (descending when the last sort attribute is,
    // ascending otherwise), and record id order when there is none.
    std::optional<StoreError> select(const EntityDescription &entity, const Query &query,
                                     const std::function<void(const Row &)> &visit);
    // The values of one record, in attribute order.
    Result<QList<QVariant>, StoreError> record(const EntityDescription &entity, qint64 id);

    // Limits the file to `pages` pages (0 lifts the limit); this is how a
    // full disk is rehearsed. Answers the limit in force.
    qint64 setMaxPageCount(qint64 pages);
    qint64 pageCount();
    // The answer of `PRAGMA integrity_check`, "ok" when the file is sound.
    QString integrityCheck();
    int userVersion();
    // Column names of an entity's table, as the file has them.
    QStringList columnNames(const QString &table);

private:
    StoreDatabase(sqlite3 *handle, QString path);

    std::optional<StoreError> configure();
    std::optional<StoreError> migrate();
    std::optional<StoreError> checkSchema(qint64 version);
    std::optional<StoreError> execute(const char *sql);
    Result<qint64, StoreError> queryInteger(const char *sql);
    sqlite3_stmt *prepared(const QString &sql, std::optional<StoreError> &error);
    StoreError lastError() const;
    std::optional<StoreError> bindValue(sqlite3_stmt *statement, int position,
                                        const QVariant &value);

    sqlite3 *m_handle;
    QString m_path;
    QHash<QString, sqlite3_stmt *> m_statements;
};

// `value` converted to the form an attribute of `type` keeps (QString,
// qint64 milliseconds or int), or nothing when it cannot be. A null value
// stays null (absent); for int32 it becomes 0.
std::optional<QVariant> storageValue(AttributeDescription::Type type, const QVariant &value);
