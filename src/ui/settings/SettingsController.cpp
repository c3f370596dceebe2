// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SettingsController.h"

#include "platform/StoredPreferences.h"
#include "viewmodel/HomeWindowViewModel.h"
#include "welcome/WeatherLocation.h"

void SettingsController::updateWeatherInfoEveryHourChanged(bool on)
{
    HomeWindowViewModel *vm = viewModel();
    if (!vm)
        return;
    if (!on) {
        vm->cancelWeatherTimer();
        return;
    }
    if (vm->updateWeatherInfoEveryHour()) {
        vm->corelocationDataService()->checkLocationServices();
        vm->startWeatherTimer();
    }
}

QString SettingsController::resetAlertTitle(int type)
{
    switch (type) {
    case resetCallsHistory:
        return tr("Reset recent calls history");
    case resetFavoriteTelcos:
        return tr("Reset favorite telcos");
    case resetFavoriteContacts:
        return tr("Reset favorite contacts");
    default:
        return tr("ERROR");
    }
}

QString SettingsController::resetAlertMessage()
{
    return tr("Are you sure you want to delete all items in the database ?");
}

void SettingsController::reset(int type)
{
    HomeWindowViewModel *vm = viewModel();
    if (!vm)
        return;
    switch (type) {
    case resetCallsHistory:
        vm->recentCallsDataService()->deleteAllRecentCalls();
        vm->recentCallsDataService()->fetchRecentCalls();
        break;
    case resetFavoriteTelcos:
        vm->favoritesDataService()->deleteAllFavoriteTelcos();
        vm->favoritesDataService()->fetchFavoriteTelcos();
        break;
    case resetFavoriteContacts:
        vm->favoritesDataService()->deleteAllFavoriteContacts();
        vm->favoritesDataService()->fetchFavoriteContacts();
        break;
    default:
        break;
    }
}

bool SettingsController::setWeatherLocation(const QString &text)
{
    const WeatherLocation location = WeatherLocation::parse(text);
    const QString problem = location.problem;
    if (std::exchange(m_weatherLocationProblem, problem) != problem)
        Q_EMIT weatherLocationProblemChanged();
    if (location.kind == WeatherLocation::Kind::malformed)
        return false;
    StoredPreferences().setWeatherLocation(text);
    return true;
}
