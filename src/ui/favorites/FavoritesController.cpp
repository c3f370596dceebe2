// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FavoritesController.h"

#include "calls/CallsManager.h"
#include "platform/LinkText.h"
#include "store/CoreDataManager.h"
#include "store/FavoriteTelcoEntity.h"
#include "viewmodel/HomeWindowViewModel.h"

int FavoritesController::favoriteActionCount() const
{
    const HomeWindowViewModel *vm = viewModel();
    return vm ? int(vm->allFavoriteActions().size()) : 0;
}

void FavoritesController::saveTelco(bool isEditMode, const QString &name, const QString &value)
{
    HomeWindowViewModel *vm = viewModel();
    if (!vm)
        return;
    if (!isEditMode) {
        const CallTypes kind = CallsManager::recognizeTelcoType(value);
        vm->favoritesDataService()->addFavoriteTelco(name, kind.rawValue(), value);
        return;
    }
    if (FavoriteTelcoEntity *telco = vm->selectedFavoriteTelco()) {
        telco->setTelcoName(name);
        telco->setTelcoValue(LinkText::withoutUserInfo(value));
        CoreDataManager::shared().save();
    }
}

void FavoritesController::removeTelco(QObject *object)
{
    HomeWindowViewModel *vm = viewModel();
    auto *telco = qobject_cast<FavoriteTelcoEntity *>(object);
    if (!vm || !telco)
        return;
    CoreDataManager &store = CoreDataManager::shared();
    store.viewContext().deleteObject(telco);
    store.save();
    vm->favoritesDataService()->fetchFavoriteTelcos();
}

void FavoritesController::callTelco(QObject *object)
{
    HomeWindowViewModel *vm = viewModel();
    auto *telco = qobject_cast<FavoriteTelcoEntity *>(object);
    if (!vm || !telco)
        return;
    vm->copyValueToClipboard(telco->wrappedTelcoValue());
    vm->makeCallFromClipboard();
}

void FavoritesController::selectTelcoForEditing(QObject *telco)
{
    if (HomeWindowViewModel *vm = viewModel())
        vm->setSelectedFavoriteTelco(qobject_cast<FavoriteTelcoEntity *>(telco));
}

void FavoritesController::reloadTelcos()
{
    if (HomeWindowViewModel *vm = viewModel())
        vm->favoritesDataService()->fetchFavoriteTelcos();
}

void FavoritesController::removeFavoriteContact(const QString &contactID)
{
    HomeWindowViewModel *vm = viewModel();
    if (!vm)
        return;
    vm->favoritesDataService()->removeFavoriteContact(contactID);
    vm->favoritesDataService()->fetchFavoriteContacts();
}

QString FavoritesController::selectedTelcoName() const
{
    const HomeWindowViewModel *vm = viewModel();
    const FavoriteTelcoEntity *telco = vm ? vm->selectedFavoriteTelco() : nullptr;
    return telco ? telco->telcoName() : QString();
}

QString FavoritesController::selectedTelcoValue() const
{
    const HomeWindowViewModel *vm = viewModel();
    const FavoriteTelcoEntity *telco = vm ? vm->selectedFavoriteTelco() : nullptr;
    return telco ? telco->telcoValue() : QString();
}
