// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WeatherLocation.h"

#include <QLocale>
#include <QSettings>
#include <QStandardPaths>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

bool looksLikeCoordinate(const QString &text)
{
    bool digit = false;
    for (const QChar c : text) {
        if (c.isDigit())
            digit = true;
        else if (c != u'-' && c != u'+' && c != u'.' && c != u',' && !c.isSpace())
            return false;
    }
    return digit;
}

std::optional<double> degrees(const QString &text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

WeatherLocation malformed(QString problem)
{
    WeatherLocation location;
    location.kind = WeatherLocation::Kind::malformed;
    location.problem = std::move(problem);
    return location;
}

// The key a name is kept under: its case and surrounding spaces do not
// make another place.
QString cacheKeyOf(const QString &name)
{
    return name.trimmed().toCaseFolded();
}

} // namespace

WeatherLocation WeatherLocation::parse(const QString &text)
{
    const QString trimmed = text.trimmed();
    WeatherLocation location;
    if (trimmed.isEmpty())
        return location;

    if (looksLikeCoordinate(trimmed)) {
        const QStringList parts = trimmed.split(u',');
        const QString example = u"Write a latitude and a longitude in degrees, with a point "
                                "and separated by a comma: 40.4168,-3.7038."_s;
        if (parts.size() != 2)
            return malformed(example);
        const auto latitude = degrees(parts.at(0));
        const auto longitude = degrees(parts.at(1));
        if (!latitude || !longitude)
            return malformed(example);
        if (std::abs(*latitude) > 90)
            return malformed(u"The latitude must lie between -90 and 90 degrees."_s);
        if (std::abs(*longitude) > 180)
            return malformed(u"The longitude must lie between -180 and 180 degrees."_s);
        location.kind = Kind::coordinate;
        location.coordinate = QGeoCoordinate(*latitude, *longitude);
        return location;
    }

    bool letter = false;
    for (const QChar c : trimmed) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return malformed(u"A place name cannot hold control characters."_s);
        letter = letter || c.isLetter();
    }
    if (!letter)
        return malformed(u"Write a place name, such as Madrid, or a latitude and a longitude, "
                         "such as 40.4168,-3.7038."_s);
    if (trimmed.size() > maximumNameLength)
        return malformed(u"A place name has at most %1 characters."_s.arg(maximumNameLength));
    location.kind = Kind::placeName;
    location.placeName = trimmed;
    return location;
}

FilePlaceCache::FilePlaceCache(QString path)
    : m_path(path.isEmpty() ? defaultPath() : std::move(path))
{
}

QString FilePlaceCache::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
        + u"/Ringloft/places.ini"_s;
}

std::optional<FoundPlace> FilePlaceCache::find(const QString &name) const
{
    const QSettings file(m_path, QSettings::IniFormat);
    if (file.value(u"place/name"_s).toString() != cacheKeyOf(name))
        return std::nullopt;
    bool latitudeOk = false;
    bool longitudeOk = false;
    const double latitude = file.value(u"place/latitude"_s).toDouble(&latitudeOk);
    const double longitude = file.value(u"place/longitude"_s).toDouble(&longitudeOk);
    const QGeoCoordinate coordinate(latitude, longitude);
    if (!latitudeOk || !longitudeOk || !coordinate.isValid())
        return std::nullopt;
    auto text = [&file](const QString &key) -> std::optional<QString> {
        const QString value = file.value(key).toString();
        return value.isEmpty() ? std::nullopt : std::optional(value);
    };
    return FoundPlace { coordinate, { text(u"place/locality"_s), text(u"place/country"_s) } };
}

void FilePlaceCache::store(const QString &name, const FoundPlace &place)
{
    QSettings file(m_path, QSettings::IniFormat);
    file.remove(u"place"_s);
    file.setValue(u"place/name"_s, cacheKeyOf(name));
    file.setValue(u"place/latitude"_s, place.coordinate.latitude());
    file.setValue(u"place/longitude"_s, place.coordinate.longitude());
    if (place.placemark.locality)
        file.setValue(u"place/locality"_s, *place.placemark.locality);
    if (place.placemark.country)
        file.setValue(u"place/country"_s, *place.placemark.country);
    file.sync();
}
