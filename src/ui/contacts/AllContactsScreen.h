// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "contacts/Contact.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class HomeWindowViewModel;

// What the contacts screen does beyond binding: its log lines and its
// context menu.
class AllContactsScreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The screen came on screen: logs the permission error, if any.
    Q_INVOKABLE static void appeared(HomeWindowViewModel *vm);
    // The permission alert was closed.
    Q_INVOKABLE static void alertDismissed();
    // "Add as Favorite".
    Q_INVOKABLE static void addAsFavorite(HomeWindowViewModel *vm, const Contact &contact);
};
