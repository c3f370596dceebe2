// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "DiagnosticsCapture.h"
#include "LoopbackHttpServer.h"
#include "NmeaPositionSources.h"
#include "PrivateSessionBus.h"
#include "TestMain.h"
#include "welcome/CoreLocationDataService.h"
#include "welcome/LocationPermission.h"
#include "welcome/PositionSourceProvider.h"
#include "welcome/ReverseGeocoder.h"
#include "welcome/WeatherInfoDataService.h"
#include "welcome/WeatherInfoViewModel.h"

#include <QBuffer>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QNmeaPositionInfoSource>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(LoopbackHttpServer::Response)

namespace {

const QString deniedText = u"Show an alert !!! Location Services are not activated, and must be "
                           "turn-on on the Settings app."_s;
const QString servicesOffText = u"Show an alert letting the user know Location Services are not "
                                "activated, and must be turn-on on the Settings app."_s;

QByteArray fixture(const char *name)
{
    QFile file(QLatin1String(RINGLOFT_WELCOME_FIXTURES "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture");
    return file.readAll();
}

// GeoClue refusing the application.
class DeniedSource final : public QGeoPositionInfoSource
{
public:
    using QGeoPositionInfoSource::QGeoPositionInfoSource;
    QGeoPositionInfo lastKnownPosition(bool) const override { return {}; }
    PositioningMethods supportedPositioningMethods() const override
    {
        return AllPositioningMethods;
    }
    int minimumUpdateInterval() const override { return 1000; }
    Error error() const override { return AccessError; }
    void startUpdates() override { }
    void stopUpdates() override { }
    void requestUpdate(int) override
    {
        QMetaObject::invokeMethod(
            this, [this] { Q_EMIT errorOccurred(AccessError); }, Qt::QueuedConnection);
    }
};

class DeniedSources final : public PositionSourceProvider
{
public:
    bool locationServicesEnabled() const override { return true; }
    QGeoPositionInfoSource *createSource(QObject *parent) override
    {
        return new DeniedSource(parent);
    }
};

// Refuses every source until the user allows Ringloft, then gives a fix.
class SourcesAllowedLater final : public PositionSourceProvider
{
public:
    bool allowed = false;
    int created = 0;

    bool locationServicesEnabled() const override { return true; }
    QGeoPositionInfoSource *createSource(QObject *parent) override
    {
        ++created;
        if (!allowed)
            return new DeniedSource(parent);
        m_fixes.fixes = { QGeoCoordinate(40.4168, -3.7038) };
        return m_fixes.createSource(parent);
    }

private:
    NmeaPositionSources m_fixes;
};

using Permissions = QMap<QString, QStringList>;

// The permission store's Changed signal, sent from `bus`.
void sendStoreChange(QDBusConnection bus, const QString &table, bool deleted,
                     const Permissions &permissions)
{
    QDBusMessage signal = QDBusMessage::createSignal(
        QString::fromLatin1(PermissionStoreLocationChanges::objectPath),
        QString::fromLatin1(PermissionStoreLocationChanges::interfaceName), u"Changed"_s);
    signal << table << u"location"_s << deleted << QVariant::fromValue(QDBusVariant(0u))
           << QVariant::fromValue(permissions);
    QVERIFY(bus.send(signal));
}

} // namespace

class TestLocation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aFixLeadsToWeatherCityAndCountry()
    {
        LoopbackHttpServer server([](const LoopbackHttpServer::Request &request) {
            if (request.target.startsWith("/reverse?"))
                return LoopbackHttpServer::Response { 200, fixture("nominatim-madrid.json") };
            if (request.target.startsWith("/data/3.0/onecall?"))
                return LoopbackHttpServer::Response { 200, fixture("onecall-madrid.json") };
            return LoopbackHttpServer::Response { 404, {}, 0, false };
        });
        QNetworkAccessManager network;
        qputenv("WEATHER_API_KEY", "k");
        WeatherInfoDataService weather({ &network, server.baseUrl(), nullptr, 5s });

        auto sources = std::make_shared<NmeaPositionSources>();
        sources->fixes = { QGeoCoordinate(40.4168, -3.7038) };
        auto geocoder = std::make_shared<NominatimGeocoder>(
            NominatimGeocoder::Parts { &network, server.baseUrl() });

