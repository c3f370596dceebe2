// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FavoritesDataService.h"

#include "CoreDataManager.h"
#include "platform/Diagnostics.h"
#include "platform/LinkText.h"

#include <limits>

namespace {

const QList<SortDescriptor> byOrderIndex { SortDescriptor { QStringLiteral("orderIndex"), true } };

QString nonNull(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// The next position in a list of `count` records.
int nextOrderIndex(qsizetype count)
{
    return int(std::min<qsizetype>(count, std::numeric_limits<qint32>::max()));
}

// Deletes each object, saving after each one; a failed save is reported
// and the deletion stays pending for the next save.
template<class T> void deleteEach(const QList<T *> &objects)
{
    CoreDataManager &manager = CoreDataManager::shared();
    for (T *object : objects) {
        manager.viewContext().deleteObject(object);
        manager.save();
    }
}

} // namespace

FavoritesDataService::FavoritesDataService(QObject *parent)
    : QObject(parent)
{
    fetchFavoriteTelcos();
    fetchFavoriteContacts();
}

void FavoritesDataService::fetchFavoriteTelcos()
{
    const auto result = FavoriteTelcoEntity::fetch(std::nullopt, byOrderIndex);
    if (!result.isSuccess()) {
        Diagnostics::print(u"- Couldn't fetch saved favorite telcos:"
                           + result.error().localizedDescription());
        return;
    }
    m_savedFavoriteTelcos = result.value();
    Q_EMIT savedFavoriteTelcosChanged();
}

void FavoritesDataService::fetchFavoriteContacts()
{
    const auto result = FavoriteContactEntity::fetch(std::nullopt, byOrderIndex);
    if (!result.isSuccess()) {
        Diagnostics::print(u"- Couldn't fetch saved favorite Cotnacts:"
                           + result.error().localizedDescription());
        return;
    }
    m_savedFavoriteContacts = result.value();
    Q_EMIT savedFavoriteContactsChanged();
}

void FavoritesDataService::addFavoriteTelco(const QString &name, const QString &type,
                                            const QString &value)
{
    CoreDataManager &manager = CoreDataManager::shared();
    auto *telco = manager.viewContext().insertNew<FavoriteTelcoEntity>();
    telco->setTelcoName(nonNull(name));
    telco->setTelcoType(nonNull(type));
    telco->setTelcoValue(nonNull(LinkText::withoutUserInfo(value)));
    telco->setOrderIndex(nextOrderIndex(m_savedFavoriteTelcos.size()));
    manager.save();
}

void FavoritesDataService::addFavoriteContact(const QString &givenName, const QString &familyName,
                                              const QString &contactID)
{
    CoreDataManager &manager = CoreDataManager::shared();
    auto *contact = manager.viewContext().insertNew<FavoriteContactEntity>();
    contact->setContactID(nonNull(contactID));
    contact->setFamilyName(nonNull(familyName));
    contact->setGivenName(nonNull(givenName));
    contact->setOrderIndex(nextOrderIndex(m_savedFavoriteContacts.size()));
    manager.save();
}

QList<FavoriteContactEntity *>
FavoritesDataService::favoriteContacts(const QString &contactID) const
{
    return FavoriteContactEntity::fetch(
               Predicate::equal(QStringLiteral("contactID"), nonNull(contactID)), byOrderIndex)
        .valueOr({});
}

void FavoritesDataService::removeFavoriteContact(const QString &contactID)
{
    deleteEach(favoriteContacts(contactID));
}

void FavoritesDataService::deleteAllFavoriteTelcos()
{
    deleteEach(m_savedFavoriteTelcos);
}

void FavoritesDataService::deleteAllFavoriteContacts()
{
    deleteEach(m_savedFavoriteContacts);
}

void FavoritesDataService::saveFavoriteTelcoOrder(const QList<FavoriteTelcoEntity *> &telcos)
{
    for (qsizetype position = 0; position < telcos.size(); ++position)
        telcos.at(position)->setOrderIndex(nextOrderIndex(position));
    CoreDataManager::shared().save();
}
