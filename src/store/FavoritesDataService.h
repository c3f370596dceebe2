// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FavoriteActionEntity.h"
#include "FavoriteContactEntity.h"
#include "FavoriteTelcoEntity.h"

#include <QList>
#include <QObject>
#include <QString>

// The user's favourites: telcos (named links, numbers or addresses) and
// contacts, each list in the user's order (`orderIndex`, ties in the order
// the records were stored). New favourites go to the end of their list.
// The lists change only when they are fetched; callers reload after adding
// or deleting.
class FavoritesDataService : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QList<FavoriteTelcoEntity *> savedFavoriteTelcos READ savedFavoriteTelcos NOTIFY
                   savedFavoriteTelcosChanged FINAL)
    Q_PROPERTY(QList<FavoriteContactEntity *> savedFavoriteContacts READ savedFavoriteContacts
                   NOTIFY savedFavoriteContactsChanged FINAL)
    // Nothing fills it yet.
    Q_PROPERTY(QList<FavoriteActionEntity *> savedFavoriteActions READ savedFavoriteActions NOTIFY
                   savedFavoriteActionsChanged FINAL)

public:
    // Loads the telcos, then the contacts.
    explicit FavoritesDataService(QObject *parent = nullptr);

    QList<FavoriteTelcoEntity *> savedFavoriteTelcos() const { return m_savedFavoriteTelcos; }
    QList<FavoriteContactEntity *> savedFavoriteContacts() const { return m_savedFavoriteContacts; }
    QList<FavoriteActionEntity *> savedFavoriteActions() const { return m_savedFavoriteActions; }

    Q_INVOKABLE void fetchFavoriteTelcos();
    Q_INVOKABLE void fetchFavoriteContacts();

    // `type` is the raw value of the kind of call.
    Q_INVOKABLE void addFavoriteTelco(const QString &name, const QString &type,
                                      const QString &value);
    Q_INVOKABLE void addFavoriteContact(const QString &givenName, const QString &familyName,
                                        const QString &contactID);

    // The stored favourite contacts for `contactID`; empty when the fetch
    // fails. (Not for QML: objects returned by invokables would pass to the
    // JavaScript engine's ownership.)
    QList<FavoriteContactEntity *> favoriteContacts(const QString &contactID) const;
    // Deletes every favourite contact for `contactID`, saving after each.
    Q_INVOKABLE void removeFavoriteContact(const QString &contactID);
    // Delete every record of the published list, saving after each.
    Q_INVOKABLE void deleteAllFavoriteTelcos();
    Q_INVOKABLE void deleteAllFavoriteContacts();

    // Gives each telco its position in `telcos` as `orderIndex` (0, 1, 2,
    // ...) and saves once: what follows a drag in the favourites list.
    Q_INVOKABLE static void saveFavoriteTelcoOrder(const QList<FavoriteTelcoEntity *> &telcos);

Q_SIGNALS:
    void savedFavoriteTelcosChanged();
    void savedFavoriteContactsChanged();
    void savedFavoriteActionsChanged();

private:
    QList<FavoriteTelcoEntity *> m_savedFavoriteTelcos;
    QList<FavoriteContactEntity *> m_savedFavoriteContacts;
    QList<FavoriteActionEntity *> m_savedFavoriteActions;
};
