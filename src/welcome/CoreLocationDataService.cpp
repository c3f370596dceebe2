// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "CoreLocationDataService.h"

#include "LocationPermission.h"
#include "PositionSourceProvider.h"
#include "ReverseGeocoder.h"
#include "WeatherLocation.h"
#include "WelcomeLog.h"
#include "platform/Diagnostics.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString servicesOffText = u"Show an alert letting the user know Location Services are not "
                                "activated, and must be turn-on on the Settings app."_s;
const QString restrictedText
    = u"Show alert !!! Your location is restricted likely due to parental controls"_s;
const QString deniedText = u"Show an alert !!! Location Services are not activated, and must be "
                           "turn-on on the Settings app."_s;

QString noLocationHint()
{
    return u"No location service answered. To see the weather, set a place in Preferences, "
           "General, \u201cWeather location\u201d: a city such as Madrid, or a latitude and "
           "longitude such as 40.4168,-3.7038."_s;
}

QString notFoundHint(const QString &name)
{
    return u"No place called \u201c%1\u201d was found. Change the weather location in "
           "Preferences, General."_s.arg(name);
}

QString lookupFailedHint(const QString &name)
{
    return u"The place \u201c%1\u201d could not be looked up just now. Ringloft tries again "
           "at the next weather update."_s.arg(name);
}

QString malformedHint(const QString &problem)
{
    return u"The weather location in Preferences, General, cannot be used. %1"_s.arg(problem);
}

} // namespace

CoreLocationDataService::CoreLocationDataService(QObject *parent)
    : CoreLocationDataService(Parts(), parent)
{
}

CoreLocationDataService::CoreLocationDataService(Parts parts, QObject *parent)
    : QObject(parent)
    , m_parts(std::move(parts))
{
    if (!m_parts.positionSources)
        m_parts.positionSources
            = std::make_shared<DesktopPositionSourceProvider>(QStringLiteral(RINGLOFT_APP_ID));
    if (!m_parts.geocoder)
        m_parts.geocoder = std::make_shared<NominatimGeocoder>();
    if (!m_parts.placeSearch) {
        m_parts.placeSearch = std::dynamic_pointer_cast<PlaceSearch>(m_parts.geocoder);
        if (!m_parts.placeSearch)
            m_parts.placeSearch = std::make_shared<NominatimGeocoder>();
    }
    if (!m_parts.placeCache)
        m_parts.placeCache = std::make_shared<FilePlaceCache>();
    if (!m_parts.permissionChanges)
        m_parts.permissionChanges
            = std::make_shared<PermissionStoreLocationChanges>(QStringLiteral(RINGLOFT_APP_ID));
    connect(&m_preferences, &StoredPreferences::weatherLocationChanged, this,
            &CoreLocationDataService::checkLocationServices);
    connect(m_parts.permissionChanges.get(), &LocationPermissionChanges::changed, this,
            &CoreLocationDataService::desktopPermissionChanged);
    if (m_parts.checkAtOnce)
        checkLocationServices();
}

CoreLocationDataService::~CoreLocationDataService()
{
    delete m_locationManager;
}

void CoreLocationDataService::setPermissionError(const QString &text)
{
    if (m_permissionError == text)
        return;
    m_permissionError = text;
    Q_EMIT permissionErrorChanged();
}

void CoreLocationDataService::setWeatherLocationHint(const QString &text)
{
    if (m_weatherLocationHint == text)
        return;
    m_weatherLocationHint = text;
    Q_EMIT weatherLocationHintChanged();
}

void CoreLocationDataService::publishCoordinates(const QGeoCoordinate &coordinate)
{
    setWeatherLocationHint({});
    m_coordinates = coordinate;
    Q_EMIT coordinatesChanged();
}

void CoreLocationDataService::publishFoundPlace(const FoundPlace &place, const QString &name)
{
    publishCoordinates(place.coordinate);
    m_countryName = place.placemark.country.value_or(QString());
    Q_EMIT countryNameChanged();
    // The name as the user wrote it when the service gives none.
    m_cityName = place.placemark.locality.value_or(name);
    Q_EMIT cityNameChanged();
}

void CoreLocationDataService::noLocationFromDesktop()
{
    if (!m_coordinates.isValid())
        setWeatherLocationHint(noLocationHint());
}

bool CoreLocationDataService::checkChosenPlace()
{
    const quint64 check = ++m_check;
    const WeatherLocation chosen = WeatherLocation::parse(m_preferences.weatherLocation());
    switch (chosen.kind) {
    case WeatherLocation::Kind::unset:
        return false;
    case WeatherLocation::Kind::malformed:
        setWeatherLocationHint(malformedHint(chosen.problem));
        return true;
    case WeatherLocation::Kind::coordinate:
        publishCoordinates(chosen.coordinate);
        reverseGeocode(chosen.coordinate);
        return true;
    case WeatherLocation::Kind::placeName:
        break;
    }

    const QString name = chosen.placeName;
    if (const auto cached = m_parts.placeCache->find(name)) {
        publishFoundPlace(*cached, name);
        return true;
    }
    m_parts.placeSearch->searchPlace(
        name, this, [this, check, name](const std::optional<QList<FoundPlace>> &places) {
            // A later check, or a change of the place, has taken over.
            if (check != m_check)
                return;
            if (!places) {
                if (!m_coordinates.isValid())
                    setWeatherLocationHint(lookupFailedHint(name));
                return;
            }
            if (places->isEmpty()) {
                setWeatherLocationHint(notFoundHint(name));
                return;
            }
            m_parts.placeCache->store(name, places->first());
            publishFoundPlace(places->first(), name);
        });
    return true;
}

