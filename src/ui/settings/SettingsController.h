// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/common/ScreenController.h"

#include <QString>

// What the settings tabs do to the view model beyond storing preferences:
// follow the hourly-weather toggle and empty the stored collections.
class SettingsController : public ScreenController
{
    Q_OBJECT
    QML_ELEMENT

public:
    // Which collection a reset confirmation is about.
    enum ResetAlertType {
        resetCallsHistory,
        resetFavoriteTelcos,
        resetFavoriteContacts,
    };
    Q_ENUM(ResetAlertType)

    using ScreenController::ScreenController;

    // After "Update weather information every hour?" was switched and
    // stored: on, a location check at once and the hourly refresh started
    // again; off, the hourly refresh cancelled (the weather shown stays).
    Q_INVOKABLE void updateWeatherInfoEveryHourChanged(bool on);

    // The confirmation's title for `type`; "ERROR" for anything else.
    Q_INVOKABLE static QString resetAlertTitle(int type);
    // The message every confirmation shows.
    Q_INVOKABLE static QString resetAlertMessage();
    // Empties the collection, then reloads it so the screens follow.
    Q_INVOKABLE void reset(int type);
};
