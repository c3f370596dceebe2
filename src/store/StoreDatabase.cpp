// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "StoreDatabase.h"

#include "StoreLog.h"

#include <QDateTime>
#include <QFile>
#include <QMap>

#include <cstring>
#include <sqlite3.h>

namespace {

// One step per schema version, each run in a transaction of its own with
// the new version number. Steps are never edited once released: a later
// change to the schema is a new step.
struct Migration
{
    int version;
    const char *sql;
};

constexpr Migration migrations[] = {
    { 1, R"sql(
CREATE TABLE "RecentCallEntity" (
    "id" INTEGER PRIMARY KEY,
    "callType" TEXT,
    "contactID" TEXT,
    "date" INTEGER,
    "destinationTag" TEXT,
    "destinationValue" TEXT,
    "telcoID" TEXT,
    "url" TEXT);
CREATE INDEX "RecentCallEntity_date" ON "RecentCallEntity" ("date");
CREATE INDEX "RecentCallEntity_contactID" ON "RecentCallEntity" ("contactID");

CREATE TABLE "FavoriteTelcoEntity" (
    "id" INTEGER PRIMARY KEY,
    "telcoName" TEXT,
    "telcoType" TEXT,
    "telcoValue" TEXT,
    "orderIndex" INTEGER NOT NULL DEFAULT 0);
CREATE INDEX "FavoriteTelcoEntity_orderIndex" ON "FavoriteTelcoEntity" ("orderIndex");

CREATE TABLE "FavoriteContactEntity" (
    "id" INTEGER PRIMARY KEY,
    "contactID" TEXT,
    "familyName" TEXT,
    "givenName" TEXT,
    "orderIndex" INTEGER NOT NULL DEFAULT 0);
CREATE INDEX "FavoriteContactEntity_orderIndex" ON "FavoriteContactEntity" ("orderIndex");
CREATE INDEX "FavoriteContactEntity_contactID" ON "FavoriteContactEntity" ("contactID");

CREATE TABLE "FavoriteActionEntity" (
    "id" INTEGER PRIMARY KEY,
    "actionTag" TEXT,
    "actionType" TEXT,
    "actionValue" TEXT,
    "contactID" TEXT,
    "orderIndex" INTEGER NOT NULL DEFAULT 0);
CREATE INDEX "FavoriteActionEntity_orderIndex" ON "FavoriteActionEntity" ("orderIndex");
CREATE INDEX "FavoriteActionEntity_contactID" ON "FavoriteActionEntity" ("contactID");
)sql" },
};

static_assert(std::size(migrations) == StoreDatabase::schemaVersion);

QString quoted(QLatin1StringView identifier)
{
    return u'"' + QString(identifier) + u'"';
}

QString columnList(const EntityDescription &entity)
{
    QString columns;
    for (const AttributeDescription &attribute : entity.attributes)
        columns += u", " + quoted(attribute.name);
    return columns;
}

// The columns as a query reads them: a text no longer than the bytes of
// one character past the limit, so an old file's huge values are never
// read whole. The text is cut as bytes, which keeps NUL characters (SQL's
// text functions stop at the first); a character cut in two goes with the
// ellipsis withinLimit() puts in its place.
QString readColumnList(const EntityDescription &entity)
{
    const QString longestRead = QString::number((StoreDatabase::maximumTextLength + 1) * 4);
    QString columns;
    for (const AttributeDescription &attribute : entity.attributes) {
        const QString name = quoted(attribute.name);
        if (attribute.type == AttributeDescription::Type::text)
            columns += u", CASE WHEN length(CAST(" + name + u" AS BLOB)) <= " + longestRead
                + u" THEN " + name + u" ELSE CAST(substr(CAST(" + name + u" AS BLOB), 1, "
                + longestRead + u") AS TEXT) END";
        else
            columns += u", " + quoted(attribute.name);
    }
    return columns;
}

// The UTF-16 length of the first `count` code points of `text`, or -1 when
// it has no more than `count` of them.
qsizetype lengthOfFirstCodePoints(QStringView text, qsizetype count)
{
    qsizetype position = 0;
    for (qsizetype points = 0; points < count; ++points) {
        if (position >= text.size())
            return -1;
        const bool pair = text[position].isHighSurrogate() && position + 1 < text.size()
            && text[position + 1].isLowSurrogate();
        position += pair ? 2 : 1;
    }
    return position < text.size() ? position : -1;
}

// A text read from the file, cut to the limit with an ellipsis when longer.
QString withinLimit(QString text)
{
    if (text.size() <= StoreDatabase::maximumTextLength
        || lengthOfFirstCodePoints(text, StoreDatabase::maximumTextLength) < 0)
        return text;
    text.truncate(lengthOfFirstCodePoints(text, StoreDatabase::maximumTextLength - 1));
    text.append(u'\u2026');
    return text;
}

// What a schema is made of, as SQLite reports it: each object (table,
// index, view, trigger) with its table, and each table's columns with
// their declared type, constraint, default and key. SQLite's own objects
// are left out.
QStringList schemaShape(sqlite3 *handle, std::optional<StoreError> &error)
{
    QStringList shape;
    sqlite3_stmt *statement = nullptr;
    constexpr char sql[] = R"sql(
SELECT o.type || ' ' || o.name || ' on ' || o.tbl_name, NULL FROM sqlite_schema AS o
    WHERE o.name NOT LIKE 'sqlite\_%' ESCAPE '\'
UNION ALL
SELECT 'column ' || t.name || '.' || c.name, c.type || ' notnull=' || c."notnull"
        || ' default=' || ifnull(c.dflt_value, '-') || ' pk=' || c.pk
    FROM sqlite_schema AS t, pragma_table_info(t.name) AS c
    WHERE t.type = 'table' AND t.name NOT LIKE 'sqlite\_%' ESCAPE '\'
ORDER BY 1)sql";
    if (sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr) != SQLITE_OK) {
        error = StoreError(sqlite3_extended_errcode(handle),
                           QString::fromUtf8(sqlite3_errmsg(handle)));
        return shape;
    }
    int status;
    while ((status = sqlite3_step(statement)) == SQLITE_ROW) {
        QString line
            = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
        if (sqlite3_column_type(statement, 1) != SQLITE_NULL)
            line += u' '
                + QString::fromUtf8(
                        reinterpret_cast<const char *>(sqlite3_column_text(statement, 1)));
        shape.append(line);
    }
    if (status != SQLITE_DONE)
        error = StoreError(sqlite3_extended_errcode(handle),
                           QString::fromUtf8(sqlite3_errmsg(handle)));
    sqlite3_finalize(statement);
    return shape;
}

