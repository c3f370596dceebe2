// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WeatherInfoViewModel.h"

#include "WeatherIcons.h"

#include <QTimeZone>

#include <charconv>

QString formatTemperature(double celsius)
{
    char buffer[64];
    const auto result
        = std::to_chars(buffer, buffer + sizeof buffer, celsius, std::chars_format::fixed, 1);
    if (result.ec != std::errc())
        return {};
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

std::optional<WeatherInfoViewModel> WeatherInfoViewModel::from(const WeatherInfo &info,
                                                               const QDateTime &now)
{
    if (info.current.weather.isEmpty())
        return std::nullopt;
    const Weather &condition = info.current.weather.first();
    WeatherInfoViewModel model;
    model.openweather_id = QString::number(condition.id);
    model.temp = formatTemperature(info.current.temp);
    model.icon = WeatherIcons::currentWeatherIcon(info, now);
    model.main = condition.main;
    model.description = condition.weatherDescription;
    model.daily = info.daily;
    model.date = QDateTime::fromSecsSinceEpoch(info.current.dt, QTimeZone::utc());
    return model;
}
