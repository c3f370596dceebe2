// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WeatherInfoDataService.h"

#include "HttpResponse.h"
#include "OpenMeteo.h"
#include "SecretStore.h"
#include "WelcomeLog.h"
#include "platform/Diagnostics.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <charconv>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

WeatherInfoDataService::WeatherInfoDataService(QObject *parent)
    : WeatherInfoDataService(Parts(), parent)
{
}

WeatherInfoDataService::WeatherInfoDataService(Parts parts, QObject *parent)
    : QObject(parent)
    , m_parts(std::move(parts))
    , m_network(m_parts.network ? m_parts.network : new QNetworkAccessManager(this))
{
    if (!m_parts.secretStore)
        m_parts.secretStore = std::make_shared<KeychainSecretStore>();
    if (m_parts.lookUpKeyAtOnce)
        loadWeatherApiKey();
}

WeatherInfoDataService::~WeatherInfoDataService() = default;

void WeatherInfoDataService::loadWeatherApiKey()
{
    m_keyLoaded = false;
    const QString fromEnvironment = qEnvironmentVariable(keyEnvironmentVariable.data());
    if (!fromEnvironment.isEmpty()) {
        finishKeyLookup(fromEnvironment);
        return;
    }
    m_parts.secretStore->read(QString(secretService), QString(secretKey), this,
                              [this](const std::optional<QString> &secret) {
                                  finishKeyLookup(secret.value_or(QString()));
                              });
}

void WeatherInfoDataService::finishKeyLookup(const QString &key)
{
    m_weatherApiKey = key;
    m_keyLoaded = true;
    const Provider provider = key.isEmpty() ? Provider::openMeteo : Provider::openWeatherMap;
    if (std::exchange(m_provider, provider) != provider)
        Q_EMIT providerChanged();
    if (key.isEmpty()) {
        Diagnostics::print(u"💥 Error !!! Weather API SECRET KEY cannot be found on system. "
                           "Unable to continue with Weather Data Service."_s);
    } else {
        Diagnostics::print(u"Weather API SECRET KEY found on system."_s);
    }
    Q_EMIT weatherApiKeyLoaded();
    const QList<QPointF> waiting = std::exchange(m_waitingForKey, {});
    for (const QPointF &coordinate : waiting)
        startRequest(coordinate.x(), coordinate.y());
}

QString WeatherInfoDataService::coordinateText(double degrees)
{
    if (!std::isfinite(degrees))
        return {};
    char buffer[512];
    const auto result
        = std::to_chars(buffer, buffer + sizeof buffer, degrees, std::chars_format::fixed);
    if (result.ec != std::errc())
        return {};
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    if (!text.contains(u'.'))
        text += ".0"_L1;
    return text;
}

QString WeatherInfoDataService::baseText(const QUrl &baseUrl)
{
    // QUrl keeps the slash of a path that is only "/".
    QString text = baseUrl.toString();
    while (text.endsWith(u'/'))
        text.chop(1);
    return text;
}

QString WeatherInfoDataService::requestUrlText(const QUrl &baseUrl, double latitude,
                                               double longitude, const QString &key)
{
    // The key is percent-encoded so that no character of it can end the
    // value or add another parameter; a real key, hexadecimal, is unchanged.
    return baseText(baseUrl) + "/data/3.0/onecall?lat="_L1 + coordinateText(latitude) + "&lon="_L1
        + coordinateText(longitude) + "&exclude=hourly,minutely&units=metric&lang=es_ES&appid="_L1
        + QString::fromLatin1(QUrl::toPercentEncoding(key));
}

void WeatherInfoDataService::fetchWeatherInfo(double latitude, double longitude)
{
    if (!m_keyLoaded) {
        m_waitingForKey.append(QPointF(latitude, longitude));
        return;
    }
    startRequest(latitude, longitude);
}

void WeatherInfoDataService::startRequest(double latitude, double longitude)
{
    const Provider provider = m_provider;
    const QString text = provider == Provider::openMeteo
        ? OpenMeteo::requestUrlText(m_parts.openMeteoBaseUrl, latitude, longitude)
        : requestUrlText(m_parts.baseUrl, latitude, longitude, m_weatherApiKey);
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, ringloftUserAgent());
    request.setTransferTimeout(int(m_parts.transferTimeout.count()));
    qCDebug(lcWelcome) << "weather requested for" << latitude << longitude << "from" << provider;
    QNetworkReply *reply = getWithinLimits(*m_network, request, m_parts.limits);
    // The reply goes once finished, whether or not the service still exists.
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, provider] { handleReply(reply, provider); });
}

void WeatherInfoDataService::handleReply(QNetworkReply *reply, Provider provider)
{
    const HttpResult result = checkHTTPResponse(*reply);
    if (!result.isSuccess()) {
        // Qt's description of a transport error names the URL, and the URL
        // carries the key: only the kind of failure is logged.
        qCDebug(lcWelcome) << "weather request failed: code" << result.error().code << "status"
                           << result.error().httpStatus;
        return;
    }
    auto decoded = provider == Provider::openMeteo ? OpenMeteo::decode(result.value())
                                                   : WeatherInfo::decode(result.value());
    if (!decoded.isSuccess()) {
        qCDebug(lcWelcome) << "weather document refused:" << decoded.error();
        return;
    }
    m_weatherInfo = std::move(decoded).value();
    Q_EMIT weatherInfoChanged();
}
