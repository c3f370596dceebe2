// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "HttpResponse.h"
#include "ReverseGeocoder.h"
#include "WelcomeLog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

NominatimGeocoder::NominatimGeocoder(QObject *parent)
    : NominatimGeocoder(Parts(), parent)
{
}

NominatimGeocoder::NominatimGeocoder(Parts parts, QObject *parent)
    : QObject(parent)
    , m_parts(std::move(parts))
    , m_network(m_parts.network ? m_parts.network : new QNetworkAccessManager(this))
    , m_pacer(new QTimer(this))
{
    m_pacer->setSingleShot(true);
    // A coarse timer may fire up to 5 % early, which would break the
    // one-request-a-second rule.
    m_pacer->setTimerType(Qt::PreciseTimer);
    connect(m_pacer, &QTimer::timeout, this, &NominatimGeocoder::sendNext);
}

NominatimGeocoder::~NominatimGeocoder() = default;

QString NominatimGeocoder::userAgent()
{
    return ringloftUserAgent();
}

NominatimGeocoder::CacheKey NominatimGeocoder::cacheKey(const QGeoCoordinate &coordinate)
{
    return { qint64(std::llround(coordinate.latitude() * 1000)),
             qint64(std::llround(coordinate.longitude() * 1000)) };
}

void NominatimGeocoder::reverseGeocode(const QGeoCoordinate &coordinate, QObject *context,
                                       Answer answer)
{
    m_queue.append({ coordinate, context, context != nullptr, std::move(answer), {}, {} });
    // Even a cached answer arrives later, like a fetched one.
    QMetaObject::invokeMethod(this, &NominatimGeocoder::sendNext, Qt::QueuedConnection);
}

void NominatimGeocoder::searchPlace(const QString &name, QObject *context, SearchAnswer answer)
{
    Pending pending;
    pending.context = context;
    pending.hasContext = context != nullptr;
    pending.name = name;
    pending.searchAnswer = std::move(answer);
    m_queue.append(std::move(pending));
    QMetaObject::invokeMethod(this, &NominatimGeocoder::sendNext, Qt::QueuedConnection);
}

void NominatimGeocoder::deliverSearch(const Pending &pending,
                                      std::optional<QList<FoundPlace>> places)
{
    if (pending.hasContext && !pending.context)
        return;
    pending.searchAnswer(std::move(places));
}

void NominatimGeocoder::deliver(const Pending &pending, std::optional<QList<Placemark>> placemarks)
{
    if (pending.hasContext && !pending.context)
        return;
    pending.answer(std::move(placemarks));
}

void NominatimGeocoder::sendNext()
{
    // Answer from the cache whatever it holds, then send one request.
    for (qsizetype i = 0; i < m_queue.size();) {
        const auto cached = m_queue.at(i).name.isEmpty()
            ? m_cache.constFind(cacheKey(m_queue.at(i).coordinate))
            : m_cache.cend();
        if (cached == m_cache.cend()) {
            ++i;
            continue;
        }
        const Pending pending = m_queue.takeAt(i);
        deliver(pending, *cached);
    }
    if (m_queue.isEmpty() || m_inFlight || m_pacer->isActive())
        return;
    const auto interval = m_parts.minimumInterval.count();
    if (m_sinceLastRequest.isValid() && m_sinceLastRequest.elapsed() < interval) {
        m_pacer->start(int(interval - m_sinceLastRequest.elapsed()));
        return;
    }

    Pending pending = m_queue.takeFirst();
    const QNetworkRequest request = requestFor(pending);

    m_inFlight = true;
    m_sinceLastRequest.start();
    QNetworkReply *reply = getWithinLimits(*m_network, request, m_parts.limits);
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, pending = std::move(pending)] { handleReply(reply, pending); });
}

