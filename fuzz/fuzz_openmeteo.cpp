// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the reader of Open-Meteo's forecast answers. A
// refused answer must say why. An accepted one must mean the same once Qt
// has written it out again, hold exactly one condition of the weather-code
// table now and for each day, and give the weather card what it shows.
#include "welcome/OpenMeteo.h"
#include "welcome/WeatherInfoViewModel.h"

#include <QJsonDocument>
#include <QTimeZone>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void checkCondition(const QList<Weather> &conditions)
{
    if (conditions.size() != 1)
        std::abort();
    const Weather &weather = conditions.first();
    if (weather.main.isEmpty() || weather.weatherDescription.isEmpty() || weather.icon.size() != 3)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray json(reinterpret_cast<const char *>(data), qsizetype(size));
    const Result<WeatherInfo, QString> decoded = OpenMeteo::decode(json);
    if (!decoded.isSuccess()) {
        if (decoded.error().isEmpty())
            std::abort();
        return 0;
    }
    const WeatherInfo &info = decoded.value();

    const QByteArray rewritten = QJsonDocument::fromJson(json).toJson(QJsonDocument::Compact);
    if (OpenMeteo::decode(rewritten) != decoded)
        std::abort();

    checkCondition(info.current.weather);
    for (const Daily &day : info.daily)
        checkCondition(day.weather);
    const QDateTime noon(QDate(2024, 6, 1), QTime(12, 0), QTimeZone::utc());
    const std::optional<WeatherInfoViewModel> card = WeatherInfoViewModel::from(info, noon);
    if (!card || card->icon.isEmpty())
        std::abort();
    return 0;
}
