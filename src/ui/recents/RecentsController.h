// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/common/ScreenController.h"

// What the history screen does: it reads the history again each time it
// comes on screen, and its rows' gestures and menu act on their entry. An
// entry is a RecentCallEntity (QML knows the entities only as objects).
class RecentsController : public ScreenController
{
    Q_OBJECT
    QML_ELEMENT

public:
    using ScreenController::ScreenController;

    // Reads the history again.
    Q_INVOKABLE void reload();
    // The double click: a contact's entry goes through the dial pad and the
    // contact; any other is launched again, and the history reloads a
    // second later.
    Q_INVOKABLE void callAgain(QObject *object);
    // "Add to favorites": a new telco named by the value.
    Q_INVOKABLE void addToFavorites(QObject *object);
    // "Copy Value to clipboard".
    Q_INVOKABLE void copyValue(QObject *object);
    // "Remove from history".
    Q_INVOKABLE void removeFromHistory(QObject *object);
};
