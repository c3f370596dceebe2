// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "DiagnosticsCapture.h"
#include "LoopbackHttpServer.h"
#include "TestMain.h"
#include "welcome/RandomQuoteDataService.h"
#include "welcome/RandomQuoteSayings.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QStringDecoder>

#include <utility>

using namespace Qt::Literals::StringLiterals;

using Language = RandomQuoteSayings::Language;

Q_DECLARE_METATYPE(RandomQuoteSayings::Language)
Q_DECLARE_METATYPE(LoopbackHttpServer::Response)

namespace {

// A saying reduced to its words, so that two spellings of one saying that
// differ in case, accents or punctuation compare equal.
QString wordsOf(const QString &saying)
{
    QString words;
    const QString decomposed = saying.normalized(QString::NormalizationForm_D).toCaseFolded();
    for (const QChar c : decomposed) {
        if (c.isLetterOrNumber())
            words += c;
        else if (c.isSpace() && !words.endsWith(u' '))
            words += u' ';
    }
    return words.trimmed();
}

} // namespace

class TestRandomQuote : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parsesOneSayingALine_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("sayings");
        QTest::newRow("empty") << QByteArray() << QStringList();
        QTest::newRow("comments and blank lines")
            << "# Refranes\n\n  \nUno.\n# otro\nDos.\n"_ba << QStringList { u"Uno."_s, u"Dos."_s };
        QTest::newRow("CRLF, spaces and no last newline")
            << "\t Uno. \r\n\r\n Dos."_ba << QStringList { u"Uno."_s, u"Dos."_s };
        QTest::newRow("'#' inside a saying")
            << "Uno # dos.\n"_ba << QStringList { u"Uno # dos."_s };
        QTest::newRow("UTF-8") << u"¿Año?\n"_s.toUtf8() << QStringList { u"¿Año?"_s };
    }
    void parsesOneSayingALine()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, sayings);
        QCOMPARE(RandomQuoteSayings::parse(text), sayings);
    }

    // The lists compiled into the library: valid UTF-8, enough sayings, each
    // one written out cleanly, and none twice.
    void builtInListsAreSound_data()
    {
        QTest::addColumn<Language>("language");
        QTest::newRow("Spanish") << Language::spanish;
        QTest::newRow("English") << Language::english;
    }
    void builtInListsAreSound()
    {
        QFETCH(Language, language);
        QFile file(RandomQuoteSayings::resourcePath(language));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QByteArray bytes = file.readAll();
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString decoded = utf8(bytes);
        QVERIFY(!utf8.hasError());
        QVERIFY(!decoded.contains(u'\r'));

        const QStringList &sayings = RandomQuoteSayings::sayings(language);
        QCOMPARE(sayings, RandomQuoteSayings::parse(bytes));
        QVERIFY2(sayings.size() >= 150, qPrintable(QString::number(sayings.size())));
        static const QRegularExpression wellFormed(u"^[¿¡«]?\\p{Lu}[^\\s]*( [^\\s]+)*[.?!»]$"_s);
        QHash<QString, QString> seen;
        for (const QString &saying : sayings) {
            QVERIFY2(saying.size() <= 120, qPrintable(saying));
            QVERIFY2(wellFormed.match(saying).hasMatch(), qPrintable(saying));
            // Text decoded twice, or a character lost on the way.
            QVERIFY2(!saying.contains(u'\uFFFD') && !saying.contains(u'Ã'), qPrintable(saying));
            // In Spanish a question or an exclamation opens with its own mark
            // and closes after it.
            if (language == Language::spanish) {
                for (const auto &[opening, closing] :
                     { std::pair { u'¿', u'?' }, std::pair { u'¡', u'!' } }) {
                    QVERIFY2(saying.count(opening) == saying.count(closing), qPrintable(saying));
                    const qsizetype open = saying.indexOf(opening);
                    if (open >= 0)
                        QVERIFY2(saying.indexOf(closing, open) > open, qPrintable(saying));
                }
            }
            const QString words = wordsOf(saying);
            QVERIFY2(!seen.contains(words),
                     qPrintable(saying + u" repeats "_s + seen.value(words)));
            seen.insert(words, saying);
        }
    }

    // Without a service of the user's own, as the application makes it when
    // the settings name none: a saying of the user's language is there at
    // once, and no request goes out. Every request of the process is sent
    // through a loopback proxy, so one to any host would reach the server.
    void publishesABuiltInSayingWithoutAService_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<Language>("language");
        QTest::newRow("es-ES") << u"es-ES"_s << Language::spanish;
        QTest::newRow("en-US") << u"en-US"_s << Language::english;
        QTest::newRow("en") << u"en"_s << Language::english;
        QTest::newRow("en-ES") << u"en-ES"_s << Language::english;
        QTest::newRow("de-DE") << u"de-DE"_s << Language::spanish;
        QTest::newRow("empty") << QString() << Language::spanish;
    }
    void publishesABuiltInSayingWithoutAService()
    {
        QFETCH(QString, locale);
        QFETCH(Language, language);
        LoopbackHttpServer server;
        const QNetworkProxy before = QNetworkProxy::applicationProxy();
        const auto restore = qScopeGuard([&] { QNetworkProxy::setApplicationProxy(before); });
        QNetworkProxy::setApplicationProxy(
            QNetworkProxy(QNetworkProxy::HttpProxy, u"127.0.0.1"_s, server.baseUrl().port()));
        DiagnosticsCapture capture;

        RandomQuoteDataService service(locale);
        QSignalSpy changed(&service, &RandomQuoteDataService::randomQuoteChanged);
        const QString saying = service.randomQuote();
        QVERIFY2(RandomQuoteSayings::sayings(language).contains(saying), qPrintable(saying));

        QTest::qWait(200);
        QCOMPARE(server.requests().size(), 0);
        QCOMPARE(service.randomQuote(), saying);
        QCOMPARE(changed.size(), 0);
        QVERIFY(capture.lines().isEmpty());
    }

    // Each run draws its saying anew.
    void drawsTheSayingAtRandom()
    {
        QSet<QString> drawn;
        for (int run = 0; run < 30; ++run)
            drawn.insert(RandomQuoteDataService(u"en-US"_s).randomQuote());
        QVERIFY(drawn.size() > 1);
    }

    void choosesThePathByLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("path");
        const QString spanish = u"/randomquote/es_ES"_s;
        const QString english = u"/randomquote/en_US"_s;
        QTest::newRow("es-ES") << u"es-ES"_s << spanish;
        QTest::newRow("es") << u"es"_s << spanish;
        QTest::newRow("es-419") << u"es-419"_s << spanish;
        QTest::newRow("en") << u"en"_s << english;
        QTest::newRow("en-US") << u"en-US"_s << english;
        QTest::newRow("en-GB") << u"en-GB"_s << english;
        QTest::newRow("de-DE") << u"de-DE"_s << spanish;
        QTest::newRow("fr-FR") << u"fr-FR"_s << spanish;
        QTest::newRow("empty") << QString() << spanish;
        QTest::newRow("en-ES") << u"en-ES"_s << english; // "ES" is not "es"
    }
    void choosesThePathByLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QString, path);
        LoopbackHttpServer server;
        QNetworkAccessManager network;
        RandomQuoteDataService service(locale, { &network, server.baseUrl() });
        QCOMPARE(service.randomQuoteURL(), server.baseUrl().toString() + path);
        QTRY_COMPARE(server.requests().size(), 1);
        QCOMPARE(server.requests().first().target, path.toLatin1());
    }

    // As a window's start makes it: the service's first request waits until
    // asked for, and goes out once however often it is; the built-in
    // sayings do not wait.
    void firstRequestWaitsUntilAskedFor()
    {
        LoopbackHttpServer server;
        QNetworkAccessManager network;
        RandomQuoteDataService::Parts later { &network, server.baseUrl() };
        later.requestAtOnce = false;
        RandomQuoteDataService service(u"es-ES"_s, later);
        QTest::qWait(100);
        QCOMPARE(server.requests().size(), 0);
        service.startFirstRequest();
        service.startFirstRequest();
        QTRY_COMPARE(server.requests().size(), 1);
        QTest::qWait(100);
        QCOMPARE(server.requests().size(), 1);

        RandomQuoteDataService::Parts builtIn;
        builtIn.requestAtOnce = false;
        RandomQuoteDataService sayings(u"es-ES"_s, builtIn);
        const QString saying = sayings.randomQuote();
        QVERIFY(RandomQuoteSayings::sayings(Language::spanish).contains(saying));
        sayings.startFirstRequest();
        QCOMPARE(sayings.randomQuote(), saying);
    }

    void publishesTheTextExactly()
    {
        LoopbackHttpServer server([](const auto &) {
            return LoopbackHttpServer::Response {
                200,
                "{\"language\":\"es_ES\",\"text\":\"\\\"Caminante, no hay camino\\\"\","
                "\"author\":\"Machado\"}"
            };
        });
        QNetworkAccessManager network;
        DiagnosticsCapture capture;
        RandomQuoteDataService service(u"es-ES"_s, { &network, server.baseUrl() });
        QSignalSpy changed(&service, &RandomQuoteDataService::randomQuoteChanged);
        QVERIFY(changed.wait(3000));
        QCOMPARE(service.randomQuote(), u"\"Caminante, no hay camino\""_s);
        QCOMPARE(changed.size(), 1);
        QVERIFY(capture.lines().isEmpty());
    }

    void reportsEachFailureOnceWithoutRetry_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("line");
        QTest::newRow("404") << 404 << "{}"_ba << u"The server answered with HTTP status 404."_s;
        QTest::newRow("no language") << 200 << "{\"text\":\"hola\"}"_ba
                                     << u"The quote could not be read: \"language\" is missing"_s;
        QTest::newRow("not JSON") << 200 << "<html>"_ba << QString();
    }
    void reportsEachFailureOnceWithoutRetry()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, line);
        LoopbackHttpServer server([&](const auto &) {
            return LoopbackHttpServer::Response { status, body };
        });
        QNetworkAccessManager network;
        DiagnosticsCapture capture;
        RandomQuoteDataService service(u"en-US"_s, { &network, server.baseUrl() });
        QTRY_COMPARE(capture.lines().size(), 1);
        if (!line.isEmpty())
            QCOMPARE(capture.lines().first(), line);
        QTest::qWait(200);
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(capture.lines().size(), 1);
        QVERIFY(service.randomQuote().isEmpty());
    }

    // An answer beyond what a quote can need, or one that never ends, is the
    // usual failure line, and no quote.
    void holdsTheAnswerToItsLimits_data()
    {
        QTest::addColumn<LoopbackHttpServer::Response>("response");
        QTest::addColumn<QString>("line");
        const QString tooLarge = u"The server's answer was larger than expected."_s;
        const QString tooLate = u"The server's answer did not end in time."_s;
        QByteArray oversized = "{\"language\":\"es_ES\",\"text\":\"hola\"}";
        oversized.append(QByteArray(16 * 1024, ' '));
        QTest::newRow("endless body")
            << LoopbackHttpServer::Response { 200, {}, 0, false, true } << tooLarge;
        QTest::newRow("oversized body")
            << LoopbackHttpServer::Response { 200, oversized } << tooLarge;
        QTest::newRow("oversized error page")
            << LoopbackHttpServer::Response { 500, QByteArray(1 << 20, 'x') } << tooLarge;
        // A byte now and then keeps the transfer timeout from ever firing.
        QTest::newRow("endless trickle")
            << LoopbackHttpServer::Response { 200, " ", 0, false, true, 20 } << tooLate;
    }
    void holdsTheAnswerToItsLimits()
    {
        QFETCH(LoopbackHttpServer::Response, response);
        QFETCH(QString, line);
        LoopbackHttpServer server([&](const auto &) { return response; });
        QNetworkAccessManager network;
        DiagnosticsCapture capture;
        RandomQuoteDataService service(
            u"es-ES"_s,
            { &network, server.baseUrl(), std::chrono::seconds(30),
              HttpLimits { .maximumBodySize = 16 * 1024,
                           .deadline = std::chrono::milliseconds(500) } });
        QTRY_COMPARE_WITH_TIMEOUT(capture.lines().size(), 1, 10000);
        QCOMPARE(capture.lines().first(), line);
        QVERIFY(service.randomQuote().isEmpty());
    }

    // The limit leaves room for the quote: one just under it is published.
    void publishesAQuoteJustUnderTheLimit()
    {
        QByteArray body = "{\"language\":\"es_ES\",\"text\":\"hola\"}";
        body.append(QByteArray(16 * 1024 - body.size(), ' '));
        LoopbackHttpServer server([&](const auto &) {
            return LoopbackHttpServer::Response { 200, body };
        });
        QNetworkAccessManager network;
        DiagnosticsCapture capture;
        RandomQuoteDataService service(u"es-ES"_s, { &network, server.baseUrl() });
        QTRY_COMPARE(service.randomQuote(), u"hola"_s);
        QVERIFY(capture.lines().isEmpty());
    }

    void reportsARefusedConnection()
    {
        DiagnosticsCapture capture;
        RandomQuoteDataService service(u"es"_s, { nullptr, QUrl(u"http://127.0.0.1:1"_s) });
        QTRY_COMPARE(capture.lines().size(), 1);
        QVERIFY(!capture.lines().first().isEmpty());
        QVERIFY(service.randomQuote().isEmpty());
    }
};

RINGLOFT_TEST_MAIN(TestRandomQuote)
#include "tst_randomquote.moc"