void CoreLocationDataService::checkLocationServices()
{
    if (checkChosenPlace()) {
        // Answers of a source made before the place was chosen are dropped.
        if (m_locationManager) {
            m_locationManager->disconnect(this);
            m_locationManager->deleteLater();
            m_locationManager = nullptr;
        }
        return;
    }

    QGeoPositionInfoSource *source = nullptr;
    if (m_parts.positionSources->locationServicesEnabled())
        source = m_parts.positionSources->createSource(nullptr);
    if (!source) {
        setPermissionError(servicesOffText);
        Diagnostics::print(m_permissionError);
        noLocationFromDesktop();
        return;
    }

    // The earlier source is released; none of its answers reach us any more.
    if (m_locationManager) {
        m_locationManager->disconnect(this);
        m_locationManager->deleteLater();
    }
    m_locationManager = source;
    m_status = AuthorizationStatus::notDetermined;
    m_authorizationRequested = false;
    m_lastKnownLocation = QGeoPositionInfo();
    connect(source, &QGeoPositionInfoSource::positionUpdated, this,
            &CoreLocationDataService::handlePosition);
    connect(source, &QGeoPositionInfoSource::errorOccurred, this,
            &CoreLocationDataService::handleSourceError);
    checkLocationAuthorization();
}

void CoreLocationDataService::checkLocationAuthorization()
{
    if (m_locationManager) {
        switch (m_status) {
        case AuthorizationStatus::notDetermined:
            // Asking for a position is what asks the user, through GeoClue's
            // agent; the answer comes back as a position or an error.
            if (!m_authorizationRequested) {
                m_authorizationRequested = true;
                m_locationManager->requestUpdate(positionRequestTimeoutMs);
            }
            break;
        case AuthorizationStatus::restricted:
            setPermissionError(restrictedText);
            noLocationFromDesktop();
            break;
        case AuthorizationStatus::denied:
            setPermissionError(deniedText);
            noLocationFromDesktop();
            break;
        case AuthorizationStatus::authorizedAlways:
        case AuthorizationStatus::authorizedWhenInUse: {
            QGeoPositionInfo location = m_lastKnownLocation;
            if (!location.isValid())
                location = m_locationManager->lastKnownPosition();
            if (!location.isValid() || !location.coordinate().isValid()) {
                noLocationFromDesktop();
                return;
            }
            publishCoordinates(location.coordinate());
            reverseGeocode(m_coordinates);
            break;
        }
        case AuthorizationStatus::unexpected:
            Diagnostics::print(u"Unexpected Core Location Status"_s);
            noLocationFromDesktop();
            break;
        }
    }
    Diagnostics::print(m_permissionError);
}

void CoreLocationDataService::desktopPermissionChanged()
{
    // A place the user chose stands in for the desktop, which is not asked.
    if (WeatherLocation::parse(m_preferences.weatherLocation()).kind
        != WeatherLocation::Kind::unset)
        return;
    // A refused source stays refused: only a new one reads the new grant.
    checkLocationServices();
}

void CoreLocationDataService::locationManagerDidChangeAuthorization()
{
    checkLocationAuthorization();
}

void CoreLocationDataService::locationManagerDidFail(QGeoPositionInfoSource::Error error)
{
    QString description;
    switch (error) {
    case QGeoPositionInfoSource::ClosedError:
        description = u"The connection to the location service was closed."_s;
        break;
    default:
        description = u"The location service failed (error %1)."_s.arg(int(error));
        break;
    }
    Diagnostics::print(description);
}

void CoreLocationDataService::handlePosition(const QGeoPositionInfo &position)
{
    // One answer per check: the service does not follow the user.
    if (m_status != AuthorizationStatus::notDetermined)
        return;
    m_lastKnownLocation = position;
    m_status = AuthorizationStatus::authorizedWhenInUse;
    locationManagerDidChangeAuthorization();
}

void CoreLocationDataService::handleSourceError(QGeoPositionInfoSource::Error error)
{
    switch (error) {
    case QGeoPositionInfoSource::NoError:
        return;
    case QGeoPositionInfoSource::AccessError:
        // GeoClue refused this application (its agent or the desktop's
        // privacy setting said no).
        if (m_status == AuthorizationStatus::denied)
            return;
        m_status = AuthorizationStatus::denied;
        break;
    case QGeoPositionInfoSource::UpdateTimeoutError:
        // Allowed, but the position is not known yet (no Wi-Fi data, say):
        // the last known position, if any, is what there is.
        if (m_status != AuthorizationStatus::notDetermined)
            return;
        m_status = AuthorizationStatus::authorizedWhenInUse;
        break;
    case QGeoPositionInfoSource::UnknownSourceError:
        m_status = AuthorizationStatus::unexpected;
        break;
    case QGeoPositionInfoSource::ClosedError:
    default:
        locationManagerDidFail(error);
        return;
    }
    locationManagerDidChangeAuthorization();
}

void CoreLocationDataService::reverseGeocode(const QGeoCoordinate &coordinate)
{
    m_parts.geocoder->reverseGeocode(coordinate, this,
                                     [this](const std::optional<QList<Placemark>> &placemarks) {
                                         if (!placemarks || placemarks->isEmpty())
                                             return;
                                         const Placemark &place = placemarks->first();
                                         m_countryName = place.country.value_or(QString());
                                         Q_EMIT countryNameChanged();
                                         m_cityName = place.locality.value_or(QString());
                                         Q_EMIT cityNameChanged();
                                     });
}
