// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "DiagnosticsCapture.h"
#include "LoopbackHttpServer.h"
#include "NmeaPositionSources.h"
#include "TestMain.h"
#include "platform/StoredPreferences.h"
#include "welcome/CoreLocationDataService.h"
#include "welcome/ReverseGeocoder.h"
#include "welcome/WeatherLocation.h"

#include <QFile>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QSettings>
#include <QSignalSpy>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {

QByteArray fixture(const char *name)
{
    QFile file(QLatin1String(RINGLOFT_WELCOME_FIXTURES "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture");
    return file.readAll();
}

// The place geocoders of these tests: search and reverse answered by a
// loopback server standing in for Nominatim, which records the requests.
struct Geocoding
{
    Geocoding()
    {
        server.setHandler([this](const LoopbackHttpServer::Request &request) {
            if (request.target.startsWith("/search?"))
                return LoopbackHttpServer::Response { 200, searchAnswer };
            if (request.target.startsWith("/reverse?"))
                return LoopbackHttpServer::Response { 200, fixture("nominatim-madrid.json") };
            return LoopbackHttpServer::Response { 404, {} };
        });
    }

    // A service as the application makes one: a fresh geocoder (nothing in
    // memory) over the cache file, and a position source it counts.
    std::unique_ptr<CoreLocationDataService> service()
    {
        auto geocoder = std::make_shared<NominatimGeocoder>(
            NominatimGeocoder::Parts { &network, server.baseUrl(), 0ms });
        return std::make_unique<CoreLocationDataService>(CoreLocationDataService::Parts {
            sources, geocoder, nullptr, std::make_shared<FilePlaceCache>(cachePath) });
    }

    qsizetype requestsTo(const QByteArray &path) const
    {
        qsizetype count = 0;
        for (const auto &request : server.requests())
            count += request.target.startsWith(QByteArray(path + '?')) ? 1 : 0;
        return count;
    }

    LoopbackHttpServer server;
    QNetworkAccessManager network;
    QByteArray searchAnswer = fixture("nominatim-search-madrid.json");
    std::shared_ptr<NmeaPositionSources> sources = [] {
        auto made = std::make_shared<NmeaPositionSources>();
        made->fixes = { QGeoCoordinate(51.5, -0.12) }; // the desktop says London
        return made;
    }();
    QString cachePath = RingloftTest::home() + u"/.cache/Ringloft/places.ini"_s;
};

// Collects every message Qt's logging gets, from every category.
QStringList *loggedMessages = nullptr;
void collectMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (loggedMessages)
        loggedMessages->append(message);
}

} // namespace

