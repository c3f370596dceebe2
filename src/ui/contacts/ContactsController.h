// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "contacts/Contact.h"
#include "ui/common/ScreenController.h"

// What the contacts screen does beyond binding: its log lines, its context
// menu and the letters its alphabet column has room for.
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
    // The letters of the alphabet column that `places` can hold: all of
    // them when they fit, else the first, the last and others spread evenly
    // between, in order. A letter left out is reached by typing it in the
    // search.
    Q_INVOKABLE static QStringList lettersThatFit(const QStringList &letters, int places);
};