// The schema the migrations up to `version` leave in an empty database.
QStringList expectedSchemaShape(qint64 version)
{
    sqlite3 *handle = nullptr;
    sqlite3_open_v2(":memory:", &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    for (const Migration &migration : migrations) {
        if (migration.version <= version)
            sqlite3_exec(handle, migration.sql, nullptr, nullptr, nullptr);
    }
    std::optional<StoreError> error;
    QStringList shape = schemaShape(handle, error);
    sqlite3_close(handle);
    return shape;
}

// Another second for a lock held by a second Ringloft on the same file.
constexpr int busyTimeoutMilliseconds = 1000;
// A deletion on a connection of its own waits longer: the main one may be
// saving a call meanwhile.
constexpr int separateBusyTimeoutMilliseconds = 10000;

} // namespace

bool StoreError::isUnreadableFile() const
{
    if (m_code == foreignSchema)
        return true;
    if (m_code >= unknownAttribute)
        return false;
    const int primary = m_code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool StoreDatabase::fitsTextLimit(const QString &text)
{
    return text.size() <= maximumTextLength || lengthOfFirstCodePoints(text, maximumTextLength) < 0;
}

std::optional<QVariant> storageValue(AttributeDescription::Type type, const QVariant &value)
{
    using Type = AttributeDescription::Type;
    switch (type) {
    case Type::text:
        if (value.isNull() && value.metaType() != QMetaType::fromType<QString>())
            return QVariant();
        if (value.metaType() == QMetaType::fromType<QString>())
            return value.toString().isNull() ? QVariant() : value;
        if (!value.canConvert<QString>())
            return std::nullopt;
        return QVariant(value.toString());
    case Type::date:
        if (value.isNull())
            return QVariant();
        if (value.metaType() == QMetaType::fromType<QDateTime>()) {
            const QDateTime moment = value.toDateTime();
            return moment.isValid() ? QVariant(moment.toMSecsSinceEpoch()) : QVariant();
        }
        if (value.metaType() == QMetaType::fromType<qint64>())
            return value;
        return std::nullopt;
    case Type::int32: {
        if (value.isNull())
            return QVariant(0);
        bool ok = false;
        const qlonglong number = value.toLongLong(&ok);
        if (!ok || number < std::numeric_limits<qint32>::min()
            || number > std::numeric_limits<qint32>::max())
            return std::nullopt;
        return QVariant(int(number));
    }
    }
    return std::nullopt;
}

StoreDatabase::StoreDatabase(sqlite3 *handle, QString path)
    : m_handle(handle)
    , m_path(std::move(path))
{
}

StoreDatabase::~StoreDatabase()
{
    for (sqlite3_stmt *statement : std::as_const(m_statements))
        sqlite3_finalize(statement);
    // Closing the last connection checkpoints the journal into the file.
    sqlite3_close(m_handle);
}

Result<std::unique_ptr<StoreDatabase>, StoreError> StoreDatabase::open(const QString &path)
{
    sqlite3 *handle = nullptr;
    const int status = sqlite3_open_v2(QFile::encodeName(path).constData(), &handle,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                           | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
                                       nullptr);
    if (status != SQLITE_OK) {
        StoreError error(status,
                         handle ? QString::fromUtf8(sqlite3_errmsg(handle))
                                : QString::fromUtf8(sqlite3_errstr(status)));
        sqlite3_close(handle);
        return error;
    }
    // Until the file is known to be ours, closing must not write the
    // write-ahead log into it: a log left by another database would
    // replace our pages with its own.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    std::unique_ptr<StoreDatabase> database(new StoreDatabase(handle, path));
    // The first statement reads the file's header: this is where a file
    // that is not a database is found out.
    const auto version = database->queryInteger("PRAGMA user_version");
    if (!version.isSuccess())
        return version.error();
    if (version.value() <= schemaVersion) {
        if (auto error = database->checkSchema(version.value()))
            return *error;
    }
    if (auto error = database->configure())
        return *error;
    if (auto error = database->migrate())
        return *error;
    sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return database;
}

std::optional<StoreError> StoreDatabase::checkSchema(qint64 version)
{
    std::optional<StoreError> error;
    const QStringList found = schemaShape(m_handle, error);
    if (error)
        return error;
    const QStringList expected = expectedSchemaShape(version);
    if (found == expected)
        return std::nullopt;
    // Name the first difference: what is missing, else what is foreign.
    for (const QString &part : expected) {
        if (!found.contains(part))
            return StoreError(
                StoreError::foreignSchema,
                QStringLiteral("the store's tables are not Ringloft's (missing %1)").arg(part));
    }
    for (const QString &part : found) {
        if (!expected.contains(part))
            return StoreError(
                StoreError::foreignSchema,
                QStringLiteral("the store's tables are not Ringloft's (unknown %1)").arg(part));
    }
    return StoreError(StoreError::foreignSchema,
                      QStringLiteral("the store's tables are not Ringloft's"));
}

std::unique_ptr<StoreDatabase> StoreDatabase::openInMemory()
{
    sqlite3 *handle = nullptr;
    sqlite3_open_v2(":memory:", &handle,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX
                        | SQLITE_OPEN_EXRESCODE,
                    nullptr);
    std::unique_ptr<StoreDatabase> database(new StoreDatabase(handle, QString()));
    if (auto error = database->migrate())
        qCCritical(lcStore) << "in-memory store failed:" << error->localizedDescription();
    return database;
}

std::optional<StoreError> StoreDatabase::configure()
{
    auto mode = [this]() -> Result<QString, StoreError> {
        std::optional<StoreError> error;
        sqlite3_stmt *statement = prepared(QStringLiteral("PRAGMA journal_mode=WAL"), error);
        if (!statement)
            return *error;
        const int status = sqlite3_step(statement);
        QString answer;
        if (status == SQLITE_ROW)
            answer = QString::fromUtf8(
                reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
        sqlite3_reset(statement);
        if (status != SQLITE_ROW)
            return lastError();
        return answer;
    }();
    if (!mode.isSuccess())
        return mode.error();
    if (mode.value() != u"wal")
        qCWarning(lcStore) << "the store runs without a write-ahead log, in mode" << mode.value();
    // With the write-ahead log, NORMAL makes each commit durable once it
    // is in the log, which survives any crash of the process; only a crash
    // of the whole system can lose the last commits, never the file.
    if (auto error = execute("PRAGMA synchronous=NORMAL"))
        return error;
    sqlite3_busy_timeout(m_handle, busyTimeoutMilliseconds);
    return std::nullopt;
}

std::optional<StoreError> StoreDatabase::migrate()
{
    const auto current = queryInteger("PRAGMA user_version");
    if (!current.isSuccess())
        return current.error();
    const qint64 version = current.value();
    if (version > schemaVersion) {
        return StoreError(StoreError::newerSchema,
                          QStringLiteral("the store was written by a newer Ringloft (schema "
                                         "version %1; this version knows up to %2)")
                              .arg(version)
                              .arg(schemaVersion));
    }
    for (const Migration &migration : migrations) {
        if (migration.version <= version)
            continue;
        qCDebug(lcStore) << "migrating the store to schema version" << migration.version;
        if (auto error = beginWrite())
            return error;
        auto failed = execute(migration.sql);
        if (!failed) {
            const QByteArray setVersion
                = "PRAGMA user_version=" + QByteArray::number(migration.version);
            failed = execute(setVersion.constData());
        }
        if (!failed)
            failed = commit();
        if (failed) {
            rollback();
            return failed;
        }
    }
    return std::nullopt;
}

StoreError StoreDatabase::lastError() const
{
    return StoreError(sqlite3_extended_errcode(m_handle),
                      QString::fromUtf8(sqlite3_errmsg(m_handle)));
}

std::optional<StoreError> StoreDatabase::execute(const char *sql)
{
    if (sqlite3_exec(m_handle, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        return lastError();
    return std::nullopt;
}

Result<qint64, StoreError> StoreDatabase::queryInteger(const char *sql)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(m_handle, sql, -1, &statement, nullptr) != SQLITE_OK)
        return lastError();
    const int status = sqlite3_step(statement);
    const qint64 value = status == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
    Result<qint64, StoreError> answer = value;
    if (status != SQLITE_ROW && status != SQLITE_DONE)
        answer = lastError();
    sqlite3_finalize(statement);
    return answer;
}

sqlite3_stmt *StoreDatabase::prepared(const QString &sql, std::optional<StoreError> &error)
{
    if (sqlite3_stmt *statement = m_statements.value(sql))
        return statement;
    sqlite3_stmt *statement = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v3(m_handle, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT,
                           &statement, nullptr)
        != SQLITE_OK) {
        error = lastError();
        return nullptr;
    }
    m_statements.insert(sql, statement);
    return statement;
}

std::optional<StoreError> StoreDatabase::bindValue(sqlite3_stmt *statement, int position,
                                                   const QVariant &value)
{
    int status = SQLITE_OK;
    if (value.isNull()) {
        status = sqlite3_bind_null(statement, position);
    } else if (value.metaType() == QMetaType::fromType<QString>()) {
        const QByteArray text = value.toString().toUtf8();
        // Explicit length: text with NUL characters is kept whole.
        status = sqlite3_bind_text64(statement, position, text.constData(), quint64(text.size()),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
    } else if (value.metaType() == QMetaType::fromType<int>()) {
        status = sqlite3_bind_int(statement, position, value.toInt());
    } else {
        status = sqlite3_bind_int64(statement, position, value.toLongLong());
    }
    if (status != SQLITE_OK)
        return lastError();
    return std::nullopt;
}

std::optional<StoreError> StoreDatabase::beginWrite()
{
    // IMMEDIATE takes the write lock at once, so a second Ringloft on the
    // same file makes this fail (after the busy timeout) rather than the
    // commit.
    return execute("BEGIN IMMEDIATE");
}

std::optional<StoreError> StoreDatabase::commit()
{
    return execute("COMMIT");
}

void StoreDatabase::rollback()
{
    if (!sqlite3_get_autocommit(m_handle))
        execute("ROLLBACK");
}

namespace {

// Runs a prepared write statement to its end and resets it.
int stepOnce(sqlite3_stmt *statement)
{
    const int status = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return status;
}

} // namespace

Result<qint64, StoreError> StoreDatabase::insert(const EntityDescription &entity,
                                                 const QList<QVariant> &values)
{
    QString placeholders;
    for (int i = 0; i < entity.attributeCount(); ++i)
        placeholders += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
    std::optional<StoreError> error;
    sqlite3_stmt *statement
        = prepared(u"INSERT INTO " + quoted(entity.name) + u" (" + columnList(entity).mid(2)
                       + u") VALUES (" + placeholders + u')',
                   error);
    if (!statement)
        return *error;
    for (int i = 0; i < entity.attributeCount(); ++i) {
        if (auto failed = bindValue(statement, i + 1, values.at(i))) {
            sqlite3_clear_bindings(statement);
            return *failed;
        }
    }
    if (stepOnce(statement) != SQLITE_DONE)
        return lastError();
    return qint64(sqlite3_last_insert_rowid(m_handle));
}

std::optional<StoreError> StoreDatabase::update(const EntityDescription &entity, qint64 id,
                                                const QList<QVariant> &values)
{
    QString assignments;
    for (int i = 0; i < entity.attributeCount(); ++i)
        assignments += (i == 0 ? QString() : QStringLiteral(", "))
            + quoted(entity.attributes[size_t(i)].name) + u" = ?";
    std::optional<StoreError> error;
    sqlite3_stmt *statement = prepared(
        u"UPDATE " + quoted(entity.name) + u" SET " + assignments + u" WHERE \"id\" = ?", error);
    if (!statement)
        return error;
    for (int i = 0; i < entity.attributeCount(); ++i) {
        if (auto failed = bindValue(statement, i + 1, values.at(i))) {
            sqlite3_clear_bindings(statement);
            return failed;
        }
    }
    sqlite3_bind_int64(statement, entity.attributeCount() + 1, id);
    if (stepOnce(statement) != SQLITE_DONE)
        return lastError();
    return std::nullopt;
}

std::optional<StoreError> StoreDatabase::remove(const EntityDescription &entity, qint64 id)
{
    std::optional<StoreError> error;
    sqlite3_stmt *statement
        = prepared(u"DELETE FROM " + quoted(entity.name) + u" WHERE \"id\" = ?", error);
    if (!statement)
        return error;
    sqlite3_bind_int64(statement, 1, id);
    if (stepOnce(statement) != SQLITE_DONE)
        return lastError();
    return std::nullopt;
}

std::optional<StoreError> StoreDatabase::removeAll(const EntityDescription &entity,
                                                   const QList<qint64> &ids)
{
    if (ids.isEmpty())
        return std::nullopt;
    // The ids travel as one bound JSON array: one statement, whatever
    // their number.
    QByteArray list = "[";
    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (i > 0)
            list += ',';
        list += QByteArray::number(ids.at(i));
    }
    list += ']';
    const QByteArray sql = (u"DELETE FROM " + quoted(entity.name)
                            + u" WHERE \"id\" IN (SELECT value FROM json_each(?))")
                               .toUtf8();
    if (auto error = beginWrite())
        return error;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(m_handle, sql.constData(), int(sql.size()), &statement, nullptr)
        != SQLITE_OK) {
        StoreError error = lastError();
        rollback();
        return error;
    }
    sqlite3_bind_text64(statement, 1, list.constData(), quint64(list.size()), SQLITE_TRANSIENT,
                        SQLITE_UTF8);
    const int status = sqlite3_step(statement);
    std::optional<StoreError> failed;
    if (status != SQLITE_DONE)
        failed = lastError();
    sqlite3_finalize(statement);
    if (!failed)
        failed = commit();
    if (failed)
        rollback();
    return failed;
}

