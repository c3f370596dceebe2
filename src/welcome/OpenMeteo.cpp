// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "OpenMeteo.h"

#include "StrictJson.h"
#include "WeatherInfoDataService.h"

#include <array>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace OpenMeteo {

namespace {

struct CodeRule
{
    qint64 wmoCode;
    Condition condition;
};

// The one table of weather codes. Each code takes the One Call condition
// nearest to it whose icon-list description the presentation draws (clear
// sky, few, scattered and broken clouds, shower rain, rain, thunderstorm,
// snow, mist), so that a code never falls back to the plain sun. Drizzle
// and freezing rain are drawn as rain, fog as mist, overcast as broken
// clouds (One Call's 804 shares that icon too).
constexpr std::array codeTable {
    CodeRule { 0, { 800, "Clear"_L1, "clear sky"_L1, "01"_L1 } },
    CodeRule { 1, { 801, "Clouds"_L1, "few clouds"_L1, "02"_L1 } },
    CodeRule { 2, { 802, "Clouds"_L1, "scattered clouds"_L1, "03"_L1 } },
    CodeRule { 3, { 804, "Clouds"_L1, "broken clouds"_L1, "04"_L1 } },
    CodeRule { 45, { 701, "Mist"_L1, "mist"_L1, "50"_L1 } },
    CodeRule { 48, { 701, "Mist"_L1, "mist"_L1, "50"_L1 } },
    CodeRule { 51, { 500, "Rain"_L1, "rain"_L1, "10"_L1 } },
    CodeRule { 53, { 500, "Rain"_L1, "rain"_L1, "10"_L1 } },
    CodeRule { 55, { 501, "Rain"_L1, "rain"_L1, "10"_L1 } },
    CodeRule { 56, { 511, "Rain"_L1, "rain"_L1, "10"_L1 } },
    CodeRule { 57, { 511, "Rain"_L1, "rain"_L1, "10"_L1 } },
    CodeRule { 61, { 500, "Rain"_L1, "rain"_L1, "10"_L1 } },
    CodeRule { 63, { 501, "Rain"_L1, "rain"_L1, "10"_L1 } },
    CodeRule { 65, { 502, "Rain"_L1, "rain"_L1, "10"_L1 } },
    CodeRule { 66, { 511, "Rain"_L1, "rain"_L1, "10"_L1 } },
    CodeRule { 67, { 511, "Rain"_L1, "rain"_L1, "10"_L1 } },
    CodeRule { 71, { 600, "Snow"_L1, "snow"_L1, "13"_L1 } },
    CodeRule { 73, { 601, "Snow"_L1, "snow"_L1, "13"_L1 } },
    CodeRule { 75, { 602, "Snow"_L1, "snow"_L1, "13"_L1 } },
    CodeRule { 77, { 600, "Snow"_L1, "snow"_L1, "13"_L1 } },
    CodeRule { 80, { 520, "Rain"_L1, "shower rain"_L1, "09"_L1 } },
    CodeRule { 81, { 521, "Rain"_L1, "shower rain"_L1, "09"_L1 } },
    CodeRule { 82, { 522, "Rain"_L1, "shower rain"_L1, "09"_L1 } },
    CodeRule { 85, { 620, "Snow"_L1, "snow"_L1, "13"_L1 } },
    CodeRule { 86, { 622, "Snow"_L1, "snow"_L1, "13"_L1 } },
    CodeRule { 95, { 211, "Thunderstorm"_L1, "thunderstorm"_L1, "11"_L1 } },
    CodeRule { 96, { 201, "Thunderstorm"_L1, "thunderstorm"_L1, "11"_L1 } },
    CodeRule { 99, { 202, "Thunderstorm"_L1, "thunderstorm"_L1, "11"_L1 } },
};

constexpr auto currentVariables = "temperature_2m,relative_humidity_2m,apparent_temperature,"
                                  "is_day,weather_code,cloud_cover,pressure_msl,wind_speed_10m"_L1;
constexpr auto dailyVariables = "weather_code,temperature_2m_max,temperature_2m_min,sunrise,"
                                "sunset,uv_index_max,rain_sum,precipitation_probability_max,"
                                "wind_speed_10m_max,wind_gusts_10m_max,"
                                "wind_direction_10m_dominant"_L1;

// Past this a reading is no weather: refused rather than rounded into an
// integer field.
constexpr double largestReading = 1e12;

// A whole number from a reading Open-Meteo gives with a fraction (pressure,
// humidity, wind direction), for the document's integer fields.
qint64 rounded(StrictJson &json, double value, QLatin1StringView key)
{
    if (!(std::abs(value) < largestReading)) {
        json.fail(u"\"%1\" is out of range"_s.arg(key));
        return 0;
    }
    return std::llround(value);
}

// A series of the daily block: an array of numbers or nulls as long as the
// list of days.
class Series
{
public:
    Series(StrictJson &json, const QJsonObject &daily, QLatin1StringView key, qsizetype days)
        : m_json(json)
        , m_key(key)
        , m_values(json.array(daily, key))
    {
        if (json.ok() && m_values.size() != days)
            json.fail(u"\"%1\" does not have one value a day"_s.arg(key));
    }

