// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/FavoriteTelcoEntity.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class HomeWindowViewModel;

// What the history and favourites screens do to the stored records.
class ListActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The sheet's "Add Telco": in add mode a new telco of the kind its link
    // is recognised as; in edit mode the selected telco's name and link, its
    // kind and position unchanged. The caller reloads when the sheet closes.
    Q_INVOKABLE static void saveTelco(HomeWindowViewModel *vm, bool isEditMode, const QString &name,
                                      const QString &value);
    // "Remove from Favorites" on a telco: deleted, saved and reloaded.
    Q_INVOKABLE static void removeTelco(HomeWindowViewModel *vm, QObject *telco);
    // The double click: the value goes to the clipboard and is launched from
    // there, a callable number as a phone call, anything else as a link.
    // Makes `telco` (a FavoriteTelcoEntity) the telco the edit sheet edits.
    Q_INVOKABLE static void selectTelcoForEditing(HomeWindowViewModel *vm, QObject *telco);
    // Reloads the telcos (after the sheet closes).
    Q_INVOKABLE static void reloadTelcos(HomeWindowViewModel *vm);
    // "Remove from Favorites" on a contact: removed and reloaded.
    Q_INVOKABLE static void removeFavoriteContact(HomeWindowViewModel *vm,
                                                  const QString &contactID);
    // The name and link of the telco the edit sheet edits; empty when none
    // is selected or the attribute is absent.
    Q_INVOKABLE static QString selectedTelcoName(HomeWindowViewModel *vm);
    Q_INVOKABLE static QString selectedTelcoValue(HomeWindowViewModel *vm);
    // How many favourite actions there are (nothing creates them yet).
    Q_INVOKABLE static int favoriteActionCount(HomeWindowViewModel *vm);
    // The history is read again each time its screen comes on screen.
    Q_INVOKABLE static void reloadRecentCalls(HomeWindowViewModel *vm);
    Q_INVOKABLE static void callTelco(HomeWindowViewModel *vm, QObject *telco);
};
