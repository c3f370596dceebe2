// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RecentCallEntity.h"
#include "calls/CallTypes.h"

#include <QList>
#include <QObject>
#include <QString>

// The recent-calls history: the stored entries newest first, one new entry
// per launched call, and the deletion of the whole history. The list
// changes only when fetchRecentCalls() runs; callers reload after adding
// or deleting.
class RecentCallsDataService : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QList<RecentCallEntity *> savedRecents READ savedRecents NOTIFY savedRecentsChanged)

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
    // Deletes every entry of savedRecents, saving after each one.
    Q_INVOKABLE void deleteAllRecentCalls();

    // The URL an entry keeps for a call of `callType` to `destinationValue`:
    // the kind's prefix followed by the value as it stands for telephone,
    // messages, mail and FaceTime; the value itself (a link) otherwise.
    static QString urlFor(CallTypes callType, const QString &destinationValue);

Q_SIGNALS:
    void savedRecentsChanged();

private:
    QList<RecentCallEntity *> m_savedRecents;
};
