// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "CoreLocationDataService.h"

#include "PositionSourceProvider.h"
#include "ReverseGeocoder.h"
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

void CoreLocationDataService::checkLocationServices()
{
    QGeoPositionInfoSource *source = nullptr;
    if (m_parts.positionSources->locationServicesEnabled())
        source = m_parts.positionSources->createSource(nullptr);
    if (!source) {
        setPermissionError(servicesOffText);
        Diagnostics::print(m_permissionError);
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
            break;
        case AuthorizationStatus::denied:
            setPermissionError(deniedText);
            break;
        case AuthorizationStatus::authorizedAlways:
        case AuthorizationStatus::authorizedWhenInUse: {
            QGeoPositionInfo location = m_lastKnownLocation;
            if (!location.isValid())
                location = m_locationManager->lastKnownPosition();
            if (!location.isValid() || !location.coordinate().isValid())
                return;
            m_coordinates = location.coordinate();
            Q_EMIT coordinatesChanged();
            reverseGeocode(m_coordinates);
            break;
        }
        case AuthorizationStatus::unexpected:
            Diagnostics::print(u"Unexpected Core Location Status"_s);
            break;
        }
    }
    Diagnostics::print(m_permissionError);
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
