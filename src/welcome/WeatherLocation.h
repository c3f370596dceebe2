// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ReverseGeocoder.h"

#include <QGeoCoordinate>
#include <QString>

#include <optional>

// The place the user chose for the weather (the weatherLocation setting):
// nothing, a latitude and a longitude ("40.4168,-3.7038"), or a place name
// ("Madrid") to look up. A text made only of digits, signs, points, commas
// and spaces is read as a coordinate and must be one; any other text is a
// name, of at most maximumNameLength characters, with at least one letter
// and no control characters.
struct WeatherLocation
{
    enum class Kind { unset, coordinate, placeName, malformed };

    static constexpr qsizetype maximumNameLength = 100;

    Kind kind = Kind::unset;
    QGeoCoordinate coordinate; // for a coordinate
    QString placeName; // for a name, trimmed
    QString problem; // for a malformed text: what to write instead

    static WeatherLocation parse(const QString &text);
};

// Where the places found for names are kept between runs, so that a name is
// looked up once. It holds the last name found.
class PlaceCache
{
public:
    virtual ~PlaceCache() = default;
    virtual std::optional<FoundPlace> find(const QString &name) const = 0;
    virtual void store(const QString &name, const FoundPlace &place) = 0;
};

// An INI file in Ringloft's folder of $XDG_CACHE_HOME.
class FilePlaceCache final : public PlaceCache
{
public:
    // The default file when empty.
    explicit FilePlaceCache(QString path = {});

    std::optional<FoundPlace> find(const QString &name) const override;
    void store(const QString &name, const FoundPlace &place) override;

    static QString defaultPath();

private:
    QString m_path;
};
