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

QStringList ContactsController::lettersThatFit(const QStringList &letters, int places)
{
    const qsizetype count = letters.size();
    if (count <= places)
        return letters;
    if (places <= 1)
        return places == 1 ? QStringList { letters.constFirst() } : QStringList();
    QStringList shown;
    shown.reserve(places);
    // Evenly spread, the first and the last included; with more letters
    // than places no two picks fall on the same letter.
    for (int place = 0; place < places; ++place)
        shown.append(letters.at((place * (count - 1) + (places - 1) / 2) / (places - 1)));
    return shown;
}
