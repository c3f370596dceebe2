// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "DiagnosticsCapture.h"
#include "LoopbackHttpServer.h"
#include "TestMain.h"
#include "welcome/RandomQuoteDataService.h"

#include <QNetworkAccessManager>
#include <QSignalSpy>

using namespace Qt::Literals::StringLiterals;

class TestRandomQuote : public QObject
{
    Q_OBJECT

private Q_SLOTS:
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