class TestWeatherLocation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        StoredPreferences().setWeatherLocation({});
        QFile::remove(FilePlaceCache::defaultPath());
    }

    void readsTheSetting_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<WeatherLocation::Kind>("kind");
        QTest::addColumn<QGeoCoordinate>("coordinate");
        QTest::addColumn<QString>("name");

        using K = WeatherLocation::Kind;
        const QGeoCoordinate none;
        QTest::newRow("empty") << QString() << K::unset << none << QString();
        QTest::newRow("spaces") << u"   "_s << K::unset << none << QString();
        QTest::newRow("name") << u" Madrid "_s << K::placeName << none << u"Madrid"_s;
        QTest::newRow("name with a comma")
            << u"Paris, Texas"_s << K::placeName << none << u"Paris, Texas"_s;
        QTest::newRow("name with digits")
            << u"28001 Madrid"_s << K::placeName << none << u"28001 Madrid"_s;
        QTest::newRow("coordinate") << u"40.4168,-3.7038"_s << K::coordinate
                                    << QGeoCoordinate(40.4168, -3.7038) << QString();
        QTest::newRow("coordinate with spaces and signs")
            << u" +40.4168 , -3.7038 "_s << K::coordinate << QGeoCoordinate(40.4168, -3.7038)
            << QString();
        QTest::newRow("whole degrees")
            << u"-90,180"_s << K::coordinate << QGeoCoordinate(-90, 180) << QString();
        QTest::newRow("latitude out of range") << u"91,0"_s << K::malformed << none << QString();
        QTest::newRow("longitude out of range")
            << u"0,180.5"_s << K::malformed << none << QString();
        QTest::newRow("one number") << u"40.4168"_s << K::malformed << none << QString();
        QTest::newRow("three numbers") << u"1,2,3"_s << K::malformed << none << QString();
        QTest::newRow("comma as decimal separator")
            << u"40,4168,-3,7038"_s << K::malformed << none << QString();
        QTest::newRow("a number missing") << u"40.4,"_s << K::malformed << none << QString();
        QTest::newRow("no letter") << u"#@!"_s << K::malformed << none << QString();
        QTest::newRow("control character") << u"Madrid\nx"_s << K::malformed << none << QString();
        QTest::newRow("too long") << QString(101, u'a') << K::malformed << none << QString();
        QTest::newRow("longest name")
            << QString(100, u'a') << K::placeName << none << QString(100, u'a');
    }
    void readsTheSetting()
    {
        QFETCH(QString, text);
        QFETCH(WeatherLocation::Kind, kind);
        QFETCH(QGeoCoordinate, coordinate);
        QFETCH(QString, name);
        const WeatherLocation location = WeatherLocation::parse(text);
        QCOMPARE(location.kind, kind);
        QCOMPARE(location.coordinate, coordinate);
        QCOMPARE(location.placeName, name);
        QCOMPARE(location.problem.isEmpty(), kind != WeatherLocation::Kind::malformed);
    }

    void readsTheSearchAnswer_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<std::optional<QList<FoundPlace>>>("places");
        using Places = std::optional<QList<FoundPlace>>;
        QTest::newRow("Madrid") << fixture("nominatim-search-madrid.json")
                                << Places({ { QGeoCoordinate(40.4167047, -3.7035825),
                                              { u"Madrid"_s, u"España"_s } } });
        QTest::newRow("nothing found") << "[]"_ba << Places(QList<FoundPlace>());
        QTest::newRow("no town: its own name")
            << R"([{"lat":"39.6","lon":"2.9","name":"Mallorca","address":{"country":"España"}}])"_ba
            << Places({ { QGeoCoordinate(39.6, 2.9), { u"Mallorca"_s, u"España"_s } } });
        QTest::newRow("an error object") << R"({"error":"x"})"_ba << Places();
        QTest::newRow("latitude as a number") << R"([{"lat":40.4,"lon":"-3.7"}])"_ba << Places();
        QTest::newRow("latitude out of range") << R"([{"lat":"97","lon":"-3.7"}])"_ba << Places();
        QTest::newRow("latitude not a number")
            << R"([{"lat":"north","lon":"-3.7"}])"_ba << Places();
        QTest::newRow("an element not an object") << "[3]"_ba << Places();
        QTest::newRow("not JSON") << "<html>"_ba << Places();
    }
    void readsTheSearchAnswer()
    {
        QFETCH(QByteArray, body);
        QFETCH(std::optional<QList<FoundPlace>>, places);
        QCOMPARE(NominatimGeocoder::parseSearchAnswer(body), places);
    }

    // A name is looked up once, by a search of the geocoder, and kept: the
    // next check, and the next run, ask nothing. The desktop is never
    // asked while the place is set.
    void aNameIsLookedUpOnceAcrossRuns()
    {
        Geocoding geocoding;
        StoredPreferences().setWeatherLocation(u"Madrid"_s);
        for (int run = 0; run < 2; ++run) {
            const auto service = geocoding.service();
            QSignalSpy coordinates(service.get(), &CoreLocationDataService::coordinatesChanged);
            QTRY_COMPARE(service->cityName(), u"Madrid"_s);
            QCOMPARE(service->countryName(), u"España"_s);
            QCOMPARE(service->coordinates(), QGeoCoordinate(40.4167047, -3.7035825));
            QVERIFY(service->weatherLocationHint().isEmpty());
            service->checkLocationServices(); // the hourly refresh
            QCOMPARE(coordinates.size(), run == 0 ? 2 : 1);
        }
        QCOMPARE(geocoding.requestsTo("/search"), 1);
        QCOMPARE(geocoding.requestsTo("/reverse"), 0);
        QCOMPARE(geocoding.sources->created, 0);

        const LoopbackHttpServer::Request &search = geocoding.server.requests().first();
        QCOMPARE(search.target, "/search?q=Madrid&format=jsonv2&limit=1&addressdetails=1"_ba);
        QCOMPARE(search.header("user-agent"),
                 "Ringloft/" RINGLOFT_VERSION " (" RINGLOFT_APP_ID "; Linux desktop)"_ba);

        // The same name in other letters is the same place; another name is
        // another place.
        StoredPreferences().setWeatherLocation(u"MADRID"_s);
        QTRY_COMPARE(geocoding.service()->cityName(), u"Madrid"_s);
        QCOMPARE(geocoding.requestsTo("/search"), 1);
        StoredPreferences().setWeatherLocation(u"Sevilla & Triana"_s);
        const auto service = geocoding.service();
        QTRY_COMPARE(geocoding.requestsTo("/search"), 2);
        QCOMPARE(geocoding.server.requests().last().target,
                 "/search?q=Sevilla%20%26%20Triana&format=jsonv2&limit=1&addressdetails=1"_ba);
    }

    // The place the user chose says where they are: no log line or
    // diagnostic line names it, whatever the search answers.
    void neverLogsThePlaceName()
    {
        const QString name = u"Villanueva de la Zzyzx"_s;
        QStringList messages;
        loggedMessages = &messages;
        const auto previousHandler = qInstallMessageHandler(collectMessage);
        QLoggingCategory::setFilterRules(u"*.debug=true"_s);
        DiagnosticsCapture capture;
        for (const QByteArray &answer : { "[]"_ba, "{}"_ba, "<html>"_ba, QByteArray() }) {
            Geocoding geocoding;
            geocoding.searchAnswer = answer;
            if (answer.isEmpty())
                geocoding.server.setHandler([](const LoopbackHttpServer::Request &) {
                    return LoopbackHttpServer::Response { 500, {} };
                });
            StoredPreferences().setWeatherLocation(name);
            const auto service = geocoding.service();
            QTRY_VERIFY(!service->weatherLocationHint().isEmpty());
            StoredPreferences().setWeatherLocation({});
        }
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(previousHandler);
        loggedMessages = nullptr;
        QVERIFY(!messages.isEmpty()); // the debug output was really on
        for (const QString &message : std::as_const(messages))
            QVERIFY2(!message.contains(u"Zzyzx"_s), qPrintable(message));
        for (const QString &line : capture.lines())
            QVERIFY2(!line.contains(u"Zzyzx"_s), qPrintable(line));
    }

    void aCoordinateIsUsedAsItIs()
    {
        Geocoding geocoding;
        StoredPreferences().setWeatherLocation(u"40.4168,-3.7038"_s);
        const auto service = geocoding.service();
        QCOMPARE(service->coordinates(), QGeoCoordinate(40.4168, -3.7038));
        QTRY_COMPARE(service->cityName(), u"Madrid"_s); // named by reverse geocoding
        QCOMPARE(geocoding.requestsTo("/search"), 0);
        QCOMPARE(geocoding.sources->created, 0);
    }

    // Changing the setting is a new check at once; clearing it goes back to
    // the desktop.
    void followsTheSetting()
    {
        Geocoding geocoding;
        const auto service = geocoding.service();
        QTRY_VERIFY(service->coordinates().isValid());
        QCOMPARE(geocoding.sources->created, 1);
        QVERIFY(std::abs(service->coordinates().latitude() - 51.5) < 1e-3);

        StoredPreferences().setWeatherLocation(u"10.5,20.25"_s);
        QCOMPARE(service->coordinates(), QGeoCoordinate(10.5, 20.25));

        StoredPreferences().setWeatherLocation({});
        QTRY_VERIFY(std::abs(service->coordinates().latitude() - 51.5) < 1e-3);
        QCOMPARE(geocoding.sources->created, 2);
    }

    // When nothing gives a coordinate, the hint says how to set or mend
    // the place.
    void hintsWhenNoPlaceIsHad_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QByteArray>("searchAnswer");
        QTest::addColumn<QString>("hint");
        QTest::newRow("not set, no location service")
            << QString() << QByteArray() << u"No location service answered."_s;
        QTest::newRow("malformed") << u"91,0"_s << QByteArray()
                                   << u"The weather location in Preferences, General, cannot be "
                                      "used. The latitude must lie between -90 and 90 degrees."_s;
        QTest::newRow("not found")
            << u"Nowhere"_s << "[]"_ba << u"No place called \u201cNowhere\u201d was found."_s;
        QTest::newRow("search failed")
            << u"Madrid"_s << "{}"_ba << u"The place \u201cMadrid\u201d could not be looked up"_s;
    }
    void hintsWhenNoPlaceIsHad()
    {
        QFETCH(QString, setting);
        QFETCH(QByteArray, searchAnswer);
        QFETCH(QString, hint);

        class NoLocation final : public PositionSourceProvider
        {
        public:
            bool locationServicesEnabled() const override { return false; }
            QGeoPositionInfoSource *createSource(QObject *) override { return nullptr; }
        };
        Geocoding geocoding;
        geocoding.searchAnswer = searchAnswer;
        StoredPreferences().setWeatherLocation(setting);
        auto geocoder = std::make_shared<NominatimGeocoder>(
            NominatimGeocoder::Parts { &geocoding.network, geocoding.server.baseUrl(), 0ms });
        CoreLocationDataService service({ std::make_shared<NoLocation>(), geocoder, nullptr,
                                          std::make_shared<FilePlaceCache>(geocoding.cachePath) });
        QTRY_VERIFY(service.weatherLocationHint().startsWith(hint));
        QVERIFY(!service.coordinates().isValid());
        QVERIFY(service.cityName().isEmpty());

        // Once a place answers, the hint goes.
        StoredPreferences().setWeatherLocation(u"1,2"_s);
        QVERIFY(service.weatherLocationHint().isEmpty());
    }
};

RINGLOFT_TEST_MAIN(TestWeatherLocation)
#include "tst_weatherlocation.moc"
