// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "DiagnosticsCapture.h"
#include "FakeSecretStore.h"
#include "LoopbackHttpServer.h"
#include "TestMain.h"
#include "platform/ServiceHosts.h"
#include "welcome/OpenMeteo.h"
#include "welcome/ReverseGeocoder.h"
#include "welcome/WeatherInfoDataService.h"

#include <QFile>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScopeGuard>
#include <QSignalSpy>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(LoopbackHttpServer::Response)

namespace {

const QString missingKeyLine = u"💥 Error !!! Weather API SECRET KEY cannot be found on system. "
                               "Unable to continue with Weather Data Service."_s;
const QString foundKeyLine = u"Weather API SECRET KEY found on system."_s;

QByteArray fixture(const char *name = "onecall-madrid.json")
{
    QFile file(QStringLiteral(RINGLOFT_WELCOME_FIXTURES "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture");
    return file.readAll();
}

// The fixture with another current temperature, to tell documents apart.
QByteArray documentWithTemp(double temp)
{
    QByteArray body = fixture();
    body.replace("\"temp\": 21.46", QByteArray("\"temp\": " + QByteArray::number(temp)));
    return body;
}

// Collects every message Qt's logging gets, from every category.
QStringList *loggedMessages = nullptr;
void collectMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (loggedMessages)
        loggedMessages->append(message);
}

} // namespace

class TestWeatherService : public QObject
{
    Q_OBJECT

    struct Setup
    {
        explicit Setup(std::optional<QString> storedSecret = std::nullopt,
                       std::chrono::milliseconds timeout = 5s,
                       HttpLimits limits = WeatherInfoDataService::Parts().limits)
        {
            store->secret = std::move(storedSecret);
            WeatherInfoDataService::Parts parts;
            parts.network = &network;
            parts.baseUrl = server.baseUrl();
            parts.openMeteoBaseUrl = server.baseUrl();
            parts.secretStore = store;
            parts.transferTimeout = timeout;
            parts.limits = limits;
            service = std::make_unique<WeatherInfoDataService>(std::move(parts));
            QTRY_VERIFY(service->isWeatherApiKeyLoaded());
        }
        LoopbackHttpServer server;
        QNetworkAccessManager network;
        std::shared_ptr<FakeSecretStore> store = std::make_shared<FakeSecretStore>();
        std::unique_ptr<WeatherInfoDataService> service;
    };

private Q_SLOTS:
    void init() { qunsetenv("WEATHER_API_KEY"); }

    void buildsTheRequestUrl_data()
    {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("Sydney") << -33.8688 << 151.2093
                                << "/data/3.0/onecall?lat=-33.8688&lon=151.2093"
                                   "&exclude=hourly,minutely&units=metric&lang=es_ES&appid=k3y"_ba;
        QTest::newRow("whole latitude") << 40.0 << -3.7038
                                        << "/data/3.0/onecall?lat=40.0&lon=-3.7038"
                                           "&exclude=hourly,minutely&units=metric&lang=es_ES"
                                           "&appid=k3y"_ba;
        QTest::newRow("tiny, never in exponent form")
            << 0.00001 << -0.0
            << "/data/3.0/onecall?lat=0.00001&lon=-0.0"
               "&exclude=hourly,minutely&units=metric&lang=es_ES&appid=k3y"_ba;
    }
    void buildsTheRequestUrl()
    {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(QByteArray, target);
        qputenv("WEATHER_API_KEY", "k3y");
        Setup setup;
        setup.service->fetchWeatherInfo(latitude, longitude);
        QTRY_COMPARE(setup.server.requests().size(), 1);
        QCOMPARE(setup.server.requests().first().target, target);
    }

