// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WeatherInfo.h"

#include "StrictJson.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QList<Weather> decodeWeatherList(StrictJson &json, const QJsonObject &parent)
{
    QList<Weather> conditions;
    const QJsonArray array = json.array(parent, "weather"_L1);
    conditions.reserve(array.size());
    for (const QJsonValue entry : array) {
        const QJsonObject object = json.element(entry, "weather"_L1);
        Weather weather;
        weather.id = json.integer(object, "id"_L1);
        weather.main = json.text(object, "main"_L1);
        weather.weatherDescription = json.text(object, "description"_L1);
        weather.icon = json.text(object, "icon"_L1);
        if (!json.ok())
            return {};
        conditions.append(std::move(weather));
    }
    return conditions;
}

Current decodeCurrent(StrictJson &json, const QJsonObject &object)
{
    Current current;
    current.dt = json.integer(object, "dt"_L1);
    current.sunrise = json.optionalInteger(object, "sunrise"_L1);
    current.sunset = json.optionalInteger(object, "sunset"_L1);
    current.temp = json.number(object, "temp"_L1);
    current.feelsLike = json.number(object, "feels_like"_L1);
    current.pressure = json.integer(object, "pressure"_L1);
    current.humidity = json.integer(object, "humidity"_L1);
    current.dewPoint = json.number(object, "dew_point"_L1);
    current.uvi = json.number(object, "uvi"_L1);
    current.clouds = json.integer(object, "clouds"_L1);
    current.visibility = json.integer(object, "visibility"_L1);
    current.windSpeed = json.number(object, "wind_speed"_L1);
    current.weather = decodeWeatherList(json, object);
    if (const auto rain = json.optionalObject(object, "rain"_L1))
        current.rain = Rain { json.number(*rain, "1h"_L1) };
    return current;
}

Daily decodeDaily(StrictJson &json, const QJsonObject &object)
{
    Daily daily;
    daily.dt = json.integer(object, "dt"_L1);
    daily.sunrise = json.integer(object, "sunrise"_L1);
    daily.sunset = json.integer(object, "sunset"_L1);
    daily.moonrise = json.integer(object, "moonrise"_L1);
    daily.moonset = json.integer(object, "moonset"_L1);
    daily.moonPhase = json.number(object, "moon_phase"_L1);

    const QJsonObject temp = json.object(object, "temp"_L1);
    daily.temp.day = json.number(temp, "day"_L1);
    daily.temp.min = json.number(temp, "min"_L1);
    daily.temp.max = json.number(temp, "max"_L1);
    daily.temp.night = json.number(temp, "night"_L1);
    daily.temp.eve = json.number(temp, "eve"_L1);
    daily.temp.morn = json.number(temp, "morn"_L1);

    const QJsonObject feelsLike = json.object(object, "feels_like"_L1);
    daily.feelsLike.day = json.number(feelsLike, "day"_L1);
    daily.feelsLike.night = json.number(feelsLike, "night"_L1);
    daily.feelsLike.eve = json.number(feelsLike, "eve"_L1);
    daily.feelsLike.morn = json.number(feelsLike, "morn"_L1);

    daily.pressure = json.integer(object, "pressure"_L1);
    daily.humidity = json.integer(object, "humidity"_L1);
    daily.dewPoint = json.number(object, "dew_point"_L1);
    daily.windSpeed = json.number(object, "wind_speed"_L1);
    daily.windDeg = json.integer(object, "wind_deg"_L1);
    daily.windGust = json.number(object, "wind_gust"_L1);
    daily.weather = decodeWeatherList(json, object);
    daily.clouds = json.integer(object, "clouds"_L1);
    daily.pop = json.number(object, "pop"_L1);
    daily.uvi = json.number(object, "uvi"_L1);
    daily.rain = json.optionalNumber(object, "rain"_L1);
    return daily;
}

} // namespace

Result<WeatherInfo, QString> WeatherInfo::decode(const QByteArray &json)
{
    StrictJson reader;
    const QJsonObject root = reader.document(json);

    WeatherInfo info;
    if (reader.ok()) {
        info.lat = reader.number(root, "lat"_L1);
        info.lon = reader.number(root, "lon"_L1);
        info.timezone = reader.text(root, "timezone"_L1);
        info.timezoneOffset = reader.integer(root, "timezone_offset"_L1);
        info.current = decodeCurrent(reader, reader.object(root, "current"_L1));
        const QJsonArray daily = reader.array(root, "daily"_L1);
        info.daily.reserve(daily.size());
        for (const QJsonValue entry : daily) {
            const QJsonObject day = reader.element(entry, "daily"_L1);
            if (!reader.ok())
                break;
            info.daily.append(decodeDaily(reader, day));
        }
    }
    if (!reader.ok())
        return reader.error();
    return info;
}
