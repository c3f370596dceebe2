// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/common/ScreenController.h"

#include <QString>

// What the favourites screen and its sheet do to the stored favourites. A
// telco is a FavoriteTelcoEntity (QML knows the entities only as objects).
class FavoritesController : public ScreenController
{
    Q_OBJECT
    QML_ELEMENT

    // How many favourite actions there are (nothing creates them yet).
    Q_PROPERTY(int favoriteActionCount READ favoriteActionCount NOTIFY viewModelChanged FINAL)

public:
    using ScreenController::ScreenController;

    int favoriteActionCount() const;

    // The sheet's "Add Telco": in add mode a new telco of the kind its link
    // is recognised as; in edit mode the selected telco's name and link, its
    // kind and position unchanged. The caller reloads when the sheet closes.
    Q_INVOKABLE void saveTelco(bool isEditMode, const QString &name, const QString &value);
    // "Remove from Favorites" on a telco: deleted, saved and reloaded.
    Q_INVOKABLE void removeTelco(QObject *object);
    // The double click: the value goes to the clipboard and is launched from
    // there, a callable number as a phone call, anything else as a link.
    Q_INVOKABLE void callTelco(QObject *object);
    // Makes `telco` the telco the edit sheet edits.
    Q_INVOKABLE void selectTelcoForEditing(QObject *telco);
    // Reloads the telcos (after the sheet closes).
    Q_INVOKABLE void reloadTelcos();
    // "Remove from Favorites" on a contact: removed and reloaded.
    Q_INVOKABLE void removeFavoriteContact(const QString &contactID);
    // The name and link of the telco the edit sheet edits; empty when none
    // is selected or the attribute is absent.
    Q_INVOKABLE QString selectedTelcoName() const;
    Q_INVOKABLE QString selectedTelcoValue() const;
};
