// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QGeoCoordinate>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

// A named place found for a coordinate.
struct Placemark
{
    std::optional<QString> locality; // city, town, village...
    std::optional<QString> country;

    friend bool operator==(const Placemark &, const Placemark &) = default;
};

// Turns a coordinate into the places found there.
class ReverseGeocoder
{
public:
    virtual ~ReverseGeocoder() = default;

    // `answer` gets the places found (possibly none), or nothing when the
    // lookup failed. It is called later, on the main thread, unless
    // `context` is gone by then.
    using Answer = std::function<void(std::optional<QList<Placemark>> placemarks)>;
    virtual void reverseGeocode(const QGeoCoordinate &coordinate, QObject *context, Answer answer)
        = 0;
};

// OpenStreetMap's Nominatim: /reverse at city level (zoom 10) with the
// address details, under an identifying User-Agent as its usage policy asks.
// At most one request a second; answers are kept per coordinate rounded to
// three decimals (about a hundred metres), so a refresh in the same place
// asks nothing.
class NominatimGeocoder final : public QObject, public ReverseGeocoder
{
    Q_OBJECT

public:
    static constexpr QLatin1StringView defaultBaseUrl { "https://nominatim.openstreetmap.org" };

    struct Parts
    {
        QNetworkAccessManager *network = nullptr; // not owned; our own when null
        QUrl baseUrl { QString(defaultBaseUrl) };
        std::chrono::milliseconds minimumInterval = std::chrono::seconds(1);
        std::chrono::milliseconds transferTimeout = std::chrono::seconds(30);
    };

    explicit NominatimGeocoder(QObject *parent = nullptr);
    NominatimGeocoder(Parts parts, QObject *parent = nullptr);
    ~NominatimGeocoder() override;

    void reverseGeocode(const QGeoCoordinate &coordinate, QObject *context, Answer answer) override;

    // The places of a /reverse answer in JSON v2: one, or none when
    // Nominatim found nothing there; nothing when the body is not such an
    // answer.
    static std::optional<QList<Placemark>> parseReverseAnswer(const QByteArray &json);

    static QString userAgent();

private:
    struct Pending
    {
        QGeoCoordinate coordinate;
        QPointer<QObject> context;
        bool hasContext = false;
        Answer answer;
    };
    using CacheKey = std::pair<qint64, qint64>;
    static CacheKey cacheKey(const QGeoCoordinate &coordinate);

    void sendNext();
    void handleReply(QNetworkReply *reply, const Pending &pending);
    static void deliver(const Pending &pending, std::optional<QList<Placemark>> placemarks);

    Parts m_parts;
    QNetworkAccessManager *m_network;
    QList<Pending> m_queue;
    QMap<CacheKey, QList<Placemark>> m_cache;
    bool m_inFlight = false;
    QElapsedTimer m_sinceLastRequest;
    QTimer *m_pacer;
};
