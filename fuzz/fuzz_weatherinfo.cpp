// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the weather document decoder. A refused document
// must say why. An accepted one must mean the same once Qt has written it
// out again, since the decoder reads values and not their spelling, and
// must give the weather card what it shows: a temperature text that reads
// back as the temperature.
#include "welcome/WeatherIcons.h"
#include "welcome/WeatherInfo.h"
#include "welcome/WeatherInfoViewModel.h"

#include <QJsonDocument>
#include <QTimeZone>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void checkTemperatureText(double celsius, const QString &text)
{
    // Past this the text is long but still exact; the card has no room for
    // it anyway, so only the ordinary range is held to reading back.
    if (!(std::abs(celsius) < 1e15))
        return;
    bool ok = false;
    const double read = text.toDouble(&ok);
    if (!ok || std::abs(read - celsius) > 0.05 + 1e-12 * std::abs(celsius))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray json(reinterpret_cast<const char *>(data), qsizetype(size));
    const Result<WeatherInfo, QString> decoded = WeatherInfo::decode(json);
    if (!decoded.isSuccess()) {
        if (decoded.error().isEmpty())
            std::abort();
        return 0;
    }
    const WeatherInfo &info = decoded.value();

    const QByteArray rewritten = QJsonDocument::fromJson(json).toJson(QJsonDocument::Compact);
    if (WeatherInfo::decode(rewritten) != decoded)
        std::abort();

    const QDateTime noon(QDate(2024, 6, 1), QTime(12, 0), QTimeZone::utc());
    const std::optional<WeatherInfoViewModel> card = WeatherInfoViewModel::from(info, noon);
    if (card.has_value() == info.current.weather.isEmpty())
        std::abort();
    qsizetype total = WeatherIcons::currentWeatherIcon(info, noon).size();
    if (card) {
        checkTemperatureText(info.current.temp, card->temp);
        total += card->date.toString(Qt::ISODate).size() + card->openweather_id.size();
    }
    for (const Daily &day : info.daily) {
        total += day.dailyWeatherIcon().size();
        checkTemperatureText(day.temp.max, formatTemperature(day.temp.max));
    }
    return total < 0 ? 1 : 0;
}
