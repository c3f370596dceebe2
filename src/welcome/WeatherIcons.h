// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "WeatherInfo.h"

#include <QDateTime>
#include <QString>

// The symbol image shown for the weather. Day or night is decided by the
// hour of the present moment in the user's time zone (5 to 20 is daytime),
// not by the time of the weather data. A condition list that is empty gives
// "sun.max.fill", like any condition the tables do not name.
namespace WeatherIcons {

bool isDaytime(const QDateTime &now);

// By the first current condition's description ("clear sky", "rain", ...).
QString currentWeatherIcon(const WeatherInfo &info, const QDateTime &now);

// By the day's first condition's main group ("Clear", "Rain", ...).
QString dailyWeatherIcon(const Daily &day, const QDateTime &now);

} // namespace WeatherIcons
