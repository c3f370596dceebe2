// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "HttpResponse.h"
#include "ReverseGeocoder.h"
#include "WelcomeLog.h"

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
    return u"Ringloft/" RINGLOFT_VERSION " (" RINGLOFT_APP_ID "; Linux desktop)"_s;
}

NominatimGeocoder::CacheKey NominatimGeocoder::cacheKey(const QGeoCoordinate &coordinate)
{
    return { qint64(std::llround(coordinate.latitude() * 1000)),
             qint64(std::llround(coordinate.longitude() * 1000)) };
}

void NominatimGeocoder::reverseGeocode(const QGeoCoordinate &coordinate, QObject *context,
                                       Answer answer)
{
    m_queue.append({ coordinate, context, context != nullptr, std::move(answer) });
    // Even a cached answer arrives later, like a fetched one.
    QMetaObject::invokeMethod(this, &NominatimGeocoder::sendNext, Qt::QueuedConnection);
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
        const auto cached = m_cache.constFind(cacheKey(m_queue.at(i).coordinate));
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
    QUrl url = m_parts.baseUrl;
    QString path = url.path();
    if (!path.endsWith(u'/'))
        path += u'/';
    url.setPath(path + "reverse"_L1);
    QUrlQuery query;
    query.addQueryItem(u"format"_s, u"jsonv2"_s);
    query.addQueryItem(u"lat"_s, QString::number(pending.coordinate.latitude(), 'f', 6));
    query.addQueryItem(u"lon"_s, QString::number(pending.coordinate.longitude(), 'f', 6));
    query.addQueryItem(u"zoom"_s, u"10"_s);
    query.addQueryItem(u"addressdetails"_s, u"1"_s);
    url.setQuery(query);

    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent());
    const QLocale locale = QLocale::system();
    if (locale.language() != QLocale::C)
        request.setRawHeader("Accept-Language", locale.uiLanguages().join(u',').toUtf8());
    request.setTransferTimeout(int(m_parts.transferTimeout.count()));

    m_inFlight = true;
    m_sinceLastRequest.start();
    QNetworkReply *reply = m_network->get(request);
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, pending = std::move(pending)] { handleReply(reply, pending); });
}

void NominatimGeocoder::handleReply(QNetworkReply *reply, const Pending &pending)
{
    m_inFlight = false;
    const HttpResult result = checkHTTPResponse(*reply);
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
    const QJsonObject parts = address.toObject();
    auto textOf = [&parts](QLatin1StringView key) -> std::optional<QString> {
        const QJsonValue value = parts.value(key);
        if (!value.isString() || value.toString().isEmpty())
            return std::nullopt;
        return value.toString();
    };
    Placemark placemark;
    for (const auto key : { "city"_L1, "town"_L1, "village"_L1, "hamlet"_L1, "municipality"_L1 }) {
        if ((placemark.locality = textOf(key)))
            break;
    }
    placemark.country = textOf("country"_L1);
    return QList<Placemark> { placemark };
}
