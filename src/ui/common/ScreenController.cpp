// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScreenController.h"

#include "viewmodel/HomeWindowViewModel.h"

ScreenController::ScreenController(QObject *parent)
    : QObject(parent)
{
}

void ScreenController::setViewModel(HomeWindowViewModel *viewModel)
{
    if (m_viewModel == viewModel)
        return;
    m_viewModel = viewModel;
    Q_EMIT viewModelChanged();
}
