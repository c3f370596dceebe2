// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ListActions.h"

#include "calls/CallsManager.h"
#include "store/CoreDataManager.h"
#include "viewmodel/HomeWindowViewModel.h"

void ListActions::saveTelco(HomeWindowViewModel *vm, bool isEditMode, const QString &name,
                            const QString &value)
{
    if (!vm)
        return;
    if (!isEditMode) {
        const CallTypes kind = CallsManager::recognizeTelcoType(value);
        vm->favoritesDataService()->addFavoriteTelco(name, kind.rawValue(), value);
        return;
    }
    if (FavoriteTelcoEntity *telco = vm->selectedFavoriteTelco()) {
        telco->setTelcoName(name);
        telco->setTelcoValue(value);
        CoreDataManager::shared().save();
    }
}

void ListActions::removeTelco(HomeWindowViewModel *vm, QObject *object)
{
    auto *telco = qobject_cast<FavoriteTelcoEntity *>(object);
    if (!vm || !telco)
        return;
    CoreDataManager &store = CoreDataManager::shared();
    store.viewContext().deleteObject(telco);
    store.save();
    vm->favoritesDataService()->fetchFavoriteTelcos();
}

void ListActions::selectTelcoForEditing(HomeWindowViewModel *vm, QObject *telco)
{
    if (vm)
        vm->setSelectedFavoriteTelco(qobject_cast<FavoriteTelcoEntity *>(telco));
}

void ListActions::reloadTelcos(HomeWindowViewModel *vm)
{
    if (vm)
        vm->favoritesDataService()->fetchFavoriteTelcos();
}

void ListActions::removeFavoriteContact(HomeWindowViewModel *vm, const QString &contactID)
{
    if (!vm)
        return;
    vm->favoritesDataService()->removeFavoriteContact(contactID);
    vm->favoritesDataService()->fetchFavoriteContacts();
}

void ListActions::callTelco(HomeWindowViewModel *vm, QObject *object)
{
    auto *telco = qobject_cast<FavoriteTelcoEntity *>(object);
    if (!vm || !telco)
        return;
    vm->copyValueToClipboard(telco->wrappedTelcoValue());
    vm->makeCallFromClipboard();
}

void ListActions::reloadRecentCalls(HomeWindowViewModel *vm)
{
    if (vm)
        vm->recentCallsDataService()->fetchRecentCalls();
}

QString ListActions::selectedTelcoName(HomeWindowViewModel *vm)
{
    const FavoriteTelcoEntity *telco = vm ? vm->selectedFavoriteTelco() : nullptr;
    return telco ? telco->telcoName() : QString();
}

QString ListActions::selectedTelcoValue(HomeWindowViewModel *vm)
{
    const FavoriteTelcoEntity *telco = vm ? vm->selectedFavoriteTelco() : nullptr;
    return telco ? telco->telcoValue() : QString();
}

int ListActions::favoriteActionCount(HomeWindowViewModel *vm)
{
    return vm ? int(vm->allFavoriteActions().size()) : 0;
}