    std::optional<double> optionalNumber(qsizetype day) const
    {
        if (!m_json.ok() || day >= m_values.size())
            return std::nullopt;
        const QJsonValue value = m_values.at(day);
        if (value.isNull())
            return std::nullopt;
        if (!value.isDouble()) {
            m_json.fail(u"a value of \"%1\" is not a number"_s.arg(m_key));
            return std::nullopt;
        }
        return value.toDouble();
    }

    double number(qsizetype day) const
    {
        const auto value = optionalNumber(day);
        if (!value && m_json.ok())
            m_json.fail(u"a value of \"%1\" is missing"_s.arg(m_key));
        return value.value_or(0);
    }

    std::optional<qint64> optionalInteger(qsizetype day) const
    {
        const auto value = optionalNumber(day);
        if (!value)
            return std::nullopt;
        if (std::trunc(*value) != *value || !(std::abs(*value) < largestReading)) {
            m_json.fail(u"a value of \"%1\" is not an integer"_s.arg(m_key));
            return std::nullopt;
        }
        return qint64(*value);
    }

    qint64 integer(qsizetype day) const
    {
        const auto value = optionalInteger(day);
        if (!value && m_json.ok())
            m_json.fail(u"a value of \"%1\" is missing"_s.arg(m_key));
        return value.value_or(0);
    }

private:
    StrictJson &m_json;
    QLatin1StringView m_key;
    QJsonArray m_values;
};

std::optional<Weather> weatherFor(StrictJson &json, qint64 code, bool day)
{
    const auto found = condition(code);
    if (!found) {
        json.fail(u"weather code %1 is unknown"_s.arg(code));
        return std::nullopt;
    }
    return weatherOf(*found, day);
}

Current decodeCurrent(StrictJson &json, const QJsonObject &object)
{
    Current current;
    current.dt = json.integer(object, "time"_L1);
    current.temp = json.number(object, "temperature_2m"_L1);
    current.feelsLike = json.optionalNumber(object, "apparent_temperature"_L1).value_or(0);
    current.humidity
        = rounded(json, json.optionalNumber(object, "relative_humidity_2m"_L1).value_or(0),
                  "relative_humidity_2m"_L1);
    current.pressure = rounded(json, json.optionalNumber(object, "pressure_msl"_L1).value_or(0),
                               "pressure_msl"_L1);
    current.clouds = rounded(json, json.optionalNumber(object, "cloud_cover"_L1).value_or(0),
                             "cloud_cover"_L1);
    current.windSpeed = json.optionalNumber(object, "wind_speed_10m"_L1).value_or(0);
    // Without is_day the hour decides, as it does for every icon anyway.
    const bool day = json.optionalInteger(object, "is_day"_L1).value_or(1) != 0;
    const qint64 code = json.integer(object, "weather_code"_L1);
    if (json.ok()) {
        if (const auto weather = weatherFor(json, code, day))
            current.weather = { *weather };
    }
    return current;
}

QList<Daily> decodeDaily(StrictJson &json, const QJsonObject &object)
{
    const QJsonArray times = json.array(object, "time"_L1);
    const qsizetype days = times.size();
    const Series time(json, object, "time"_L1, days);
    const Series code(json, object, "weather_code"_L1, days);
    const Series max(json, object, "temperature_2m_max"_L1, days);
    const Series min(json, object, "temperature_2m_min"_L1, days);
    const Series sunrise(json, object, "sunrise"_L1, days);
    const Series sunset(json, object, "sunset"_L1, days);
    const Series uvi(json, object, "uv_index_max"_L1, days);
    const Series rain(json, object, "rain_sum"_L1, days);
    const Series pop(json, object, "precipitation_probability_max"_L1, days);
    const Series wind(json, object, "wind_speed_10m_max"_L1, days);
    const Series gust(json, object, "wind_gusts_10m_max"_L1, days);
    const Series direction(json, object, "wind_direction_10m_dominant"_L1, days);

    QList<Daily> daily;
    for (qsizetype i = 0; i < days && json.ok(); ++i) {
        Daily day;
        day.dt = time.integer(i);
        // A polar day or night has no sunrise or sunset.
        day.sunrise = sunrise.optionalInteger(i).value_or(0);
        day.sunset = sunset.optionalInteger(i).value_or(0);
        day.temp.max = max.number(i);
        day.temp.min = min.number(i);
        day.uvi = uvi.optionalNumber(i).value_or(0);
        day.rain = rain.optionalNumber(i);
        day.pop = pop.optionalNumber(i).value_or(0) / 100;
        day.windSpeed = wind.optionalNumber(i).value_or(0);
        day.windGust = gust.optionalNumber(i).value_or(0);
        day.windDeg = rounded(json, direction.optionalNumber(i).value_or(0),
                              "wind_direction_10m_dominant"_L1);
        const qint64 wmo = code.integer(i);
        if (!json.ok())
            break;
        if (const auto weather = weatherFor(json, wmo, true))
            day.weather = { *weather };
        daily.append(std::move(day));
    }
    return daily;
}

} // namespace

