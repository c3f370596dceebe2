// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecentCallsDataService.h"

#include "CoreDataManager.h"
#include "platform/Diagnostics.h"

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
    CoreDataManager &manager = CoreDataManager::shared();
    auto *entry = manager.viewContext().insertNew<RecentCallEntity>();
    entry->setDate(QDateTime::currentDateTime());
    entry->setCallType(callType.rawValue());
    entry->setDestinationValue(nonNull(destinationValue));
    entry->setDestinationTag(nonNull(destinationTag));
    entry->setTelcoID(QStringLiteral(""));
    entry->setUrl(nonNull(urlFor(callType, destinationValue)));
    entry->setContactID(nonNull(contactID));
    manager.save();
}

void RecentCallsDataService::deleteAllRecentCalls()
{
    CoreDataManager &manager = CoreDataManager::shared();
    // One save per entry: each deletion is stored on its own, and one that
    // fails is retried with the next.
    for (RecentCallEntity *entry : std::as_const(m_savedRecents)) {
        manager.viewContext().deleteObject(entry);
        manager.save();
    }
}
