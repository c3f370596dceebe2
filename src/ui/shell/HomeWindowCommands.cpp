// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "HomeWindowCommands.h"

#include "viewmodel/HomeWindowViewModel.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

HomeWindowCommands::HomeWindowCommands(QObject *parent)
    : QObject(parent)
{
}

void HomeWindowCommands::setVm(HomeWindowViewModel *vm)
{
    if (m_vm == vm)
        return;
    m_vm = vm;
    Q_EMIT vmChanged();
}

void HomeWindowCommands::updateWeatherInfo()
{
    if (!m_vm)
        return;
    m_vm->corelocationDataService()->checkLocationServices();
    m_vm->startWeatherTimer();
}

void HomeWindowCommands::clearDisplay()
{
    if (!m_vm)
        return;
    Dialer dialer = m_vm->dialer();
    dialer.display.clear();
    dialer.isInvalidNumber = false;
    m_vm->setDialer(dialer);
}

void HomeWindowCommands::quitApp()
{
    // Every change to the store has been saved when it was made; only the
    // diagnostic lines still buffered need to reach their reader.
    std::fflush(stdout);
    std::_Exit(EXIT_SUCCESS);
}