std::optional<Condition> condition(qint64 wmoCode)
{
    for (const CodeRule &rule : codeTable) {
        if (rule.wmoCode == wmoCode)
            return rule.condition;
    }
    return std::nullopt;
}

Weather weatherOf(const Condition &condition, bool day)
{
    return { condition.id, QString(condition.main), QString(condition.description),
             QString(condition.iconBase) + (day ? u'd' : u'n') };
}

// Five days: what the forecast pop-over has room for in the main window.
QString requestUrlText(const QUrl &baseUrl, double latitude, double longitude)
{
    return WeatherInfoDataService::baseText(baseUrl) + "/v1/forecast?latitude="_L1
        + WeatherInfoDataService::coordinateText(latitude) + "&longitude="_L1
        + WeatherInfoDataService::coordinateText(longitude) + "&current="_L1 + currentVariables
        + "&daily="_L1 + dailyVariables
        + "&timezone=auto&timeformat=unixtime&wind_speed_unit=ms&forecast_days=5"_L1;
}

Result<WeatherInfo, QString> decode(const QByteArray &json)
{
    StrictJson reader;
    const QJsonObject root = reader.document(json);

    WeatherInfo info;
    if (reader.ok()) {
        info.lat = reader.number(root, "latitude"_L1);
        info.lon = reader.number(root, "longitude"_L1);
        info.timezone = reader.text(root, "timezone"_L1);
        info.timezoneOffset = reader.integer(root, "utc_offset_seconds"_L1);
        info.current = decodeCurrent(reader, reader.object(root, "current"_L1));
        info.daily = decodeDaily(reader, reader.object(root, "daily"_L1));
    }
    if (!reader.ok())
        return reader.error();
    // One Call gives today's sunrise and sunset with the current weather.
    if (!info.daily.isEmpty()) {
        const Daily &today = info.daily.first();
        if (today.sunrise != 0)
            info.current.sunrise = today.sunrise;
        if (today.sunset != 0)
            info.current.sunset = today.sunset;
    }
    return info;
}

} // namespace OpenMeteo
