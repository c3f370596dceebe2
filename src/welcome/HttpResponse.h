// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QString>

#include <chrono>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

// Why a web service request gave no usable body.
struct UrlError
{
    enum Code {
        // The answer was not HTTP, or its status lay outside 200-299.
        badServerResponse,
        // The request never got a complete answer (refused, timed out, reset).
        transportError,
        // The body grew beyond what the document can need (HttpLimits).
        answerTooLarge,
        // The answer had not finished by the request's deadline (HttpLimits).
        deadlinePassed,
    };
    Code code = badServerResponse;
    int httpStatus = 0; // 0 when there was no HTTP answer
    QString transportReason; // Qt's description, for transportError only

    QString localizedDescription() const;
};

using HttpResult = Result<QByteArray, UrlError>;

// What one request may take: the largest body its document can need, and
// the time the whole request may last. The request's transfer timeout only
// bounds a silence; a server sending without end would never meet it.
struct HttpLimits
{
    qint64 maximumBodySize = 64 * 1024;
    std::chrono::milliseconds deadline = std::chrono::seconds(60);
};

// Sends a GET request held to `limits`: a body declared or grown beyond the
// size, or an answer still unfinished at the deadline, aborts the reply,
// and checkHTTPResponse then reports which limit it met.
QNetworkReply *getWithinLimits(QNetworkAccessManager &network, const QNetworkRequest &request,
                               const HttpLimits &limits);

// The rule every web request of the welcome screen follows: an HTTP answer
// with a status from 200 to 299 inclusive passes its body on; any other
// status, or no HTTP answer at all, is `badServerResponse`; a transfer
// that broke off is `transportError`; a reply that met a limit of
// getWithinLimits is `answerTooLarge` or `deadlinePassed`. Reads the whole
// body of a finished reply.
HttpResult checkHTTPResponse(QNetworkReply &reply);

// The User-Agent every request of Ringloft's web services carries: the
// application, its version and its desktop id.
QString ringloftUserAgent();