        QStringList order;
        DiagnosticsCapture capture;
        CoreLocationDataService location({ sources, geocoder });
        auto coordinatesPublished = [&] {
            order.append(u"coordinates"_s);
            weather.fetchWeatherInfo(location.coordinates().latitude(),
                                     location.coordinates().longitude());
        };
        // A fix already read during construction is taken up at subscription,
        // as an observer mirroring the service does.
        if (location.coordinates().isValid())
            coordinatesPublished();
        connect(&location, &CoreLocationDataService::coordinatesChanged, this,
                coordinatesPublished);
        connect(&location, &CoreLocationDataService::countryNameChanged, this,
                [&] { order.append(u"country"_s); });
        connect(&location, &CoreLocationDataService::cityNameChanged, this,
                [&] { order.append(u"city"_s); });

        QTRY_COMPARE(location.cityName(), u"Madrid"_s);
        QCOMPARE(order, (QStringList { u"coordinates"_s, u"country"_s, u"city"_s }));
        QCOMPARE(location.countryName(), u"España"_s);
        QVERIFY(std::abs(location.coordinates().latitude() - 40.4168) < 1e-4);
        QVERIFY(std::abs(location.coordinates().longitude() + 3.7038) < 1e-4);
        QVERIFY(location.permissionError().isNull());

        QTRY_VERIFY(weather.weatherInfo());
        const auto model = WeatherInfoViewModel::from(*weather.weatherInfo(), QDateTime());
        QVERIFY(model);
        QCOMPARE(model->temp, u"21.5"_s);

        QList<QByteArray> targets;
        for (const auto &request : server.requests())
            targets.append(request.target.left(request.target.indexOf('?')));
        QCOMPARE(targets.count("/data/3.0/onecall"), 1);
        QCOMPARE(targets.count("/reverse"), 1);
        const auto reverse = server.requests().at(targets.indexOf("/reverse"));
        QVERIFY(reverse.target.contains("format=jsonv2"));
        QVERIFY(reverse.target.contains("zoom=10"));
        QVERIFY(reverse.target.contains("addressdetails=1"));
        QVERIFY(reverse.header("user-agent").startsWith("Ringloft/"));
        QVERIFY(!capture.lines().contains(u"Unexpected Core Location Status"_s));
    }

    void aDeniedSourcePublishesTheDeniedText()
    {
        DiagnosticsCapture capture;
        CoreLocationDataService location(
            { std::make_shared<DeniedSources>(), std::make_shared<NominatimGeocoder>() });
        QTRY_COMPARE(location.permissionError(), deniedText);
        QVERIFY(!location.coordinates().isValid());
        QVERIFY(capture.lines().contains(deniedText));
        QVERIFY(location.cityName().isEmpty());
    }

