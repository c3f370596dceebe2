// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "HttpResponse.h"
#include "WeatherInfo.h"
#include "platform/ServiceHosts.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class SecretStore;

// Fetches the current weather and the daily forecast for a coordinate and
// publishes the last document that decoded. Failures of any kind are
// dropped silently: the previous document stays. Requests are independent;
// the answer that arrives last is the one that stays. Each fetch is one
// request, under an identifying User-Agent and with a deadline.
//
// With a key, the weather comes from OpenWeatherMap's One Call service;
// without one, from Open-Meteo's forecast (no key), read into the same
// document (OpenMeteo.h). The key comes from the environment variable
// WEATHER_API_KEY, else from the desktop's secret store (service
// "Ringloft", key "WEATHER_API_KEY"). It is never printed or logged, not
// even as part of a URL.
class WeatherInfoDataService : public QObject
{
    Q_OBJECT
    Q_PROPERTY(
        std::optional<WeatherInfo> weatherInfo READ weatherInfo NOTIFY weatherInfoChanged FINAL)
    Q_PROPERTY(Provider provider READ provider NOTIFY providerChanged FINAL)

public:
    enum class Provider {
        // Until the key lookup has ended.
        undecided,
        openWeatherMap,
        openMeteo,
    };
    Q_ENUM(Provider)

    static constexpr QLatin1StringView keyEnvironmentVariable { "WEATHER_API_KEY" };
    static constexpr QLatin1StringView secretService { "Ringloft" };
    static constexpr QLatin1StringView secretKey { "WEATHER_API_KEY" };

    struct Parts
    {
        // Not owned; a manager of the service's own when null.
        QNetworkAccessManager *network = nullptr;
        // Scheme and host (and port) of One Call.
        QUrl baseUrl { ServiceHosts::defaultBaseUrl(ServiceHosts::Service::openWeatherMap) };
        // The Secret Service when null.
        std::shared_ptr<SecretStore> secretStore;
        // A request that has not finished by then is given up.
        std::chrono::milliseconds transferTimeout = std::chrono::seconds(30);
        // Scheme and host (and port) of Open-Meteo.
        QUrl openMeteoBaseUrl { ServiceHosts::defaultBaseUrl(ServiceHosts::Service::openMeteo) };
        // A forecast of days and hours stays well under this.
        HttpLimits limits { .maximumBodySize = 512 * 1024 };
        // Whether the key is looked up as the service is made, or at the
        // first loadWeatherApiKey(). The secret store's library and its
        // session take the main thread several milliseconds, which a
        // window's start need not wait for.
        bool lookUpKeyAtOnce = true;
    };

    // Looks the key up at once unless the parts say otherwise (see
    // loadWeatherApiKey); starts no request.
    explicit WeatherInfoDataService(QObject *parent = nullptr);
    WeatherInfoDataService(Parts parts, QObject *parent = nullptr);
    ~WeatherInfoDataService() override;

    const std::optional<WeatherInfo> &weatherInfo() const { return m_weatherInfo; }
    // Where the weather comes from: One Call with a key, Open-Meteo without.
    Provider provider() const { return m_provider; }

    // Looks the key up: the environment first, then the secret store. Writes
    // one diagnostic line saying whether a key was found. Requests asked for
    // while the secret store is still answering wait for its answer; without
    // a key they go to Open-Meteo.
    void loadWeatherApiKey();
    bool isWeatherApiKeyLoaded() const { return m_keyLoaded; }

    // Starts one request for the coordinate (degrees). The outcome is seen
    // only through weatherInfo.
    Q_INVOKABLE void fetchWeatherInfo(double latitude, double longitude);

    // One Call's request URL text for a base, a coordinate and a key.
    static QString requestUrlText(const QUrl &baseUrl, double latitude, double longitude,
                                  const QString &key);
    // A base address without the slashes it may end in, for a path to
    // follow.
    static QString baseText(const QUrl &baseUrl);
    // A coordinate as the shortest decimal that reads back as the same
    // double, always with a point and at least one digit after it.
    static QString coordinateText(double degrees);

Q_SIGNALS:
    void weatherInfoChanged();
    void providerChanged();
    // The key lookup has ended, with or without a key.
    void weatherApiKeyLoaded();

private:
    void finishKeyLookup(const QString &key);
    void startRequest(double latitude, double longitude);
    void handleReply(QNetworkReply *reply, Provider provider);

    Parts m_parts;
    QNetworkAccessManager *m_network;
    std::optional<WeatherInfo> m_weatherInfo;
    QString m_weatherApiKey;
    bool m_keyLoaded = false;
    Provider m_provider = Provider::undecided;
    QList<QPointF> m_waitingForKey; // (latitude, longitude)
};
