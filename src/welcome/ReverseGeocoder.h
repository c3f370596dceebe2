// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "HttpResponse.h"
#include "platform/ServiceHosts.h"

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
class QNetworkRequest;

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

// A place found by its name: where it is and what it is called.
struct FoundPlace
{
    QGeoCoordinate coordinate;
    Placemark placemark;

    friend bool operator==(const FoundPlace &, const FoundPlace &) = default;
};

// Turns a place name ("Madrid") into the places of that name, best first.
class PlaceSearch
{
public:
    virtual ~PlaceSearch() = default;

    // `answer` gets the places found (possibly none), or nothing when the
    // search failed. It is called later, on the main thread, unless
    // `context` is gone by then.
    using SearchAnswer = std::function<void(std::optional<QList<FoundPlace>> places)>;
    virtual void searchPlace(const QString &name, QObject *context, SearchAnswer answer) = 0;
};

// OpenStreetMap's Nominatim, under an identifying User-Agent as its usage
// policy asks: /reverse at city level (zoom 10) with the address details,
// and /search for the best match of a name, with its address details. At
// most one request a second, whichever kind; reverse answers are kept per
// coordinate rounded to three decimals (about a hundred metres), so a
// refresh in the same place asks nothing. Searches are not kept here: the
// caller keeps what it needs.
class NominatimGeocoder final : public QObject, public ReverseGeocoder, public PlaceSearch
{
    Q_OBJECT

public:
    struct Parts
    {
        QNetworkAccessManager *network = nullptr; // not owned; our own when null
        QUrl baseUrl { ServiceHosts::defaultBaseUrl(ServiceHosts::Service::nominatim) };
        std::chrono::milliseconds minimumInterval = std::chrono::seconds(1);
        std::chrono::milliseconds transferTimeout = std::chrono::seconds(30);
        // One place's address, or the few places a search finds.
        HttpLimits limits { .maximumBodySize = 64 * 1024 };
    };

    explicit NominatimGeocoder(QObject *parent = nullptr);
    NominatimGeocoder(Parts parts, QObject *parent = nullptr);
    ~NominatimGeocoder() override;

    void reverseGeocode(const QGeoCoordinate &coordinate, QObject *context, Answer answer) override;
    void searchPlace(const QString &name, QObject *context, SearchAnswer answer) override;

    // The places of a /reverse answer in JSON v2: one, or none when
    // Nominatim found nothing there; nothing when the body is not such an
    // answer.
    static std::optional<QList<Placemark>> parseReverseAnswer(const QByteArray &json);
    // The places of a /search answer in JSON v2 (an array, possibly empty);
    // nothing when the body is not such an answer or a place in it has no
    // coordinate that reads as one.
    static std::optional<QList<FoundPlace>> parseSearchAnswer(const QByteArray &json);

    static QString userAgent();

private:
    struct Pending
    {
        QGeoCoordinate coordinate;
        QPointer<QObject> context;
        bool hasContext = false;
        Answer answer;
        // A search when not empty, answered through searchAnswer.
        QString name;
        SearchAnswer searchAnswer;
    };
    using CacheKey = std::pair<qint64, qint64>;
    static CacheKey cacheKey(const QGeoCoordinate &coordinate);

    void sendNext();
    void handleReply(QNetworkReply *reply, const Pending &pending);
    static void deliver(const Pending &pending, std::optional<QList<Placemark>> placemarks);
    static void deliverSearch(const Pending &pending, std::optional<QList<FoundPlace>> places);
    QNetworkRequest requestFor(const Pending &pending) const;

    Parts m_parts;
    QNetworkAccessManager *m_network;
    QList<Pending> m_queue;
    QMap<CacheKey, QList<Placemark>> m_cache;
    bool m_inFlight = false;
    QElapsedTimer m_sinceLastRequest;
    QTimer *m_pacer;
};