    // A service whose test injects no address reaches no host of the
    // network: the test set-up sends every default to a closed port.
    void everyDefaultHostIsAClosedLoopbackPort()
    {
        const QUrl closed(u"http://127.0.0.1:1"_s);
        QCOMPARE(WeatherInfoDataService::Parts().baseUrl, closed);
        QCOMPARE(WeatherInfoDataService::Parts().openMeteoBaseUrl, closed);
        QCOMPARE(NominatimGeocoder::Parts().baseUrl, closed);

        ServiceHosts::redirectAll(QUrl());
        const auto restore = qScopeGuard([&closed] { ServiceHosts::redirectAll(closed); });
        using S = ServiceHosts::Service;
        QCOMPARE(ServiceHosts::defaultBaseUrl(S::openWeatherMap),
                 QUrl(u"https://api.openweathermap.org"_s));
        QCOMPARE(ServiceHosts::defaultBaseUrl(S::openMeteo), QUrl(u"https://api.open-meteo.com"_s));
        QCOMPARE(ServiceHosts::defaultBaseUrl(S::nominatim),
                 QUrl(u"https://nominatim.openstreetmap.org"_s));
    }

    void coordinatesReadBackExactly()
    {
        for (const double value : { 40.4168, -3.7038, 0.1 + 0.2, 89.99999999999999, -180.0 })
            QCOMPARE(WeatherInfoDataService::coordinateText(value).toDouble(), value);
    }

    // The key, where it is found, chooses the provider: One Call with it,
    // Open-Meteo without. Either request names Ringloft and its version.
    void findsTheKeyAndChoosesTheProvider_data()
    {
        QTest::addColumn<std::optional<QByteArray>>("environment");
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QByteArray>("appid"); // empty: no appid at all
        QTest::addColumn<bool>("storeAsked");
        QTest::addColumn<WeatherInfoDataService::Provider>("provider");

        using Env = std::optional<QByteArray>;
        using Stored = std::optional<QString>;
        using P = WeatherInfoDataService::Provider;
        QTest::newRow("nowhere") << Env() << Stored() << missingKeyLine << QByteArray() << true
                                 << P::openMeteo;
        QTest::newRow("environment empty, store empty")
            << Env(""_ba) << Stored(QString()) << missingKeyLine << QByteArray() << true
            << P::openMeteo;
        QTest::newRow("environment empty, key stored")
            << Env(""_ba) << Stored(u"st0red"_s) << foundKeyLine << "st0red"_ba << true
            << P::openWeatherMap;
        QTest::newRow("environment") << Env("fr0m-env"_ba) << Stored(u"st0red"_s) << foundKeyLine
                                     << "fr0m-env"_ba << false << P::openWeatherMap;
        QTest::newRow("key with query characters")
            << Env("a&lang=en#x"_ba) << Stored() << foundKeyLine << "a%26lang%3Den%23x"_ba << false
            << P::openWeatherMap;
    }
    void findsTheKeyAndChoosesTheProvider()
    {
        QFETCH(std::optional<QByteArray>, environment);
        QFETCH(std::optional<QString>, stored);
        QFETCH(QString, line);
        QFETCH(QByteArray, appid);
        QFETCH(bool, storeAsked);
        QFETCH(WeatherInfoDataService::Provider, provider);
        if (environment)
            qputenv("WEATHER_API_KEY", *environment);

        DiagnosticsCapture capture;
        Setup setup(stored);
        QCOMPARE(capture.lines(), QStringList { line });
        QCOMPARE(setup.store->readsAsked,
                 storeAsked ? QStringList { u"Ringloft/WEATHER_API_KEY"_s } : QStringList());
        QCOMPARE(setup.service->provider(), provider);

        setup.service->fetchWeatherInfo(1, 2);
        QTRY_COMPARE(setup.server.requests().size(), 1);
        const LoopbackHttpServer::Request &request = setup.server.requests().first();
        if (provider == WeatherInfoDataService::Provider::openMeteo) {
            QVERIFY(request.target.startsWith("/v1/forecast?latitude=1.0&longitude=2.0&"));
            QVERIFY(!request.target.contains("appid"));
        } else {
            QVERIFY(request.target.startsWith("/data/3.0/onecall?lat=1.0&lon=2.0&"));
            QCOMPARE(request.target.mid(request.target.indexOf("&appid=") + 7), appid);
        }
        QCOMPARE(request.header("user-agent"),
                 "Ringloft/" RINGLOFT_VERSION " (" RINGLOFT_APP_ID "; Linux desktop)"_ba);
    }

