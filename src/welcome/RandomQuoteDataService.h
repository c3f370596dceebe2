// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <chrono>

class QNetworkAccessManager;
class QNetworkReply;

// Fetches one random saying, in Spanish or English after the user's
// language, once per construction, and publishes its text. A failure writes
// one diagnostic line and is not retried.
class RandomQuoteDataService : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString randomQuote READ randomQuote NOTIFY randomQuoteChanged)
    Q_PROPERTY(QString languageLocale READ languageLocale CONSTANT)

public:
    static constexpr QLatin1StringView defaultBaseUrl { "https://quotes.ringloft.app" };

    struct Parts
    {
        // Not owned; a manager of the service's own when null.
        QNetworkAccessManager *network = nullptr;
        QUrl baseUrl { QString(defaultBaseUrl) };
        std::chrono::milliseconds transferTimeout = std::chrono::seconds(30);
    };

    // `languageLocale` is a language identifier such as "es-ES", "en-US" or
    // "en" (empty when the system lists none). Requests the quote at once.
    explicit RandomQuoteDataService(const QString &languageLocale, QObject *parent = nullptr);
    RandomQuoteDataService(const QString &languageLocale, Parts parts, QObject *parent = nullptr);
    ~RandomQuoteDataService() override;

    QString randomQuote() const { return m_randomQuote; }
    QString languageLocale() const { return m_languageLocale; }

    // The service's address for this service's language.
    QString randomQuoteURL() const;
    // The path for a language: Spanish first, English when asked for, and
    // Spanish again for every other language.
    static QString randomQuotePath(const QString &languageLocale);

    // Starts the request, giving up one still running.
    void fetchRandomQuote();

Q_SIGNALS:
    void randomQuoteChanged();

private:
    void handleReply(QNetworkReply *reply);

    Parts m_parts;
    QNetworkAccessManager *m_network;
    QString m_randomQuote;
    const QString m_languageLocale;
    QPointer<QNetworkReply> m_randomQuoteSubscription;
};
