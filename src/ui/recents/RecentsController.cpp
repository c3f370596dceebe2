// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecentsController.h"

#include "calls/CallTypes.h"
#include "contacts/ContactStoreManager.h"
#include "store/CoreDataManager.h"
#include "store/RecentCallEntity.h"
#include "viewmodel/HomeWindowViewModel.h"

#include <QTimer>

void RecentsController::reload()
{
    if (HomeWindowViewModel *vm = viewModel())
        vm->recentCallsDataService()->fetchRecentCalls();
}

void RecentsController::callAgain(QObject *object)
{
    HomeWindowViewModel *vm = viewModel();
    auto *entry = qobject_cast<RecentCallEntity *>(object);
    if (!vm || !entry)
        return;
    // Looked up again: the contact may have gone since the row was drawn.
    std::optional<Contact> contact;
    if (!entry->contactID().isEmpty())
        contact = ContactStoreManager::shared().fetchContact(entry->contactID());
    const QString destination = entry->wrappedDestinationValue();
    const std::optional<CallTypes> kind = CallTypes::fromRawValue(entry->wrappedCallType());
    if (contact) {
        vm->setDialerDisplayText(destination);
        vm->sendFromContact(*contact, entry->wrappedDestinationTag(),
                            kind.value_or(CallTypes::telephone).kind());
        return;
    }
    // A stored type that names no kind is placed as a phone call, as every
    // kind that is not a meeting.
    vm->relaunchCall(destination, kind.value_or(CallTypes::notRecognized).kind());
    RecentCallsDataService *service = vm->recentCallsDataService();
    QTimer::singleShot(1000, service, [service] { service->fetchRecentCalls(); });
}

void RecentsController::addToFavorites(QObject *object)
{
    HomeWindowViewModel *vm = viewModel();
    auto *entry = qobject_cast<RecentCallEntity *>(object);
    if (!vm || !entry)
        return;
    const QString destination = entry->wrappedDestinationValue();
    vm->favoritesDataService()->addFavoriteTelco(destination, entry->wrappedCallType(),
                                                 destination);
    vm->favoritesDataService()->fetchFavoriteTelcos();
}

void RecentsController::copyValue(QObject *object)
{
    HomeWindowViewModel *vm = viewModel();
    auto *entry = qobject_cast<RecentCallEntity *>(object);
    if (vm && entry)
        vm->copyValueToClipboard(entry->wrappedDestinationValue());
}

void RecentsController::removeFromHistory(QObject *object)
{
    HomeWindowViewModel *vm = viewModel();
    auto *entry = qobject_cast<RecentCallEntity *>(object);
    if (!vm || !entry)
        return;
    CoreDataManager &store = CoreDataManager::shared();
    store.viewContext().deleteObject(entry);
    store.save();
    vm->recentCallsDataService()->fetchRecentCalls();
}
