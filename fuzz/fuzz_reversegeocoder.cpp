// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the readers of the geocoder's answers. For
// /reverse, anything that is a JSON object is an answer, giving at most one
// place, none when the answer reports an error; a name given for the place
// is never empty and is one of the texts of the answer's address. For
// /search, only an array is an answer, with one place per element, each at
// a valid coordinate.
#include "welcome/ReverseGeocoder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void checkName(const std::optional<QString> &name, const QJsonObject &address)
{
    if (!name)
        return;
    if (name->isEmpty())
        std::abort();
    for (const QJsonValue &value : address) {
        if (value.isString() && value.toString() == *name)
            return;
    }
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray json(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QList<Placemark>> placemarks = NominatimGeocoder::parseReverseAnswer(json);
    const std::optional<QList<FoundPlace>> found = NominatimGeocoder::parseSearchAnswer(json);

    QJsonParseError parseError {};
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    const bool isAnswer = parseError.error == QJsonParseError::NoError && document.isObject();
    if (placemarks.has_value() != isAnswer)
        std::abort();
    if (found) {
        if (!document.isArray() || found->size() != document.array().size())
            std::abort();
        for (const FoundPlace &place : *found) {
            if (!place.coordinate.isValid()
                || (place.placemark.locality && place.placemark.locality->isEmpty()))
                std::abort();
        }
    }
    if (!placemarks)
        return 0;
    if (placemarks->size() > 1)
        std::abort();
    const QJsonObject root = document.object();
    if (root.contains(QLatin1String("error")) && !placemarks->isEmpty())
        std::abort();
    const QJsonObject address = root.value(QLatin1String("address")).toObject();
    for (const Placemark &placemark : *placemarks) {
        checkName(placemark.locality, address);
        checkName(placemark.country, address);
    }
    return 0;
}
