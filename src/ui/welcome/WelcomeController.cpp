// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WelcomeController.h"

#include "WelcomeTexts.h"
#include "viewmodel/HomeWindowViewModel.h"

namespace {

// The pop-over's input, built from the view model at this moment.
DailyWeatherViewModel dailyWeatherOf(const HomeWindowViewModel &vm)
{
    const WeatherInfoViewModel info = vm.weatherInfoValue();
    return { info.date, info.daily, vm.cityName(), vm.countryName() };
}

} // namespace

QString WelcomeController::cityName() const
{
    const HomeWindowViewModel *vm = viewModel();
    return vm ? vm->cityName() : QString();
}

QVariantList WelcomeController::dayCells(const QDateTime &now) const
{
    const HomeWindowViewModel *vm = viewModel();
    return vm ? WelcomeTexts::dayCells(dailyWeatherOf(*vm), now) : QVariantList();
}

QString WelcomeController::caption(const QDateTime &now) const
{
    const HomeWindowViewModel *vm = viewModel();
    return vm ? WelcomeTexts::caption(dailyWeatherOf(*vm), now, vm->weatherFromOpenMeteo())
              : QString();
}
