// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/CoreDataManager.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

// Points CoreDataManager::shared() at a database file of the test's own,
// a new one for each test function, and reopens it on request as a new
// run of the application would.
class StoreFixture
{
public:
    // A new, not yet existing file in the test's data folder.
    static QString freshDatabasePath()
    {
        static int counter = 0;
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + QStringLiteral("/store-tests");
        QDir().mkpath(folder);
        return folder + QStringLiteral("/db-%1.sqlite").arg(++counter);
    }

    void useFreshDatabase()
    {
        m_path = freshDatabasePath();
        CoreDataManager::resetShared(m_path);
    }
    // Drops every live object and opens the same file again.
    void reopen() { CoreDataManager::resetShared(m_path); }
    void close() { CoreDataManager::resetShared(); }
    const QString &path() const { return m_path; }

private:
    QString m_path;
};

// A second, independent connection to a database file: what is really on
// disk, whatever the store's context holds.
class RawDatabase
{
public:
    explicit RawDatabase(const QString &path)
    {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &m_handle, SQLITE_OPEN_READWRITE,
                        nullptr);
    }
    ~RawDatabase() { sqlite3_close(m_handle); }
    RawDatabase(const RawDatabase &) = delete;
    RawDatabase &operator=(const RawDatabase &) = delete;

    // The first column of every row of `sql`, as text.
    QStringList column(const char *sql)
    {
        QStringList values;
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(m_handle, sql, -1, &statement, nullptr) != SQLITE_OK)
            return { QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(m_handle)) };
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, 0));
            values.append(text ? QString::fromUtf8(text, sqlite3_column_bytes(statement, 0))
                               : QStringLiteral("<null>"));
        }
        sqlite3_finalize(statement);
        return values;
    }
    qint64 integer(const char *sql)
    {
        const QStringList values = column(sql);
        return values.isEmpty() ? -1 : values.first().toLongLong();
    }

private:
    sqlite3 *m_handle = nullptr;
};
