// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WeatherIcons.h"

#include <QTimeZone>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace {

struct IconRule
{
    QLatin1StringView condition;
    QLatin1StringView day;
    QLatin1StringView night;
};

constexpr QLatin1StringView fallbackIcon = "sun.max.fill"_L1;

// Compared exactly and case-sensitively, first match first.
constexpr std::array descriptionRules {
    IconRule { "clear sky"_L1, "sun.max.fill"_L1, "moon.fill"_L1 },
    IconRule { "few clouds"_L1, "cloud.sun.fill"_L1, "cloud.moon.fill"_L1 },
    IconRule { "scattered clouds"_L1, "cloud.fill"_L1, "cloud.fill"_L1 },
    IconRule { "broken clouds"_L1, "cloud.fill"_L1, "cloud.fill"_L1 },
    IconRule { "shower rain"_L1, "cloud.heavyrain.fill"_L1, "cloud.moon.rain.fill"_L1 },
    IconRule { "rain"_L1, "cloud.rain.fill"_L1, "cloud.rain.fill"_L1 },
    IconRule { "thunderstorm"_L1, "cloud.bolt.fill"_L1, "cloud.moon.bolt.fill"_L1 },
    IconRule { "snow"_L1, "cloud.snow.fill"_L1, "cloud.snow.fill"_L1 },
    IconRule { "mist"_L1, "cloud.fog.fill"_L1, "cloud.fog.fill"_L1 },
};

constexpr std::array mainGroupRules {
    IconRule { "Clear"_L1, "sun.max.fill"_L1, "moon.fill"_L1 },
    IconRule { "Clouds"_L1, "cloud.sun.fill"_L1, "cloud.moon.fill"_L1 },
    IconRule { "Thunderstorm"_L1, "cloud.bolt.fill"_L1, "cloud.moon.bolt.fill"_L1 },
    IconRule { "Rain"_L1, "cloud.rain.fill"_L1, "cloud.moon.rain.fill"_L1 },
    IconRule { "Snow"_L1, "cloud.snow.fill"_L1, "cloud.snow.fill"_L1 },
    IconRule { "Mist"_L1, "cloud.fog.fill"_L1, "cloud.fog.fill"_L1 },
};

template<size_t N>
QString iconFor(const std::array<IconRule, N> &rules, const QString &condition, bool daytime)
{
    for (const IconRule &rule : rules) {
        if (condition == rule.condition)
            return daytime ? QString(rule.day) : QString(rule.night);
    }
    return QString(fallbackIcon);
}

} // namespace

namespace WeatherIcons {

bool isDaytime(const QDateTime &now)
{
    const int hour = now.toTimeZone(QTimeZone::systemTimeZone()).time().hour();
    return hour >= 5 && hour <= 20;
}

QString currentWeatherIcon(const WeatherInfo &info, const QDateTime &now)
{
    if (info.current.weather.isEmpty())
        return QString(fallbackIcon);
    return iconFor(descriptionRules, info.current.weather.first().weatherDescription,
                   isDaytime(now));
}

QString dailyWeatherIcon(const Daily &day, const QDateTime &now)
{
    if (day.weather.isEmpty())
        return QString(fallbackIcon);
    return iconFor(mainGroupRules, day.weather.first().main, isDaytime(now));
}

} // namespace WeatherIcons

QString Daily::dailyWeatherIcon() const
{
    return WeatherIcons::dailyWeatherIcon(*this, QDateTime::currentDateTime());
}