QNetworkRequest NominatimGeocoder::requestFor(const Pending &pending) const
{
    QUrl url = m_parts.baseUrl;
    QString path = url.path();
    if (!path.endsWith(u'/'))
        path += u'/';
    QUrlQuery query;
    if (pending.name.isEmpty()) {
        url.setPath(path + "reverse"_L1);
        query.addQueryItem(u"format"_s, u"jsonv2"_s);
        query.addQueryItem(u"lat"_s, QString::number(pending.coordinate.latitude(), 'f', 6));
        query.addQueryItem(u"lon"_s, QString::number(pending.coordinate.longitude(), 'f', 6));
        query.addQueryItem(u"zoom"_s, u"10"_s);
    } else {
        url.setPath(path + "search"_L1);
        // Percent-encoded whole, so that no character of the name can add
        // a parameter.
        query.addQueryItem(u"q"_s, QString::fromLatin1(QUrl::toPercentEncoding(pending.name)));
        query.addQueryItem(u"format"_s, u"jsonv2"_s);
        query.addQueryItem(u"limit"_s, u"1"_s);
    }
    query.addQueryItem(u"addressdetails"_s, u"1"_s);
    url.setQuery(query);

    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent());
    const QLocale locale = QLocale::system();
    if (locale.language() != QLocale::C)
        request.setRawHeader("Accept-Language", locale.uiLanguages().join(u',').toUtf8());
    request.setTransferTimeout(int(m_parts.transferTimeout.count()));
    return request;
}

void NominatimGeocoder::handleReply(QNetworkReply *reply, const Pending &pending)
{
    m_inFlight = false;
    const HttpResult result = checkHTTPResponse(*reply);
    if (!pending.name.isEmpty()) {
        std::optional<QList<FoundPlace>> places;
        // The name the user chose is not logged: only that the search failed.
        if (!result.isSuccess())
            qCDebug(lcWelcome) << "place search failed: code" << result.error().code << "status"
                               << result.error().httpStatus;
        else if (!(places = parseSearchAnswer(result.value())))
            qCDebug(lcWelcome) << "place search answer not understood";
        deliverSearch(pending, std::move(places));
        sendNext();
        return;
    }
    std::optional<QList<Placemark>> placemarks;
    if (!result.isSuccess()) {
        qCDebug(lcWelcome) << "reverse geocoding failed:" << result.error().localizedDescription();
    } else {
        placemarks = parseReverseAnswer(result.value());
        if (placemarks)
            m_cache.insert(cacheKey(pending.coordinate), *placemarks);
        else
            qCDebug(lcWelcome) << "reverse geocoding answer not understood";
    }
    deliver(pending, std::move(placemarks));
    sendNext();
}

namespace {

std::optional<QString> addressText(const QJsonObject &address, QLatin1StringView key)
{
    const QJsonValue value = address.value(key);
    if (!value.isString() || value.toString().isEmpty())
        return std::nullopt;
    return value.toString();
}

Placemark placemarkOf(const QJsonObject &address)
{
    Placemark placemark;
    for (const auto key : { "city"_L1, "town"_L1, "village"_L1, "hamlet"_L1, "municipality"_L1 }) {
        if ((placemark.locality = addressText(address, key)))
            break;
    }
    placemark.country = addressText(address, "country"_L1);
    return placemark;
}

// Nominatim writes coordinates as texts of decimal degrees.
std::optional<double> degreesOf(const QJsonValue &value, double limit)
{
    if (!value.isString())
        return std::nullopt;
    bool ok = false;
    const double degrees = QLocale::c().toDouble(value.toString(), &ok);
    if (!ok || !std::isfinite(degrees) || std::abs(degrees) > limit)
        return std::nullopt;
    return degrees;
}

} // namespace

std::optional<QList<FoundPlace>> NominatimGeocoder::parseSearchAnswer(const QByteArray &json)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QList<FoundPlace> places;
    const QJsonArray found = document.array();
    for (const QJsonValue entry : found) {
        if (!entry.isObject())
            return std::nullopt;
        const QJsonObject object = entry.toObject();
        const auto latitude = degreesOf(object.value("lat"_L1), 90);
        const auto longitude = degreesOf(object.value("lon"_L1), 180);
        if (!latitude || !longitude)
            return std::nullopt;
        FoundPlace place;
        place.coordinate = QGeoCoordinate(*latitude, *longitude);
        place.placemark = placemarkOf(object.value("address"_L1).toObject());
        // A place that is no town (a region, an island) goes by its own name.
        if (!place.placemark.locality)
            place.placemark.locality = addressText(object, "name"_L1);
        places.append(std::move(place));
    }
    return places;
}

std::optional<QList<Placemark>> NominatimGeocoder::parseReverseAnswer(const QByteArray &json)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();
    // "Unable to geocode": nothing is there (the open sea, say).
    if (root.contains("error"_L1))
        return QList<Placemark>();
    const QJsonValue address = root.value("address"_L1);
    if (!address.isObject())
        return QList<Placemark>();
    const Placemark placemark = placemarkOf(address.toObject());
    return QList<Placemark> { placemark };
}