std::optional<StoreError> StoreDatabase::removeAll(const QString &path,
                                                   const EntityDescription &entity,
                                                   const QList<qint64> &ids)
{
    sqlite3 *handle = nullptr;
    const int status = sqlite3_open_v2(
        QFile::encodeName(path).constData(), &handle,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE, nullptr);
    if (status != SQLITE_OK) {
        StoreError error(status,
                         handle ? QString::fromUtf8(sqlite3_errmsg(handle))
                                : QString::fromUtf8(sqlite3_errstr(status)));
        sqlite3_close(handle);
        return error;
    }
    sqlite3_busy_timeout(handle, separateBusyTimeoutMilliseconds);
    StoreDatabase database(handle, path);
    return database.removeAll(entity, ids);
}

qint64 StoreDatabase::Row::id() const
{
    return sqlite3_column_int64(m_statement, 0);
}

QString StoreDatabase::Row::text(int column) const
{
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    const size_t size = size_t(sqlite3_column_bytes(m_statement, column));
    // An empty text stays a (non-null) empty text, not an absent one.
    if (size == 0)
        return QStringLiteral("");
    constexpr size_t shortText = 64;
    if (size > shortText)
        return withinLimit(QString::fromUtf8(bytes, qsizetype(size)));
    PreviousText &previous = m_previousTexts[size_t(column - 1)];
    if (previous.bytes.size() != size || std::memcmp(previous.bytes.data(), bytes, size) != 0) {
        previous.bytes.assign(bytes, size);
        previous.text = QString::fromUtf8(bytes, qsizetype(size));
    }
    return previous.text;
}

