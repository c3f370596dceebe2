// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "RandomQuoteDataService.h"

#include "HttpResponse.h"
#include "RandomQuote.h"
#include "WelcomeLog.h"
#include "platform/Diagnostics.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <utility>

using namespace Qt::Literals::StringLiterals;

RandomQuoteDataService::RandomQuoteDataService(const QString &languageLocale, QObject *parent)
    : RandomQuoteDataService(languageLocale, Parts(), parent)
{
}

RandomQuoteDataService::RandomQuoteDataService(const QString &languageLocale, Parts parts,
                                               QObject *parent)
    : QObject(parent)
    , m_parts(std::move(parts))
    , m_network(m_parts.network)
    , m_languageLocale(languageLocale)
{
    if (m_parts.requestAtOnce || m_parts.baseUrl.isEmpty())
        fetchRandomQuote();
    else
        m_firstRequestWaits = true;
}

void RandomQuoteDataService::startFirstRequest()
{
    if (std::exchange(m_firstRequestWaits, false))
        fetchRandomQuote();
}

RandomQuoteDataService::~RandomQuoteDataService()
{
    if (m_randomQuoteSubscription) {
        m_randomQuoteSubscription->disconnect(this);
        m_randomQuoteSubscription->abort();
    }
}

RandomQuoteSayings::Language RandomQuoteDataService::quoteLanguage(const QString &languageLocale)
{
    using enum RandomQuoteSayings::Language;
    if (languageLocale == "es-ES"_L1 || languageLocale.contains("es"_L1, Qt::CaseSensitive))
        return spanish;
    if (languageLocale == "en"_L1 || languageLocale.contains("en"_L1, Qt::CaseSensitive))
        return english;
    return spanish;
}

QString RandomQuoteDataService::randomQuotePath(const QString &languageLocale)
{
    return quoteLanguage(languageLocale) == RandomQuoteSayings::Language::english
        ? u"/randomquote/en_US"_s
        : u"/randomquote/es_ES"_s;
}

QString RandomQuoteDataService::randomQuoteURL() const
{
    if (m_parts.baseUrl.isEmpty())
        return {};
    return m_parts.baseUrl.toString(QUrl::StripTrailingSlash) + randomQuotePath(m_languageLocale);
}

void RandomQuoteDataService::fetchRandomQuote()
{
    if (m_parts.baseUrl.isEmpty()) {
        const QString saying = RandomQuoteSayings::pick(quoteLanguage(m_languageLocale));
        if (std::exchange(m_randomQuote, saying) != saying)
            Q_EMIT randomQuoteChanged();
        return;
    }
    const QUrl url(randomQuoteURL(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return;
    if (m_randomQuoteSubscription) {
        m_randomQuoteSubscription->disconnect(this);
        m_randomQuoteSubscription->abort();
    }
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    QNetworkRequest request(url);
    request.setTransferTimeout(int(m_parts.transferTimeout.count()));
    QNetworkReply *reply = getWithinLimits(*m_network, request, m_parts.limits);
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { handleReply(reply); });
    m_randomQuoteSubscription = reply;
}

void RandomQuoteDataService::handleReply(QNetworkReply *reply)
{
    // The status is checked before the body is decoded, and both on the
    // main thread, where the network manager delivers its replies.
    m_randomQuoteSubscription = nullptr;
    const HttpResult result = checkHTTPResponse(*reply);
    if (!result.isSuccess()) {
        Diagnostics::print(result.error().localizedDescription());
        return;
    }
    const auto quote = RandomQuote::decode(result.value());
    if (!quote.isSuccess()) {
        Diagnostics::print(u"The quote could not be read: "_s + quote.error());
        return;
    }
    qCDebug(lcWelcome) << "quote received in" << quote.value().language;
    m_randomQuote = quote.value().text;
    Q_EMIT randomQuoteChanged();
}
