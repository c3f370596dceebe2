// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "CoreDataManager.h"

#include "Entity.h"
#include "StoreDatabase.h"
#include "StoreLog.h"
#include "platform/AppPaths.h"
#include "platform/Diagnostics.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QThread>

#include <mutex>

namespace {

struct SharedInstance
{
    std::mutex mutex;
    std::unique_ptr<CoreDataManager> manager;
    QString databasePath;
};

SharedInstance &sharedInstance()
{
    static SharedInstance instance;
    return instance;
}

// Moves the unreadable file (and its journal files) to a free name beside
// it: "Ringloft.sqlite.unreadable-20250131-142501", never replacing
// anything. Answers the new path, empty when it could not be moved.
QString moveAside(const QString &path)
{
    const QString stem = path + u".unreadable-"
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString target = attempt == 0 ? stem : stem + u'-' + QString::number(attempt);
        if (QFile::exists(target) || QFile::exists(target + u"-wal"))
            continue;
        // QFile::rename() refuses to replace an existing file.
        if (!QFile::rename(path, target))
            continue;
        for (const auto *suffix : { u"-wal", u"-shm" }) {
            if (QFile::exists(path + suffix))
                QFile::rename(path + suffix, target + suffix);
        }
        return target;
    }
    return QString();
}

} // namespace

CoreDataManager &CoreDataManager::shared()
{
    SharedInstance &instance = sharedInstance();
    std::lock_guard lock(instance.mutex);
    if (!instance.manager)
        instance.manager.reset(new CoreDataManager(
            instance.databasePath.isEmpty() ? defaultDatabasePath() : instance.databasePath));
    return *instance.manager;
}

void CoreDataManager::resetShared(const QString &databasePath)
{
    SharedInstance &instance = sharedInstance();
    std::lock_guard lock(instance.mutex);
    instance.manager.reset();
    instance.databasePath = databasePath;
}

QString CoreDataManager::defaultDatabasePath()
{
    return AppPaths::dataDirectory() + QStringLiteral("/Ringloft.sqlite");
}

CoreDataManager::CoreDataManager(const QString &databasePath)
{
    auto opened = StoreDatabase::open(databasePath);
    if (opened.isSuccess()) {
        m_database = std::move(opened).value();
        qCDebug(lcStore) << "store opened at" << databasePath;
    } else {
        const StoreError &error = opened.error();
        m_loadError = error;
        Diagnostics::print(u"Core Data unresolved error " + error.localizedDescription());
        if (error.isUnreadableFile()) {
            m_setAsidePath = moveAside(databasePath);
            qCWarning(lcStore) << "unreadable store" << databasePath << "moved to"
                               << m_setAsidePath;
        }
        qCWarning(lcStore) << "keeping the store in memory for this run";
        m_database = StoreDatabase::openInMemory();
    }
    m_context = std::make_unique<ManagedObjectContext>(*m_database);
    // The first use may come from any thread; the objects live on the main one.
    if (QCoreApplication *application = QCoreApplication::instance())
        m_context->moveToThread(application->thread());
}

CoreDataManager::~CoreDataManager()
{
    // The objects go before the database they came from.
    m_context.reset();
    m_database.reset();
}

bool CoreDataManager::save()
{
    if (auto error = m_context->save()) {
        Diagnostics::print(u"Error saving to Core Data " + error->localizedDescription());
        return false;
    }
    return true;
}

namespace StoreDetail {

FetchResult<ManagedObject> fetchFromMainContext(const EntityDescription &entity,
                                                const FetchRequestData &request)
{
    auto outcome = CoreDataManager::shared().viewContext().execute(entity, request);
    if (!outcome.isSuccess())
        Diagnostics::print(u"Couldnt fetch the enities for " + QString(entity.name) + u' '
                           + outcome.error().localizedDescription());
    return outcome;
}

} // namespace StoreDetail
