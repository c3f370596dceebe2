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
    // Why the weather location last given to setWeatherLocation() was not
    // stored; empty when it was.
    Q_PROPERTY(QString weatherLocationProblem READ weatherLocationProblem NOTIFY
                   weatherLocationProblemChanged FINAL)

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

    // Stores a place for the weather (a name, "lat,lon", or nothing to ask
    // the desktop again), which the location service follows at once; a
    // text that is neither is refused, the stored place kept, and the
    // reason published.
    Q_INVOKABLE bool setWeatherLocation(const QString &text);
    QString weatherLocationProblem() const { return m_weatherLocationProblem; }

Q_SIGNALS:
    void weatherLocationProblemChanged();

private:
    QString m_weatherLocationProblem;
};
