// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "AllContactsScreen.h"

#include "platform/Diagnostics.h"
#include "viewmodel/HomeWindowViewModel.h"

void AllContactsScreen::appeared(HomeWindowViewModel *vm)
{
    const QString description = vm ? vm->contactsPermissionErrorDescription() : QString();
    Diagnostics::print(
        QStringLiteral("- Error on appear of allContactsView is ")
        + (vm && vm->contactsPermissionError() ? description : QStringLiteral("default error")));
}

void AllContactsScreen::alertDismissed()
{
    Diagnostics::print(QStringLiteral("- dismiss and send message to allow access in preferences"));
}

void AllContactsScreen::addAsFavorite(HomeWindowViewModel *vm, const Contact &contact)
{
    if (!vm)
        return;
    vm->addFavoriteContact(contact);
    vm->favoritesDataService()->fetchFavoriteContacts();
}
