// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SettingsCommands.h"

#include "viewmodel/HomeWindowViewModel.h"

SettingsCommands::SettingsCommands(QObject *parent)
    : QObject(parent)
{
}

void SettingsCommands::setVm(HomeWindowViewModel *vm)
{
    if (m_vm == vm)
        return;
    m_vm = vm;
    Q_EMIT vmChanged();
}

void SettingsCommands::updateWeatherInfoEveryHourChanged(bool on)
{
    if (!m_vm)
        return;
    if (!on) {
        m_vm->cancelWeatherTimer();
        return;
    }
    if (m_vm->updateWeatherInfoEveryHour()) {
        m_vm->corelocationDataService()->checkLocationServices();
        m_vm->startWeatherTimer();
    }
}

QString SettingsCommands::resetAlertTitle(int type)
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

QString SettingsCommands::resetAlertMessage()
{
    return tr("Are you sure you want to delete all items in the database ?");
}

void SettingsCommands::reset(int type)
{
    if (!m_vm)
        return;
    switch (type) {
    case resetCallsHistory:
        m_vm->recentCallsDataService()->deleteAllRecentCalls();
        m_vm->recentCallsDataService()->fetchRecentCalls();
        break;
    case resetFavoriteTelcos:
        m_vm->favoritesDataService()->deleteAllFavoriteTelcos();
        m_vm->favoritesDataService()->fetchFavoriteTelcos();
        break;
    case resetFavoriteContacts:
        m_vm->favoritesDataService()->deleteAllFavoriteContacts();
        m_vm->favoritesDataService()->fetchFavoriteContacts();
        break;
    default:
        break;
    }
}
