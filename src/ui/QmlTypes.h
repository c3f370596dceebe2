// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The types of the layers below that the screens use by name. Those layers
// know nothing of QML; the module registers them from here.

#include "contacts/Contact.h"
#include "platform/StoredPreferences.h"
#include "viewmodel/ContactsListModel.h"
#include "viewmodel/Dialer.h"
#include "viewmodel/FavoriteTelcosListModel.h"
#include "viewmodel/HomeWindowViewModel.h"
#include "viewmodel/RecentCallsListModel.h"
#include "welcome/WeatherInfoViewModel.h"

#include <QtQml/qqmlregistration.h>

// The settings window's toggles each make one.
struct StoredPreferencesForeign
{
    Q_GADGET
    QML_FOREIGN(StoredPreferences)
    QML_NAMED_ELEMENT(StoredPreferences)
};

struct HomeWindowViewModelForeign
{
    Q_GADGET
    QML_FOREIGN(HomeWindowViewModel)
    QML_NAMED_ELEMENT(HomeWindowViewModel)
    QML_UNCREATABLE("The application creates the one view model")
};

struct ContactsListModelForeign
{
    Q_GADGET
    QML_FOREIGN(ContactsListModel)
    QML_NAMED_ELEMENT(ContactsListModel)
    QML_UNCREATABLE("Lists of the home window view model")
};

struct FavoriteTelcosListModelForeign
{
    Q_GADGET
    QML_FOREIGN(FavoriteTelcosListModel)
    QML_NAMED_ELEMENT(FavoriteTelcosListModel)
    QML_UNCREATABLE("Lists of the home window view model")
};

struct RecentCallsListModelForeign
{
    Q_GADGET
    QML_FOREIGN(RecentCallsListModel)
    QML_NAMED_ELEMENT(RecentCallsListModel)
    QML_UNCREATABLE("Lists of the home window view model")
};

struct DialerForeign
{
    Q_GADGET
    QML_FOREIGN(Dialer)
    QML_VALUE_TYPE(dialer)
};

struct ContactForeign
{
    Q_GADGET
    QML_FOREIGN(Contact)
    QML_VALUE_TYPE(contact)
};

struct WeatherInfoViewModelForeign
{
    Q_GADGET
    QML_FOREIGN(WeatherInfoViewModel)
    QML_VALUE_TYPE(weatherInfoViewModel)
};
