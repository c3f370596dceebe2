// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "HttpResponse.h"
#include "RandomQuoteSayings.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <chrono>

class QNetworkAccessManager;
class QNetworkReply;

// Publishes one random saying, in Spanish or English after the user's
// language, once per construction. Without a quote service of the user's
// own it is one of the built-in sayings, published before the constructor
// returns, and nothing goes out on the network. With one, it is fetched from
// there; a failure writes one diagnostic line and is not retried.
class RandomQuoteDataService : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString randomQuote READ randomQuote NOTIFY randomQuoteChanged FINAL)
    Q_PROPERTY(QString languageLocale READ languageLocale CONSTANT FINAL)

public:
    struct Parts
    {
        // Not owned; a manager of the service's own when null.
        QNetworkAccessManager *network = nullptr;
        // The user's quote service; empty for the built-in sayings.
        QUrl baseUrl;
        std::chrono::milliseconds transferTimeout = std::chrono::seconds(30);
        // A quote is one sentence.
        HttpLimits limits { .maximumBodySize = 16 * 1024 };
        // False: with a quote service, the first request waits for
        // startFirstRequest(); a window's start need not make the network
        // manager and send it. The built-in sayings are picked at once.
        bool requestAtOnce = true;
    };

    // `languageLocale` is a language identifier such as "es-ES", "en-US" or
    // "en" (empty when the system lists none). Publishes a built-in saying or
    // requests the quote at once.
    explicit RandomQuoteDataService(const QString &languageLocale, QObject *parent = nullptr);
    RandomQuoteDataService(const QString &languageLocale, Parts parts, QObject *parent = nullptr);
    ~RandomQuoteDataService() override;

    QString randomQuote() const { return m_randomQuote; }
    QString languageLocale() const { return m_languageLocale; }

    // The service's address for this service's language; empty without a
    // service.
    QString randomQuoteURL() const;
    // The language of the quote: Spanish first, English when asked for, and
    // Spanish again for every other language.
    static RandomQuoteSayings::Language quoteLanguage(const QString &languageLocale);
    // The service's path for quoteLanguage().
    static QString randomQuotePath(const QString &languageLocale);

    // Without a service, publishes another built-in saying; with one, starts
    // the request, giving up one still running.
    void fetchRandomQuote();
    // Sends the first request if the parts had it wait, once.
    void startFirstRequest();

Q_SIGNALS:
    void randomQuoteChanged();

private:
    void handleReply(QNetworkReply *reply);

    Parts m_parts;
    // Made on the first request when the parts give none.
    QNetworkAccessManager *m_network;
    QString m_randomQuote;
    const QString m_languageLocale;
    QPointer<QNetworkReply> m_randomQuoteSubscription;
    bool m_firstRequestWaits = false;
};
