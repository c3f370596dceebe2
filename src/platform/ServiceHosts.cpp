// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ServiceHosts.h"

#include <QString>

namespace ServiceHosts {

namespace {

QUrl &redirection()
{
    static QUrl base;
    return base;
}

} // namespace

QUrl defaultBaseUrl(Service service)
{
    if (!redirection().isEmpty())
        return redirection();
    switch (service) {
    case Service::openWeatherMap:
        return QUrl(QStringLiteral("https://api.openweathermap.org"));
    case Service::openMeteo:
        return QUrl(QStringLiteral("https://api.open-meteo.com"));
    case Service::nominatim:
        return QUrl(QStringLiteral("https://nominatim.openstreetmap.org"));
    }
    return {};
}

void redirectAll(const QUrl &base)
{
    redirection() = base;
}

} // namespace ServiceHosts
