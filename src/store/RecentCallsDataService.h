// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RecentCallEntity.h"
#include "StoreError.h"
#include "calls/CallTypes.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

// The recent-calls history: the stored entries newest first, one new entry
// per launched call, and the deletion of the whole history. The list
// changes when fetchRecentCalls() runs, and when a deletion of the whole
// history has been committed; callers reload after adding.
class RecentCallsDataService : public QObject
{
    Q_OBJECT
    Q_PROPERTY(
        QList<RecentCallEntity *> savedRecents READ savedRecents NOTIFY savedRecentsChanged FINAL)

public:
    // Loads the history at once.
    explicit RecentCallsDataService(QObject *parent = nullptr);

    // The history as last fetched, newest first.
    QList<RecentCallEntity *> savedRecents() const { return m_savedRecents; }

    Q_INVOKABLE void fetchRecentCalls();
    // Stores one entry for a call just launched. `contactID` and
    // `destinationTag` are empty when the call had no contact.
    Q_INVOKABLE void addRecentCall(const QString &destinationValue, CallTypes callType,
                                   const QString &contactID, const QString &destinationTag);
    // Deletes every entry of savedRecents (entries recorded since the last
    // fetch stay) with one statement in one transaction, on a thread of its
    // own for a store in a file. Once it has been committed the list is
    // fetched again (savedRecentsChanged); a failure writes "Error saving
    // to Core Data <description>" and keeps the list.
    Q_INVOKABLE void deleteAllRecentCalls();

    // The URL an entry keeps for a call of `callType` to `destinationValue`:
    // the kind's prefix followed by the value as it stands for telephone,
    // messages, mail and FaceTime; the value itself (a link) otherwise.
    static QString urlFor(CallTypes callType, const QString &destinationValue);

Q_SIGNALS:
    void savedRecentsChanged();

private:
    void deletionCommitted(const QList<qint64> &ids, const std::optional<StoreError> &error);

    QList<RecentCallEntity *> m_savedRecents;
};