    // Without a key: Open-Meteo's answer is published as the document; a
    // refused answer is dropped with its developer line, and the previous
    // weather stays.
    void publishesOpenMeteoAndKeepsItOnFailure_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("logged");
        QTest::newRow("500") << 500 << fixture("openmeteo-rain.json")
                             << u"weather request failed"_s;
        QTest::newRow("daily series missing")
            << 200
            << R"({"latitude":1,"longitude":2,"utc_offset_seconds":0,"timezone":"GMT",)"
               R"("current":{"time":1,"temperature_2m":3,"weather_code":0}})"_ba
            << u"weather document refused"_s;
        QTest::newRow("wrong types")
            << 200 << fixture("openmeteo-rain.json").replace("\"time\":", "\"time\":\"x\",\"t\":")
            << u"weather document refused"_s;
        QTest::newRow("a One Call document") << 200 << fixture() << u"weather document refused"_s;
    }
    void publishesOpenMeteoAndKeepsItOnFailure()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, logged);
        Setup setup;
        QCOMPARE(setup.service->provider(), WeatherInfoDataService::Provider::openMeteo);
        setup.server.setHandler([](const auto &) {
            return LoopbackHttpServer::Response { 200, fixture("openmeteo-clear-day.json") };
        });
        setup.service->fetchWeatherInfo(37.375, -5.9375);
        QTRY_VERIFY(setup.service->weatherInfo());
        const WeatherInfo first = *setup.service->weatherInfo();
        QCOMPARE(first, OpenMeteo::decode(fixture("openmeteo-clear-day.json")).value());

        QStringList messages;
        loggedMessages = &messages;
        const auto previousHandler = qInstallMessageHandler(collectMessage);
        QLoggingCategory::setFilterRules(u"ringloft.*.debug=true"_s);
        setup.server.setHandler([status, body](const auto &) {
            return LoopbackHttpServer::Response { status, body };
        });
        QSignalSpy published(setup.service.get(), &WeatherInfoDataService::weatherInfoChanged);
        setup.service->fetchWeatherInfo(37.375, -5.9375);
        const auto sawLine = [&messages, &logged] {
            return std::any_of(messages.cbegin(), messages.cend(),
                               [&logged](const QString &m) { return m.startsWith(logged); });
        };
        QTRY_VERIFY(sawLine());
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(previousHandler);
        loggedMessages = nullptr;
        QCOMPARE(setup.server.requests().size(), 2);
        QCOMPARE(published.size(), 0);
        QCOMPARE(*setup.service->weatherInfo(), first);
    }

    void requestsWaitForTheSecretStore()
    {
        LoopbackHttpServer server;
        QNetworkAccessManager network;
        auto store = std::make_shared<FakeSecretStore>();
        store->secret = u"late"_s;
        WeatherInfoDataService service({ &network, server.baseUrl(), store, 5s });
        service.fetchWeatherInfo(10, 20); // before the store has answered
        QTRY_COMPARE(server.requests().size(), 1);
        QVERIFY(server.requests().first().target.endsWith("&appid=late"));
    }

    // Made to look the key up when asked, the service leaves the store alone
    // until then; a request asked for meanwhile waits, and goes out with
    // the key.
    void keyIsLookedUpWhenAsked()
    {
        LoopbackHttpServer server;
        QNetworkAccessManager network;
        auto store = std::make_shared<FakeSecretStore>();
        store->secret = u"asked"_s;
        WeatherInfoDataService::Parts parts { &network, server.baseUrl(), store, 5s };
        parts.lookUpKeyAtOnce = false;
        DiagnosticsCapture capture;
        WeatherInfoDataService service(std::move(parts));
        service.fetchWeatherInfo(10, 20);
        QTest::qWait(100);
        QCOMPARE(store->readsAsked, QStringList());
        QCOMPARE(service.provider(), WeatherInfoDataService::Provider::undecided);
        QCOMPARE(server.requests().size(), 0);
        QCOMPARE(capture.lines(), QStringList());

        service.loadWeatherApiKey();
        QTRY_COMPARE(server.requests().size(), 1);
        QVERIFY(server.requests().first().target.endsWith("&appid=asked"));
        QCOMPARE(store->readsAsked, QStringList { u"Ringloft/WEATHER_API_KEY"_s });
        QCOMPARE(capture.lines(), QStringList { foundKeyLine });
    }

    void neverLogsTheKey()
    {
        const QByteArray key = "5ecret0123456789abcdef";
        qputenv("WEATHER_API_KEY", key);
        QStringList messages;
        loggedMessages = &messages;
        const auto previousHandler = qInstallMessageHandler(collectMessage);
        QLoggingCategory::setFilterRules(u"*.debug=true"_s);

        DiagnosticsCapture capture;
        {
            Setup setup(std::nullopt, 300ms);
            int answer = 0;
            setup.server.setHandler([&answer](const LoopbackHttpServer::Request &) {
                switch (answer++) {
                case 0:
                    return LoopbackHttpServer::Response { 200, fixture() };
                case 1:
                    return LoopbackHttpServer::Response { 401, "{\"cod\":401}" };
                case 2:
                    return LoopbackHttpServer::Response { 200, "{}" };
                default:
                    return LoopbackHttpServer::Response { 200, {}, 0, true };
                }
            });
            QSignalSpy published(setup.service.get(), &WeatherInfoDataService::weatherInfoChanged);
            for (int i = 0; i < 4; ++i) {
                setup.service->fetchWeatherInfo(40.4168, -3.7038);
                QTRY_COMPARE(setup.server.requests().size(), i + 1);
                QTest::qWait(i == 3 ? 600 : 50); // the last one times out
            }
            QCOMPARE(published.size(), 1);
            QCOMPARE(setup.server.requests().first().target.right(key.size()), key);
        }
        {
            // A refused connection: Qt's own error text would name the URL.
            WeatherInfoDataService::Parts parts;
            parts.baseUrl = QUrl(u"http://127.0.0.1:1"_s);
            WeatherInfoDataService refused(std::move(parts));
            refused.fetchWeatherInfo(1, 1);
            QTest::qWait(300);
        }

        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(previousHandler);
        loggedMessages = nullptr;
        QVERIFY(!messages.isEmpty()); // the debug output was really on
        for (const QString &message : std::as_const(messages))
            QVERIFY2(!message.contains(QLatin1String(key)), qPrintable(message.left(40)));
        QVERIFY(!capture.lines().isEmpty());
        for (const QString &line : capture.lines())
            QVERIFY(!line.contains(QLatin1String(key)));
    }

    void appliesTheStatusRule_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("200") << 200 << true;
        QTest::newRow("299") << 299 << true;
        QTest::newRow("199") << 199 << false;
        QTest::newRow("300") << 300 << false;
        QTest::newRow("304") << 304 << false;
        QTest::newRow("401") << 401 << false;
        QTest::newRow("500") << 500 << false;
    }
    void appliesTheStatusRule()
    {
        QFETCH(int, status);
        QFETCH(bool, accepted);
        qputenv("WEATHER_API_KEY", "k");
        Setup setup(std::nullopt, 1s);
        setup.server.setHandler([](const auto &) {
            return LoopbackHttpServer::Response { 200, documentWithTemp(1) };
        });
        setup.service->fetchWeatherInfo(1, 1);
        QTRY_VERIFY(setup.service->weatherInfo());

        setup.server.setHandler([status](const auto &) {
            return LoopbackHttpServer::Response { status, documentWithTemp(2) };
        });
        QSignalSpy published(setup.service.get(), &WeatherInfoDataService::weatherInfoChanged);
        setup.service->fetchWeatherInfo(1, 1);
        if (accepted) {
            QTRY_COMPARE(published.size(), 1);
            QCOMPARE(setup.service->weatherInfo()->current.temp, 2.0);
        } else {
            QTest::qWait(1300); // past the transfer timeout, for answers Qt keeps waiting on
            QCOMPARE(published.size(), 0);
            QCOMPARE(setup.service->weatherInfo()->current.temp, 1.0);
        }
    }

    void keepsTheDocumentWhenTheNextOneIsRefused()
    {
        qputenv("WEATHER_API_KEY", "k");
        Setup setup;
        setup.server.setHandler([](const auto &) {
            return LoopbackHttpServer::Response { 200, fixture() };
        });
        setup.service->fetchWeatherInfo(1, 1);
        QTRY_VERIFY(setup.service->weatherInfo());
        const WeatherInfo first = *setup.service->weatherInfo();

        QByteArray withoutGust = fixture();
        withoutGust.replace("\"wind_gust\": 7.4,", "");
        setup.server.setHandler([&](const auto &) {
            return LoopbackHttpServer::Response { 200, withoutGust };
        });
        setup.service->fetchWeatherInfo(1, 1);
        QTRY_COMPARE(setup.server.requests().size(), 2);
        QTest::qWait(100);
        QCOMPARE(*setup.service->weatherInfo(), first);
    }

    // A forecast fits the limit; an answer beyond it, or one that never
    // ends, is given up and the forecast shown stays.
    void keepsTheDocumentWhenTheNextOneOverflowsItsLimits_data()
    {
        QTest::addColumn<LoopbackHttpServer::Response>("response");
        QTest::newRow("endless body") << LoopbackHttpServer::Response { 200, {}, 0, false, true };
        QByteArray oversized = fixture();
        oversized.append(QByteArray(512 * 1024, ' '));
        QTest::newRow("oversized body") << LoopbackHttpServer::Response { 200, oversized };
        QTest::newRow("endless trickle")
            << LoopbackHttpServer::Response { 200, " ", 0, false, true, 20 };
    }
    void keepsTheDocumentWhenTheNextOneOverflowsItsLimits()
    {
        QFETCH(LoopbackHttpServer::Response, response);
        qputenv("WEATHER_API_KEY", "k");
        Setup setup(std::nullopt, 30s,
                    HttpLimits { WeatherInfoDataService::Parts().limits.maximumBodySize, 500ms });
        setup.server.setHandler([](const auto &) {
            return LoopbackHttpServer::Response { 200, documentWithTemp(1) };
        });
        setup.service->fetchWeatherInfo(1, 1);
        QTRY_VERIFY(setup.service->weatherInfo());

        setup.server.setHandler([&](const auto &) { return response; });
        QSignalSpy published(setup.service.get(), &WeatherInfoDataService::weatherInfoChanged);
        QList<QNetworkReply::NetworkError> errors;
        connect(&setup.network, &QNetworkAccessManager::finished, this,
                [&errors](QNetworkReply *reply) { errors.append(reply->error()); });
        setup.service->fetchWeatherInfo(1, 1);
        QTRY_COMPARE_WITH_TIMEOUT(errors.size(), 1, 10000);
        QCOMPARE(errors.first(), QNetworkReply::OperationCanceledError);
        QCoreApplication::processEvents();
        QCOMPARE(published.size(), 0);
        QCOMPARE(setup.service->weatherInfo()->current.temp, 1.0);
    }

    void staysResponsiveWhileTheServerIsSilent()
    {
        qputenv("WEATHER_API_KEY", "k");
        Setup setup(std::nullopt, 800ms);
        setup.server.setHandler([](const auto &) {
            return LoopbackHttpServer::Response { 200, {}, 0, true };
        });
        setup.service->fetchWeatherInfo(1, 1);
        QTRY_COMPARE(setup.server.requests().size(), 1);
        // The event loop keeps turning while the request waits...
        int ticks = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
        timer.start(20);
        QTRY_VERIFY(ticks >= 5);
        QVERIFY(!setup.service->weatherInfo());
        // ...and the request is given up in the end, silently.
        QNetworkReply *reply = setup.network.findChild<QNetworkReply *>();
        QVERIFY(reply);
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QVERIFY(finished.wait(3000));
        QVERIFY(!setup.service->weatherInfo());
    }

    void publishesTheAnswerThatArrivesLast()
    {
        qputenv("WEATHER_API_KEY", "k");
        Setup setup;
        setup.server.setHandler([](const LoopbackHttpServer::Request &request) {
            // The first request is answered after the second.
            if (request.target.contains("lat=1.0"))
                return LoopbackHttpServer::Response { 200, documentWithTemp(1), 400 };
            return LoopbackHttpServer::Response { 200, documentWithTemp(2) };
        });
        QSignalSpy published(setup.service.get(), &WeatherInfoDataService::weatherInfoChanged);
        setup.service->fetchWeatherInfo(1, 1);
        setup.service->fetchWeatherInfo(2, 2);
        QTRY_COMPARE(published.size(), 2);
        QCOMPARE(setup.service->weatherInfo()->current.temp, 1.0);
    }
};

RINGLOFT_TEST_MAIN(TestWeatherService)
#include "tst_weatherservice.moc"
