// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/common/ScreenController.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>

// What the daily forecast reads from the view model, at the moment it is
// asked; the texts themselves are WelcomeTexts'.
class WelcomeController : public ScreenController
{
    Q_OBJECT
    QML_ELEMENT

public:
    using ScreenController::ScreenController;

    // The pop-over's city, its day cells (WelcomeTexts::dayCells) and its
    // caption (WelcomeTexts::caption) for the present moment `now`.
    Q_INVOKABLE QString cityName() const;
    Q_INVOKABLE QVariantList dayCells(const QDateTime &now) const;
    Q_INVOKABLE QString caption(const QDateTime &now) const;
};
