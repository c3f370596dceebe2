// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "HttpResponse.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// The limit an aborted reply met, kept on the reply for checkHTTPResponse.
constexpr const char *metLimitProperty = "ringloftMetLimit";

void giveUp(QNetworkReply *reply, UrlError::Code limit)
{
    if (reply->isFinished())
        return;
    reply->setProperty(metLimitProperty, int(limit));
    reply->abort();
}

} // namespace

QString UrlError::localizedDescription() const
{
    switch (code) {
    case badServerResponse:
        if (httpStatus == 0)
            return u"The server's answer was not an HTTP response."_s;
        return u"The server answered with HTTP status %1."_s.arg(httpStatus);
    case transportError:
        return transportReason;
    case answerTooLarge:
        return u"The server's answer was larger than expected."_s;
    case deadlinePassed:
        return u"The server's answer did not end in time."_s;
    }
    return {};
}

QNetworkReply *getWithinLimits(QNetworkAccessManager &network, const QNetworkRequest &request,
                               const HttpLimits &limits)
{
    QNetworkReply *reply = network.get(request);
    const qint64 maximum = limits.maximumBodySize;
    // A declared length over the limit ends the request before its body
    // comes; an undeclared or untrue one, as the body grows.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, maximum] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > maximum)
            giveUp(reply, UrlError::answerTooLarge);
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, maximum] {
        if (reply->bytesAvailable() > maximum)
            giveUp(reply, UrlError::answerTooLarge);
    });
    auto *deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, reply,
                     [reply] { giveUp(reply, UrlError::deadlinePassed); });
    deadline->start(limits.deadline);
    return reply;
}

HttpResult checkHTTPResponse(QNetworkReply &reply)
{
    if (const QVariant limit = reply.property(metLimitProperty); limit.isValid())
        return UrlError { UrlError::Code(limit.toInt()), 0, {} };
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        if (reply.error() != QNetworkReply::NoError)
            return UrlError { UrlError::transportError, 0, reply.errorString() };
        return UrlError { UrlError::badServerResponse, 0, {} };
    }
    const int code = status.toInt();
    if (code < 200 || code > 299)
        return UrlError { UrlError::badServerResponse, code, {} };
    // A good status whose body then broke off is no answer either.
    if (reply.error() != QNetworkReply::NoError)
        return UrlError { UrlError::transportError, code, reply.errorString() };
    return reply.readAll();
}

QString ringloftUserAgent()
{
    return u"Ringloft/" RINGLOFT_VERSION " (" RINGLOFT_APP_ID "; Linux desktop)"_s;
}