    // The user allows Ringloft after it was refused (GNOME's location agent
    // or the portal writes the grant to the permission store): the next
    // check runs by itself. A change that is not this application's grant,
    // or a signal from anyone but the store, runs none.
    void aLaterGrantIsFollowed_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("appId");
        QTest::addColumn<bool>("fromTheStore");
        QTest::addColumn<bool>("checked");
        const QString ours = QStringLiteral(RINGLOFT_APP_ID);
        QTest::newRow("our grant") << u"location"_s << ours << true << true;
        QTest::newRow("another application's grant")
            << u"location"_s << u"org.example.Maps"_s << true << false;
        QTest::newRow("another table") << u"notifications"_s << ours << true << false;
        QTest::newRow("not sent by the store") << u"location"_s << ours << false << false;
    }

    void aLaterGrantIsFollowed()
    {
        QFETCH(QString, table);
        QFETCH(QString, appId);
        QFETCH(bool, fromTheStore);
        QFETCH(bool, checked);

        QTemporaryDir home;
        PrivateSessionBus bus;
        QVERIFY(bus.start(home.filePath(u"bus"_s)));
        QDBusConnection watching = QDBusConnection::connectToBus(bus.address(), u"watching"_s);
        QDBusConnection store = QDBusConnection::connectToBus(bus.address(), u"store"_s);
        QDBusConnection stranger = QDBusConnection::connectToBus(bus.address(), u"stranger"_s);
        auto disconnect = qScopeGuard([] {
            for (const auto &name : { u"watching"_s, u"store"_s, u"stranger"_s })
                QDBusConnection::disconnectFromBus(name);
        });
        QVERIFY(store.registerService(
            QString::fromLatin1(PermissionStoreLocationChanges::serviceName)));
        qDBusRegisterMetaType<Permissions>();

        auto sources = std::make_shared<SourcesAllowedLater>();
        DiagnosticsCapture capture;
        CoreLocationDataService location({ sources,
                                           std::make_shared<NominatimGeocoder>(),
                                           {},
                                           {},
                                           std::make_shared<PermissionStoreLocationChanges>(
                                               QStringLiteral(RINGLOFT_APP_ID), watching) });
        QTRY_COMPARE(location.permissionError(), deniedText);
        QCOMPARE(sources->created, 1);

        sources->allowed = true;
        sendStoreChange(fromTheStore ? store : stranger, table, false,
                        { { appId, { u"EXACT"_s, u"0"_s } } });
        if (checked) {
            QTRY_VERIFY(location.coordinates().isValid());
            QVERIFY(std::abs(location.coordinates().latitude() - 40.4168) < 1e-4);
            QCOMPARE(sources->created, 2);
            // The same grant told again is no change.
            sendStoreChange(store, table, false, { { appId, { u"EXACT"_s, u"0"_s } } });
        }
        // A round trip through the bus delivers any signal still on its way.
        QDBusMessage ping
            = QDBusMessage::createMethodCall(u"org.freedesktop.DBus"_s, u"/org/freedesktop/DBus"_s,
                                             u"org.freedesktop.DBus"_s, u"GetId"_s);
        QCOMPARE(watching.call(ping).type(), QDBusMessage::ReplyMessage);
        QTest::qWait(50);
        QCOMPARE(sources->created, checked ? 2 : 1);
        QCOMPARE(location.coordinates().isValid(), checked);
    }

    void aGeocoderErrorKeepsTheEarlierPlace()
    {
        int answers = 0;
        LoopbackHttpServer server([&answers](const auto &) {
            if (answers++ == 0)
                return LoopbackHttpServer::Response { 200, fixture("nominatim-madrid.json") };
            return LoopbackHttpServer::Response { 500, "{}" };
        });
        QNetworkAccessManager network;
        auto sources = std::make_shared<NmeaPositionSources>();
        sources->fixes = { QGeoCoordinate(40.4168, -3.7038), QGeoCoordinate(41.3874, 2.1686) };
        CoreLocationDataService location(
            { sources,
              std::make_shared<NominatimGeocoder>(
                  NominatimGeocoder::Parts { &network, server.baseUrl(), 50ms }) });
        QTRY_COMPARE(location.cityName(), u"Madrid"_s);

        QSignalSpy coordinates(&location, &CoreLocationDataService::coordinatesChanged);
        location.checkLocationServices();
        QTRY_COMPARE(coordinates.size(), 1);
        QTRY_COMPARE(server.requests().size(), 2);
        QTest::qWait(100);
        QCOMPARE(location.cityName(), u"Madrid"_s);
        QCOMPARE(location.countryName(), u"España"_s);
        QVERIFY(std::abs(location.coordinates().latitude() - 41.3874) < 1e-4);
    }

    void theDesktopWithoutGeoClueHasNoLocationServices()
    {
        DesktopPositionSourceProvider desktop(QStringLiteral(RINGLOFT_APP_ID));
        if (desktop.locationServicesEnabled())
            QSKIP("this machine's system bus offers GeoClue");
        DiagnosticsCapture capture;
        CoreLocationDataService location;
        QCOMPARE(location.permissionError(), servicesOffText);
        QCOMPARE(capture.lines(), QStringList { servicesOffText });
        QVERIFY(!location.coordinates().isValid());
    }

    void readsNominatimAnswers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<std::optional<QList<Placemark>>>("placemarks");
        using Places = std::optional<QList<Placemark>>;
        QTest::newRow("city") << fixture("nominatim-madrid.json")
                              << Places({ Placemark { u"Madrid"_s, u"España"_s } });
        QTest::newRow("town")
            << "{\"address\":{\"town\":\"Tarifa\",\"village\":\"x\",\"country\":\"Spain\"}}"_ba
            << Places({ Placemark { u"Tarifa"_s, u"Spain"_s } });
        QTest::newRow("municipality")
            << "{\"address\":{\"municipality\":\"Ibi\",\"country\":\"Spain\"}}"_ba
            << Places({ Placemark { u"Ibi"_s, u"Spain"_s } });
        QTest::newRow("country only")
            << "{\"address\":{\"state\":\"Lapland\",\"country\":\"Suomi\"}}"_ba
            << Places({ Placemark { std::nullopt, u"Suomi"_s } });
        QTest::newRow("nothing there")
            << "{\"error\":\"Unable to geocode\"}"_ba << Places(QList<Placemark>());
        QTest::newRow("not JSON") << "<html>"_ba << Places();
    }
    void readsNominatimAnswers()
    {
        QFETCH(QByteArray, body);
        QFETCH(std::optional<QList<Placemark>>, placemarks);
        QCOMPARE(NominatimGeocoder::parseReverseAnswer(body), placemarks);
    }

    // An address beyond the limit, or one that never ends, is no place; the
    // next question is asked and answered as usual.
    void geocoderHoldsTheAnswerToItsLimits_data()
    {
        QTest::addColumn<LoopbackHttpServer::Response>("response");
        QTest::newRow("endless body") << LoopbackHttpServer::Response { 200, {}, 0, false, true };
        QByteArray oversized = fixture("nominatim-madrid.json");
        oversized.append(QByteArray(64 * 1024, ' '));
        QTest::newRow("oversized body") << LoopbackHttpServer::Response { 200, oversized };
        QTest::newRow("endless trickle")
            << LoopbackHttpServer::Response { 200, " ", 0, false, true, 20 };
    }
    void geocoderHoldsTheAnswerToItsLimits()
    {
        QFETCH(LoopbackHttpServer::Response, response);
        bool first = true;
        LoopbackHttpServer server([&](const auto &) {
            if (std::exchange(first, false))
                return response;
            return LoopbackHttpServer::Response { 200, fixture("nominatim-madrid.json") };
        });
        QNetworkAccessManager network;
        NominatimGeocoder geocoder(
            { &network, server.baseUrl(), 0ms, 30s,
              HttpLimits { NominatimGeocoder::Parts().limits.maximumBodySize, 500ms } });
        QList<std::optional<QList<Placemark>>> answers;
        auto collect = [&answers](const auto &placemarks) { answers.append(placemarks); };
        geocoder.reverseGeocode(QGeoCoordinate(40.4168, -3.7038), this, collect);
        geocoder.reverseGeocode(QGeoCoordinate(41.3874, 2.1686), this, collect);
        QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 2, 10000);
        QVERIFY(!answers.at(0).has_value());
        QVERIFY(answers.at(1).has_value() && !answers.at(1)->isEmpty());
    }

    void asksNominatimAtMostOnceASecondAndCaches()
    {
        LoopbackHttpServer server([](const auto &) {
            return LoopbackHttpServer::Response { 200, fixture("nominatim-madrid.json") };
        });
        QNetworkAccessManager network;
        // Open the connection first, so that both paced requests travel on
        // it alike and their arrival times differ only by the pacing.
        QNetworkReply *warmUp = network.get(QNetworkRequest(server.baseUrl()));
        QTRY_VERIFY_WITH_TIMEOUT(warmUp->isFinished(), 5000);
        warmUp->deleteLater();
        const qsizetype before = server.requests().size();
        NominatimGeocoder geocoder({ &network, server.baseUrl() });
        int answered = 0;
        auto count = [&answered](const auto &placemarks) { answered += placemarks ? 1 : 0; };
        geocoder.reverseGeocode(QGeoCoordinate(40.4168, -3.7038), this, count);
        geocoder.reverseGeocode(QGeoCoordinate(41.3874, 2.1686), this, count);
        geocoder.reverseGeocode(QGeoCoordinate(40.41681, -3.70381), this, count); // cached
        QTRY_COMPARE_WITH_TIMEOUT(answered, 3, 5000);
        QCOMPARE(server.requests().size(), before + 2);
        QVERIFY(server.requests().at(before + 1).receivedAtMs
                    - server.requests().at(before).receivedAtMs
                >= 990);
    }
};

RINGLOFT_TEST_MAIN(TestLocation)
#include "tst_location.moc"
