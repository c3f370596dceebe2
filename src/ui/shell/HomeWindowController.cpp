// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "HomeWindowController.h"

#include "viewmodel/HomeWindowViewModel.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

void HomeWindowController::updateWeatherInfo()
{
    HomeWindowViewModel *vm = viewModel();
    if (!vm)
        return;
    vm->corelocationDataService()->checkLocationServices();
    vm->startWeatherTimer();
}

void HomeWindowController::clearDisplay()
{
    HomeWindowViewModel *vm = viewModel();
    if (!vm)
        return;
    Dialer dialer = vm->dialer();
    dialer.display.clear();
    dialer.isInvalidNumber = false;
    vm->setDialer(dialer);
}

void HomeWindowController::quitApp()
{
    // Every change to the store has been saved when it was made; only the
    // diagnostic lines still buffered need to reach their reader.
    std::fflush(stdout);
    std::_Exit(EXIT_SUCCESS);
}