QList<QVariant> StoreDatabase::Row::values() const
{
    using Type = AttributeDescription::Type;
    QList<QVariant> values(m_entity.attributeCount());
    QVariant *value = values.data();
    for (int i = 0; i < m_entity.attributeCount(); ++i, ++value) {
        const int column = i + 1;
        const Type type = m_entity.attributes[size_t(i)].type;
        if (sqlite3_column_type(m_statement, column) == SQLITE_NULL) {
            if (type == Type::int32)
                *value = QVariant(0);
            continue;
        }
        switch (type) {
        case Type::text:
            *value = QVariant(text(column));
            break;
        case Type::date:
            *value = QVariant(qint64(sqlite3_column_int64(m_statement, column)));
            break;
        case Type::int32:
            *value = QVariant(int(sqlite3_column_int(m_statement, column)));
            break;
        }
    }
    return values;
}

std::optional<StoreError> StoreDatabase::select(const EntityDescription &entity, const Query &query,
                                                const std::function<void(const Row &)> &visit)
{
    QString sql = u"SELECT \"id\"" + (query.idsOnly ? QString() : readColumnList(entity))
        + u" FROM " + quoted(entity.name);
    if (query.predicateAttribute >= 0) {
        // IS rather than =: a null value finds the records without one.
        sql += u" WHERE " + quoted(entity.attributes[size_t(query.predicateAttribute)].name)
            + u" IS ?";
    }
    sql += u" ORDER BY ";
    bool idAscending = true;
    for (const auto &[attribute, ascending] : query.sortAttributes) {
        sql += quoted(entity.attributes[size_t(attribute)].name)
            + (ascending ? QStringLiteral(" ASC, ") : QStringLiteral(" DESC, "));
        idAscending = ascending;
    }
    sql += idAscending ? QStringLiteral("\"id\" ASC") : QStringLiteral("\"id\" DESC");
    if (query.limit > 0)
        sql += u" LIMIT " + QString::number(query.limit);

    std::optional<StoreError> error;
    sqlite3_stmt *statement = prepared(sql, error);
    if (!statement)
        return error;
    if (query.predicateAttribute >= 0) {
        if (auto failed = bindValue(statement, 1, query.predicateValue))
            return failed;
    }
    const Row row(statement, entity);
    int status;
    while ((status = sqlite3_step(statement)) == SQLITE_ROW)
        visit(row);
    std::optional<StoreError> failed;
    if (status != SQLITE_DONE)
        failed = lastError();
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return failed;
}

