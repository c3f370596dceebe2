// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <optional>

// The One Call weather document: current conditions and the daily forecast
// for one place. Decoding is strict: every required key must be present with
// its exact type (an integer field refuses a number with a fraction, a float
// field takes integers), optional keys may be absent or null, unknown keys
// are ignored, and any violation rejects the whole document.

// One weather condition.
struct Weather
{
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT FINAL)
    Q_PROPERTY(QString main MEMBER main CONSTANT FINAL)
    Q_PROPERTY(QString weatherDescription MEMBER weatherDescription CONSTANT FINAL)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT FINAL)

public:
    qint64 id = 0;
    QString main;
    QString weatherDescription; // "description"
    QString icon;

    friend bool operator==(const Weather &, const Weather &) = default;
};

// Rain of the last hour, in millimetres.
struct Rain
{
    double the1H = 0; // "1h"

    friend bool operator==(const Rain &, const Rain &) = default;
};

struct Temp
{
    Q_GADGET
    Q_PROPERTY(double day MEMBER day CONSTANT FINAL)
    Q_PROPERTY(double min MEMBER min CONSTANT FINAL)
    Q_PROPERTY(double max MEMBER max CONSTANT FINAL)
    Q_PROPERTY(double night MEMBER night CONSTANT FINAL)
    Q_PROPERTY(double eve MEMBER eve CONSTANT FINAL)
    Q_PROPERTY(double morn MEMBER morn CONSTANT FINAL)

public:
    double day = 0;
    double min = 0;
    double max = 0;
    double night = 0;
    double eve = 0;
    double morn = 0;

    friend bool operator==(const Temp &, const Temp &) = default;
};

struct FeelsLike
{
    Q_GADGET
    Q_PROPERTY(double day MEMBER day CONSTANT FINAL)
    Q_PROPERTY(double night MEMBER night CONSTANT FINAL)
    Q_PROPERTY(double eve MEMBER eve CONSTANT FINAL)
    Q_PROPERTY(double morn MEMBER morn CONSTANT FINAL)

public:
    double day = 0;
    double night = 0;
    double eve = 0;
    double morn = 0;

    friend bool operator==(const FeelsLike &, const FeelsLike &) = default;
};

struct Current
{
    qint64 dt = 0;
    std::optional<qint64> sunrise;
    std::optional<qint64> sunset;
    double temp = 0;
    double feelsLike = 0; // "feels_like"
    qint64 pressure = 0;
    qint64 humidity = 0;
    double dewPoint = 0; // "dew_point"
    double uvi = 0;
    qint64 clouds = 0;
    qint64 visibility = 0;
    double windSpeed = 0; // "wind_speed"
    QList<Weather> weather;
    std::optional<Rain> rain; // an object here, a plain number in Daily

    friend bool operator==(const Current &, const Current &) = default;
};

// One forecast day. Times are Unix seconds.
struct Daily
{
    Q_GADGET
    Q_PROPERTY(qint64 dt MEMBER dt CONSTANT FINAL)
    Q_PROPERTY(qint64 sunrise MEMBER sunrise CONSTANT FINAL)
    Q_PROPERTY(qint64 sunset MEMBER sunset CONSTANT FINAL)
    Q_PROPERTY(qint64 moonrise MEMBER moonrise CONSTANT FINAL)
    Q_PROPERTY(qint64 moonset MEMBER moonset CONSTANT FINAL)
    Q_PROPERTY(double moonPhase MEMBER moonPhase CONSTANT FINAL)
    Q_PROPERTY(Temp temp MEMBER temp CONSTANT FINAL)
    Q_PROPERTY(FeelsLike feelsLike MEMBER feelsLike CONSTANT FINAL)
    Q_PROPERTY(qint64 pressure MEMBER pressure CONSTANT FINAL)
    Q_PROPERTY(qint64 humidity MEMBER humidity CONSTANT FINAL)
    Q_PROPERTY(double dewPoint MEMBER dewPoint CONSTANT FINAL)
    Q_PROPERTY(double windSpeed MEMBER windSpeed CONSTANT FINAL)
    Q_PROPERTY(qint64 windDeg MEMBER windDeg CONSTANT FINAL)
    Q_PROPERTY(double windGust MEMBER windGust CONSTANT FINAL)
    Q_PROPERTY(QList<Weather> weather MEMBER weather CONSTANT FINAL)
    Q_PROPERTY(qint64 clouds MEMBER clouds CONSTANT FINAL)
    Q_PROPERTY(double pop MEMBER pop CONSTANT FINAL)
    Q_PROPERTY(double uvi MEMBER uvi CONSTANT FINAL)
    // undefined in QML when the day has no rain
    Q_PROPERTY(QVariant rain READ rainValue CONSTANT FINAL)
    // the image for this day at the present hour
    Q_PROPERTY(QString dailyWeatherIcon READ dailyWeatherIcon CONSTANT FINAL)

public:
    qint64 dt = 0;
    qint64 sunrise = 0;
    qint64 sunset = 0;
    qint64 moonrise = 0;
    qint64 moonset = 0;
    double moonPhase = 0; // "moon_phase"
    Temp temp;
    FeelsLike feelsLike; // "feels_like"
    qint64 pressure = 0;
    qint64 humidity = 0;
    double dewPoint = 0; // "dew_point"
    double windSpeed = 0; // "wind_speed"
    qint64 windDeg = 0; // "wind_deg"
    double windGust = 0; // "wind_gust"
    QList<Weather> weather;
    qint64 clouds = 0;
    double pop = 0; // probability of precipitation, 0 to 1
    double uvi = 0;
    std::optional<double> rain; // millimetres

    QVariant rainValue() const { return rain ? QVariant(*rain) : QVariant(); }
    QString dailyWeatherIcon() const; // WeatherIcons.cpp

    friend bool operator==(const Daily &, const Daily &) = default;
};

struct WeatherInfo
{
    double lat = 0;
    double lon = 0;
    QString timezone;
    qint64 timezoneOffset = 0; // "timezone_offset"
    Current current;
    QList<Daily> daily;

    friend bool operator==(const WeatherInfo &, const WeatherInfo &) = default;

    // The document in `json`, or, when it breaks any rule above, a short
    // reason for developers.
    static Result<WeatherInfo, QString> decode(const QByteArray &json);
};

Q_DECLARE_METATYPE(WeatherInfo)
