// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "WeatherInfo.h"
#include "platform/Result.h"

#include <QByteArray>
#include <QLatin1StringView>
#include <QString>
#include <QUrl>

#include <optional>

// Open-Meteo's forecast service (no key; data under CC BY 4.0), read into
// the One Call weather document the rest of Ringloft reads.
//
// The answer is read as strictly as One Call's: every block and series
// asked for must be there with its type, the daily series as long as the
// list of days; a value Open-Meteo leaves null is absent where the
// document allows it and the neutral 0 where it does not. The time, the
// temperature and the weather code, which the weather card and the
// forecast show, may never be null.
namespace OpenMeteo {

// What the data's licence asks to be shown next to it, and where it links.
inline constexpr QLatin1StringView attributionText { "Weather data by Open-Meteo.com" };
inline constexpr QLatin1StringView attributionUrl { "https://open-meteo.com/" };

// One WMO weather code as a One Call condition: its id and main group, and
// the description and icon of One Call's icon list ("clear sky" and "01d",
// "rain" and "10n", ...), the names the presentation draws by.
struct Condition
{
    qint64 id = 0;
    QLatin1StringView main;
    QLatin1StringView description;
    QLatin1StringView iconBase; // "01", "10", ...; "d" or "n" follows
};

// Nothing for a code WMO's table of present weather (as Open-Meteo uses it)
// does not hold.
std::optional<Condition> condition(qint64 wmoCode);

// The condition as the document holds it, for day or night.
Weather weatherOf(const Condition &condition, bool day);

// The request for the current weather and the next five days at a
// coordinate,
// in the units One Call's metric answer uses (degrees Celsius, hPa, m/s,
// mm, Unix seconds), and in the place's own time zone.
QString requestUrlText(const QUrl &baseUrl, double latitude, double longitude);

// The document for an answer, or why the answer is refused.
Result<WeatherInfo, QString> decode(const QByteArray &json);

} // namespace OpenMeteo
