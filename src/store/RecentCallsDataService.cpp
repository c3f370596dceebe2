// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecentCallsDataService.h"

#include "CoreDataManager.h"
#include "StoreDatabase.h"
#include "platform/Diagnostics.h"
#include "platform/LinkText.h"

#include <QPointer>
#include <QThread>

#include <memory>

namespace {

// The arguments are texts: a null one is stored as the empty text.
QString nonNull(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

RecentCallsDataService::RecentCallsDataService(QObject *parent)
    : QObject(parent)
{
    fetchRecentCalls();
}

void RecentCallsDataService::fetchRecentCalls()
{
    const FetchResult<RecentCallEntity> result = RecentCallEntity::fetch(
        std::nullopt, QList { SortDescriptor { QStringLiteral("date"), false } });
    if (!result.isSuccess()) {
        Diagnostics::print(u"- Couldn't fetch recent calls:"
                           + result.error().localizedDescription());
        return;
    }
    m_savedRecents = result.value();
    Q_EMIT savedRecentsChanged();
}

QString RecentCallsDataService::urlFor(CallTypes callType, const QString &destinationValue)
{
    switch (callType.kind()) {
    case CallTypes::telephone:
    case CallTypes::messages:
    case CallTypes::mail:
    case CallTypes::facetime:
    case CallTypes::facetimeaudio:
        return callType.urlPrefix() + destinationValue;
    default:
        return destinationValue;
    }
}

void RecentCallsDataService::addRecentCall(const QString &destinationValue, CallTypes callType,
                                           const QString &contactID, const QString &destinationTag)
{
    // A link's password is used to open it, never kept.
    const QString value = LinkText::withoutUserInfo(destinationValue);
    CoreDataManager &manager = CoreDataManager::shared();
    auto *entry = manager.viewContext().insertNew<RecentCallEntity>();
    entry->setDate(QDateTime::currentDateTime());
    entry->setCallType(callType.rawValue());
    entry->setDestinationValue(nonNull(value));
    entry->setDestinationTag(nonNull(destinationTag));
    entry->setTelcoID(QStringLiteral(""));
    entry->setUrl(nonNull(urlFor(callType, value)));
    entry->setContactID(nonNull(contactID));
    manager.save();
}

void RecentCallsDataService::deleteAllRecentCalls()
{
    CoreDataManager &manager = CoreDataManager::shared();
    ManagedObjectContext &context = manager.viewContext();
    QList<qint64> ids;
    for (RecentCallEntity *entry : std::as_const(m_savedRecents)) {
        // Gone already (a second run over the same list), or listed while
        // its insert waited for a save: nothing in the store to delete.
        if (entry->managedObjectContext() != &context)
            continue;
        if (entry->objectID() == 0)
            context.deleteObject(entry);
        else
            ids.append(entry->objectID());
    }
    if (ids.isEmpty())
        return;
    if (!manager.isPersistent()) {
        deletionCommitted(ids, manager.database().removeAll(RecentCallEntity::description(), ids));
        return;
    }
    // A long history takes a while to delete: the window keeps answering
    // meanwhile, and shows the change once it is committed.
    const QString path = manager.database().path();
    auto outcome = std::make_shared<std::optional<StoreError>>();
    QThread *worker = QThread::create([path, ids, outcome] {
        *outcome = StoreDatabase::removeAll(path, RecentCallEntity::description(), ids);
    });
    QPointer<ManagedObjectContext> startedIn(&context);
    connect(worker, &QThread::finished, this, [this, ids, outcome, startedIn] {
        // A store reopened meanwhile has no objects of the old one.
        if (startedIn)
            deletionCommitted(ids, *outcome);
    });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}

void RecentCallsDataService::deletionCommitted(const QList<qint64> &ids,
                                               const std::optional<StoreError> &error)
{
    if (error) {
        Diagnostics::print(u"Error saving to Core Data " + error->localizedDescription());
        return;
    }
    CoreDataManager::shared().viewContext().recordsRemoved(RecentCallEntity::description(), ids);
    fetchRecentCalls();
}
