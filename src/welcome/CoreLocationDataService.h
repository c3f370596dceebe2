// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/StoredPreferences.h"

#include <QGeoCoordinate>
#include <QGeoPositionInfo>
#include <QGeoPositionInfoSource>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class LocationPermissionChanges;
class PlaceCache;
class PlaceSearch;
class PositionSourceProvider;
class ReverseGeocoder;
struct FoundPlace;

// Finds out where the user is, once per check, publishes the coordinate and
// then names the place (country, then city). It never follows the user: a
// position is read only when a check runs. When the desktop cannot or may
// not locate the user, it publishes a text saying so.
//
// On Linux the "authorization" is GeoClue's answer to a fresh position
// source: until the source answers it is not determined (asking for a
// position is what makes GeoClue's agent ask the user); a position, or a
// request that times out without one, means authorized; an access error
// means denied. Nothing on Linux restricts location by parental controls.
//
// A place of the user's choosing (the weatherLocation setting) takes the
// desktop's place: while it is set the desktop is never asked. A latitude
// and longitude are used as they are, and named by reverse geocoding; a
// place name is looked up once by a search of the same geocoding service
// and kept (PlaceCache), so that later checks, and later runs, ask nothing.
// When a check ends without any coordinate, weatherLocationHint says how to
// set or mend the place.
//
// GeoClue tells a refused client nothing when the user later allows it; the
// desktop's record of the grant does (LocationPermissionChanges), and each
// change of it runs a check, as a change of authorization does.
class CoreLocationDataService : public QObject
{
    Q_OBJECT
    // Invalid until a location has been read.
    Q_PROPERTY(QGeoCoordinate coordinates READ coordinates NOTIFY coordinatesChanged FINAL)
    Q_PROPERTY(QString cityName READ cityName NOTIFY cityNameChanged FINAL)
    Q_PROPERTY(QString countryName READ countryName NOTIFY countryNameChanged FINAL)
    // Null until some check found that no location can be had.
    Q_PROPERTY(QString permissionError READ permissionError NOTIFY permissionErrorChanged FINAL)
    // Empty while there is a coordinate or a check may still bring one.
    Q_PROPERTY(QString weatherLocationHint READ weatherLocationHint NOTIFY
                   weatherLocationHintChanged FINAL)

public:
    enum class AuthorizationStatus {
        notDetermined,
        restricted,
        denied,
        authorizedAlways,
        authorizedWhenInUse,
        unexpected,
    };
    Q_ENUM(AuthorizationStatus)

    static constexpr int positionRequestTimeoutMs = 30000;

    struct Parts
    {
        // The desktop's default source when null.
        std::shared_ptr<PositionSourceProvider> positionSources;
        // Nominatim when null.
        std::shared_ptr<ReverseGeocoder> geocoder;
        // The geocoder when it searches too, Nominatim otherwise.
        std::shared_ptr<PlaceSearch> placeSearch {};
        // The file in the cache folder when null.
        std::shared_ptr<PlaceCache> placeCache {};
        // The session bus's permission store when null.
        std::shared_ptr<LocationPermissionChanges> permissionChanges {};
        // False: the first check waits for the first checkLocationServices().
        // Finding the desktop's position source reads the positioning
        // plugins and asks the system bus, waiting for its answers, which a
        // window's start need not wait for.
        bool checkAtOnce = true;
    };

    // Runs a first check at once unless the parts say otherwise.
    explicit CoreLocationDataService(QObject *parent = nullptr);
    CoreLocationDataService(Parts parts, QObject *parent = nullptr);
    ~CoreLocationDataService() override;

    QGeoCoordinate coordinates() const { return m_coordinates; }
    QString cityName() const { return m_cityName; }
    QString countryName() const { return m_countryName; }
    QString permissionError() const { return m_permissionError; }
    QString weatherLocationHint() const { return m_weatherLocationHint; }

    // Every check starts here: the place the user chose, else a new
    // position source, then its answer. A change of the chosen place runs
    // one.
    Q_INVOKABLE void checkLocationServices();
    // Acts on the current source's authorization status.
    void checkLocationAuthorization();

    AuthorizationStatus authorizationStatus() const { return m_status; }

Q_SIGNALS:
    // Emitted on every publication, even of the same coordinate.
    void coordinatesChanged();
    void cityNameChanged();
    void countryNameChanged();
    void permissionErrorChanged();
    void weatherLocationHintChanged();

private:
    void locationManagerDidChangeAuthorization();
    void desktopPermissionChanged();
    void locationManagerDidFail(QGeoPositionInfoSource::Error error);
    void handlePosition(const QGeoPositionInfo &position);
    void handleSourceError(QGeoPositionInfoSource::Error error);
    void reverseGeocode(const QGeoCoordinate &coordinate);
    void setPermissionError(const QString &text);
    void setWeatherLocationHint(const QString &text);
    // Whether the user chose a place; if so, the check is under way.
    bool checkChosenPlace();
    void publishCoordinates(const QGeoCoordinate &coordinate);
    void publishFoundPlace(const FoundPlace &place, const QString &name);
    // Nothing answered where the desktop was asked.
    void noLocationFromDesktop();

    Parts m_parts;
    QPointer<QGeoPositionInfoSource> m_locationManager;
    AuthorizationStatus m_status = AuthorizationStatus::notDetermined;
    bool m_authorizationRequested = false;
    QGeoPositionInfo m_lastKnownLocation;

    QGeoCoordinate m_coordinates;
    QString m_cityName;
    QString m_countryName;
    QString m_permissionError;
    QString m_weatherLocationHint;
    StoredPreferences m_preferences;
    // Counts the checks, so that an answer to an earlier one is dropped.
    quint64 m_check = 0;
};