Result<QList<QVariant>, StoreError> StoreDatabase::record(const EntityDescription &entity,
                                                          qint64 id)
{
    std::optional<StoreError> error;
    sqlite3_stmt *statement = prepared(u"SELECT \"id\"" + readColumnList(entity) + u" FROM "
                                           + quoted(entity.name) + u" WHERE \"id\" = ?",
                                       error);
    if (!statement)
        return *error;
    sqlite3_bind_int64(statement, 1, id);
    Result<QList<QVariant>, StoreError> answer = QList<QVariant>();
    const int status = sqlite3_step(statement);
    if (status == SQLITE_ROW)
        answer = Row(statement, entity).values();
    else if (status != SQLITE_DONE)
        answer = lastError();
    else
        answer = StoreError(SQLITE_NOTFOUND, QStringLiteral("the record is gone"));
    sqlite3_reset(statement);
    return answer;
}

qint64 StoreDatabase::setMaxPageCount(qint64 pages)
{
    // SQLite's own ceiling stands for "no limit".
    constexpr qint64 largest = 4294967294;
    const QByteArray sql
        = "PRAGMA max_page_count=" + QByteArray::number(pages > 0 ? pages : largest);
    const auto answer = queryInteger(sql.constData());
    return answer.valueOr(-1);
}

qint64 StoreDatabase::pageCount()
{
    const auto answer = queryInteger("PRAGMA page_count");
    return answer.valueOr(-1);
}

int StoreDatabase::userVersion()
{
    const auto answer = queryInteger("PRAGMA user_version");
    return int(answer.valueOr(-1));
}

QString StoreDatabase::integrityCheck()
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(m_handle, "PRAGMA integrity_check", -1, &statement, nullptr)
        != SQLITE_OK)
        return lastError().localizedDescription();
    QStringList lines;
    while (sqlite3_step(statement) == SQLITE_ROW)
        lines.append(
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0))));
    sqlite3_finalize(statement);
    return lines.join(u'\n');
}

QStringList StoreDatabase::columnNames(const QString &table)
{
    // The table name is bound: pragma_table_info is a table-valued function.
    sqlite3_stmt *statement = nullptr;
    QStringList names;
    if (sqlite3_prepare_v2(m_handle, "SELECT name FROM pragma_table_info(?) ORDER BY cid", -1,
                           &statement, nullptr)
        != SQLITE_OK)
        return names;
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(statement, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(statement) == SQLITE_ROW)
        names.append(
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0))));
    sqlite3_finalize(statement);
    return names;
}
