// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "WeatherInfo.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// What the weather card shows of a weather document.
struct WeatherInfoViewModel
{
    Q_GADGET
    Q_PROPERTY(QString openweather_id MEMBER openweather_id CONSTANT FINAL)
    Q_PROPERTY(QString temp MEMBER temp CONSTANT FINAL)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT FINAL)
    Q_PROPERTY(QString main MEMBER main CONSTANT FINAL)
    Q_PROPERTY(QString description MEMBER description CONSTANT FINAL)
    Q_PROPERTY(QList<Daily> daily MEMBER daily CONSTANT FINAL)
    Q_PROPERTY(QDateTime date MEMBER date CONSTANT FINAL)

public:
    QString openweather_id; // the condition id as decimal text
    QString temp; // "%.1f", never localized
    QString icon;
    QString main;
    QString description;
    QList<Daily> daily;
    QDateTime date; // the time of the observation, UTC

    friend bool operator==(const WeatherInfoViewModel &, const WeatherInfoViewModel &) = default;

    // The presentation of `info` at the moment `now` (which decides the
    // icon). Nothing when the document has no current condition: the
    // caller keeps showing what it showed before.
    static std::optional<WeatherInfoViewModel> from(const WeatherInfo &info, const QDateTime &now);
};

// The daily forecast pop-over's input, built each time it opens.
struct DailyWeatherViewModel
{
    Q_GADGET
    Q_PROPERTY(QDateTime date MEMBER date CONSTANT FINAL)
    Q_PROPERTY(QList<Daily> dailyInfo MEMBER dailyInfo CONSTANT FINAL)
    Q_PROPERTY(QString cityName MEMBER cityName CONSTANT FINAL)
    Q_PROPERTY(QString countryName MEMBER countryName CONSTANT FINAL)

public:
    QDateTime date;
    QList<Daily> dailyInfo;
    QString cityName;
    QString countryName;

    friend bool operator==(const DailyWeatherViewModel &, const DailyWeatherViewModel &) = default;
};

// A temperature with one digit after a point, rounded from the exact binary
// value as printf's "%.1f" rounds it: 21.46 gives "21.5", 7 gives
// "7.0", -0.04 gives "-0.0". The user's locale never changes the point.
QString formatTemperature(double celsius);

Q_DECLARE_METATYPE(WeatherInfoViewModel)
Q_DECLARE_METATYPE(DailyWeatherViewModel)
