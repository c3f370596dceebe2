// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ContactsController.h"

#include "platform/Diagnostics.h"
#include "viewmodel/HomeWindowViewModel.h"

void ContactsController::appeared()
{
    const HomeWindowViewModel *vm = viewModel();
    const QString description = vm ? vm->contactsPermissionErrorDescription() : QString();
    Diagnostics::print(
        QStringLiteral("- Error on appear of allContactsView is ")
        + (vm && vm->contactsPermissionError() ? description : QStringLiteral("default error")));
}

void ContactsController::alertDismissed()
{
    if (HomeWindowViewModel *vm = viewModel())
        vm->clearContactsPermissionError();
    Diagnostics::print(QStringLiteral("- dismiss and send message to allow access in preferences"));
}

void ContactsController::addAsFavorite(const Contact &contact)
{
    HomeWindowViewModel *vm = viewModel();
    if (!vm)
        return;
    vm->addFavoriteContact(contact);
    vm->favoritesDataService()->fetchFavoriteContacts();
}
