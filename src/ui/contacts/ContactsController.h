// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "contacts/Contact.h"
#include "ui/common/ScreenController.h"

// What the contacts screen does beyond binding: its log lines and its
// context menu.
class ContactsController : public ScreenController
{
    Q_OBJECT
    QML_ELEMENT

public:
    using ScreenController::ScreenController;

    // The screen came on screen: logs the permission error, if any.
    Q_INVOKABLE void appeared();
    // The permission alert was closed.
    Q_INVOKABLE void alertDismissed();
    // "Add as Favorite".
    Q_INVOKABLE void addAsFavorite(const Contact &contact);
};
