// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "HttpResponse.h"

#include <QNetworkReply>

using namespace Qt::Literals::StringLiterals;

QString UrlError::localizedDescription() const
{
    switch (code) {
    case badServerResponse:
        if (httpStatus == 0)
            return u"The server's answer was not an HTTP response."_s;
        return u"The server answered with HTTP status %1."_s.arg(httpStatus);
    case transportError:
        return transportReason;
    }
    return {};
}

HttpResult checkHTTPResponse(QNetworkReply &reply)
{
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
