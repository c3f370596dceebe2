// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QString>

class QNetworkReply;

// Why a web service request gave no usable body.
struct UrlError
{
    enum Code {
        // The answer was not HTTP, or its status lay outside 200-299.
        badServerResponse,
        // The request never got a complete answer (refused, timed out, reset).
        transportError,
    };
    Code code = badServerResponse;
    int httpStatus = 0; // 0 when there was no HTTP answer
    QString transportReason; // Qt's description, for transportError only

    QString localizedDescription() const;
};

using HttpResult = Result<QByteArray, UrlError>;

// The rule every web request of the welcome screen follows: an HTTP answer
// with a status from 200 to 299 inclusive passes its body on; any other
// status, or no HTTP answer at all, is `badServerResponse`; a transfer
// that broke off is `transportError`. Reads the whole body of a finished
// reply.
HttpResult checkHTTPResponse(QNetworkReply &reply);

// The User-Agent every request of Ringloft's web services carries: the
// application, its version and its desktop id.
QString ringloftUserAgent();
