// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ManagedObjectContext.h"
#include "StoreError.h"

#include <QString>

#include <memory>
#include <optional>

class StoreDatabase;

// The owner of Ringloft's persistent store: one SQLite database,
// Ringloft.sqlite in Ringloft's data folder, and its main context, through
// which all reading and writing goes. One instance serves the process.
//
// A store that cannot be opened is reported ("Core Data unresolved
// error ..."); Ringloft then keeps its history and favourites in memory
// for the rest of the run. A file that is not a readable database is moved
// aside under a dated name, untouched, so the next start begins afresh; a
// database of a newer Ringloft is left where it is.
class CoreDataManager
{
public:
    // Created on first use, safely against concurrent first uses.
    static CoreDataManager &shared();
    // For tests and benchmarks: ends the shared instance (its objects go
    // with it) and makes the next shared() open `databasePath`, or the
    // default location when empty.
    static void resetShared(const QString &databasePath = QString());

    // $XDG_DATA_HOME/Ringloft/Ringloft.sqlite
    static QString defaultDatabasePath();

    const QString containerName = QStringLiteral("Ringloft");

    ManagedObjectContext &viewContext() { return *m_context; }
    StoreDatabase &database() { return *m_database; }

    // Writes the main context's pending changes. On failure writes "Error
    // saving to Core Data <description>" and keeps the changes for a later
    // save. Answers whether everything pending is now stored.
    bool save();

    // Whether the store lives in a file (false after a failed start).
    bool isPersistent() const { return !m_loadError.has_value(); }
    // Why the file could not be used, when it could not.
    const std::optional<StoreError> &loadError() const { return m_loadError; }
    // Where an unreadable file was moved, when one was.
    const QString &setAsidePath() const { return m_setAsidePath; }

    ~CoreDataManager();
    CoreDataManager(const CoreDataManager &) = delete;
    CoreDataManager &operator=(const CoreDataManager &) = delete;

private:
    explicit CoreDataManager(const QString &databasePath);

    std::unique_ptr<StoreDatabase> m_database;
    std::unique_ptr<ManagedObjectContext> m_context;
    std::optional<StoreError> m_loadError;
    QString m_setAsidePath;
};
