// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestMain.h"
#include "welcome/OpenMeteo.h"
#include "welcome/WeatherIcons.h"
#include "welcome/WeatherInfoViewModel.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(RINGLOFT_WELCOME_FIXTURES "/openmeteo-") + name
               + QStringLiteral(".json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(file.fileName()));
    return file.readAll();
}

// Sets (or, with an undefined value, removes) the value at a dotted path
// such as "daily.sunrise.0".
QJsonValue edited(const QJsonValue &node, QStringList path, const QJsonValue &value)
{
    const QString step = path.takeFirst();
    if (node.isArray()) {
        QJsonArray array = node.toArray();
        const int index = step.toInt();
        if (path.isEmpty() && value.isUndefined())
            array.removeAt(index);
        else
            array[index] = path.isEmpty() ? value : edited(array.at(index), path, value);
        return array;
    }
    QJsonObject object = node.toObject();
    if (!path.isEmpty())
        object[step] = edited(object.value(step), path, value);
    else if (value.isUndefined())
        object.remove(step);
    else
        object[step] = value;
    return object;
}

QByteArray clearDayWith(const QString &path, const QJsonValue &value)
{
    const QJsonObject root = QJsonDocument::fromJson(fixture(u"clear-day"_s)).object();
    return QJsonDocument(edited(root, path.split(u'.'), value).toObject()).toJson();
}

QDateTime at(int hour)
{
    return QDateTime(QDate(2024, 6, 1), QTime(hour, 0), QTimeZone::systemTimeZone());
}

} // namespace

class TestOpenMeteo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every code of WMO's table as Open-Meteo uses it: the condition the
    // document holds, and the images the weather card and the forecast
    // draw for it by day (12:00) and by night (23:00).
    void mapsEachWeatherCode_data()
    {
        QTest::addColumn<qint64>("code");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("main");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("cardDay");
        QTest::addColumn<QString>("cardNight");
        QTest::addColumn<QString>("forecastDay");
        QTest::addColumn<QString>("forecastNight");

        struct Row
        {
            qint64 code;
            qint64 id;
            const char *main;
            const char *description;
            const char *icon;
            const char *cardDay;
            const char *cardNight;
            const char *forecastDay;
            const char *forecastNight;
        };
        const Row rows[] = {
            { 0, 800, "Clear", "clear sky", "01", "sun.max.fill", "moon.fill", "sun.max.fill",
              "moon.fill" },
            { 1, 801, "Clouds", "few clouds", "02", "cloud.sun.fill", "cloud.moon.fill",
              "cloud.sun.fill", "cloud.moon.fill" },
            { 2, 802, "Clouds", "scattered clouds", "03", "cloud.fill", "cloud.fill",
              "cloud.sun.fill", "cloud.moon.fill" },
            { 3, 804, "Clouds", "broken clouds", "04", "cloud.fill", "cloud.fill", "cloud.sun.fill",
              "cloud.moon.fill" },
            { 45, 701, "Mist", "mist", "50", "cloud.fog.fill", "cloud.fog.fill", "cloud.fog.fill",
              "cloud.fog.fill" },
            { 48, 701, "Mist", "mist", "50", "cloud.fog.fill", "cloud.fog.fill", "cloud.fog.fill",
              "cloud.fog.fill" },
            { 51, 500, "Rain", "rain", "10", "cloud.rain.fill", "cloud.rain.fill",
              "cloud.rain.fill", "cloud.moon.rain.fill" },
            { 53, 500, "Rain", "rain", "10", "cloud.rain.fill", "cloud.rain.fill",
              "cloud.rain.fill", "cloud.moon.rain.fill" },
            { 55, 501, "Rain", "rain", "10", "cloud.rain.fill", "cloud.rain.fill",
              "cloud.rain.fill", "cloud.moon.rain.fill" },
            { 56, 511, "Rain", "rain", "10", "cloud.rain.fill", "cloud.rain.fill",
              "cloud.rain.fill", "cloud.moon.rain.fill" },
            { 57, 511, "Rain", "rain", "10", "cloud.rain.fill", "cloud.rain.fill",
              "cloud.rain.fill", "cloud.moon.rain.fill" },
            { 61, 500, "Rain", "rain", "10", "cloud.rain.fill", "cloud.rain.fill",
              "cloud.rain.fill", "cloud.moon.rain.fill" },
            { 63, 501, "Rain", "rain", "10", "cloud.rain.fill", "cloud.rain.fill",
              "cloud.rain.fill", "cloud.moon.rain.fill" },
            { 65, 502, "Rain", "rain", "10", "cloud.rain.fill", "cloud.rain.fill",
              "cloud.rain.fill", "cloud.moon.rain.fill" },
            { 66, 511, "Rain", "rain", "10", "cloud.rain.fill", "cloud.rain.fill",
              "cloud.rain.fill", "cloud.moon.rain.fill" },
            { 67, 511, "Rain", "rain", "10", "cloud.rain.fill", "cloud.rain.fill",
              "cloud.rain.fill", "cloud.moon.rain.fill" },
            { 71, 600, "Snow", "snow", "13", "cloud.snow.fill", "cloud.snow.fill",
              "cloud.snow.fill", "cloud.snow.fill" },
            { 73, 601, "Snow", "snow", "13", "cloud.snow.fill", "cloud.snow.fill",
              "cloud.snow.fill", "cloud.snow.fill" },
            { 75, 602, "Snow", "snow", "13", "cloud.snow.fill", "cloud.snow.fill",
              "cloud.snow.fill", "cloud.snow.fill" },
            { 77, 600, "Snow", "snow", "13", "cloud.snow.fill", "cloud.snow.fill",
              "cloud.snow.fill", "cloud.snow.fill" },
            { 80, 520, "Rain", "shower rain", "09", "cloud.heavyrain.fill", "cloud.moon.rain.fill",
              "cloud.rain.fill", "cloud.moon.rain.fill" },
            { 81, 521, "Rain", "shower rain", "09", "cloud.heavyrain.fill", "cloud.moon.rain.fill",
              "cloud.rain.fill", "cloud.moon.rain.fill" },
            { 82, 522, "Rain", "shower rain", "09", "cloud.heavyrain.fill", "cloud.moon.rain.fill",
              "cloud.rain.fill", "cloud.moon.rain.fill" },
            { 85, 620, "Snow", "snow", "13", "cloud.snow.fill", "cloud.snow.fill",
              "cloud.snow.fill", "cloud.snow.fill" },
            { 86, 622, "Snow", "snow", "13", "cloud.snow.fill", "cloud.snow.fill",
              "cloud.snow.fill", "cloud.snow.fill" },
            { 95, 211, "Thunderstorm", "thunderstorm", "11", "cloud.bolt.fill",
              "cloud.moon.bolt.fill", "cloud.bolt.fill", "cloud.moon.bolt.fill" },
            { 96, 201, "Thunderstorm", "thunderstorm", "11", "cloud.bolt.fill",
              "cloud.moon.bolt.fill", "cloud.bolt.fill", "cloud.moon.bolt.fill" },
            { 99, 202, "Thunderstorm", "thunderstorm", "11", "cloud.bolt.fill",
              "cloud.moon.bolt.fill", "cloud.bolt.fill", "cloud.moon.bolt.fill" },
        };
        for (const Row &row : rows) {
            QTest::addRow("%lld", row.code)
                << row.code << row.id << QString::fromLatin1(row.main)
                << QString::fromLatin1(row.description) << QString::fromLatin1(row.icon)
                << QString::fromLatin1(row.cardDay) << QString::fromLatin1(row.cardNight)
                << QString::fromLatin1(row.forecastDay) << QString::fromLatin1(row.forecastNight);
        }
    }
    void mapsEachWeatherCode()
    {
        QFETCH(qint64, code);
        QFETCH(qint64, id);
        QFETCH(QString, main);
        QFETCH(QString, description);
        QFETCH(QString, icon);
        QFETCH(QString, cardDay);
        QFETCH(QString, cardNight);
        QFETCH(QString, forecastDay);
        QFETCH(QString, forecastNight);

        const auto condition = OpenMeteo::condition(code);
        QVERIFY(condition);
        QCOMPARE(OpenMeteo::weatherOf(*condition, true),
                 (Weather { id, main, description, icon + u'd' }));
        QCOMPARE(OpenMeteo::weatherOf(*condition, false).icon, icon + u'n');

        WeatherInfo info;
        info.current.weather = { OpenMeteo::weatherOf(*condition, true) };
        QCOMPARE(WeatherIcons::currentWeatherIcon(info, at(12)), cardDay);
        QCOMPARE(WeatherIcons::currentWeatherIcon(info, at(23)), cardNight);
        Daily day;
        day.weather = info.current.weather;
        QCOMPARE(WeatherIcons::dailyWeatherIcon(day, at(12)), forecastDay);
        QCOMPARE(WeatherIcons::dailyWeatherIcon(day, at(23)), forecastNight);
    }

    void knowsNoOtherCode()
    {
        for (qint64 code = -1; code <= 100; ++code) {
            const bool listed
                = QList<qint64> { 0,  1,  2,  3,  45, 48, 51, 53, 55, 56, 57, 61, 63, 65,
                                  66, 67, 71, 73, 75, 77, 80, 81, 82, 85, 86, 95, 96, 99 }
                      .contains(code);
            QCOMPARE(OpenMeteo::condition(code).has_value(), listed);
        }
    }

    // The whole document of a recorded answer, field by field: what
    // Open-Meteo gives, and the neutral values where it gives nothing.
    void readsAClearDayIntoTheWholeDocument()
    {
        const auto decoded = OpenMeteo::decode(fixture(u"clear-day"_s));
        QVERIFY2(decoded.isSuccess(),
                 qPrintable(decoded.isSuccess() ? QString() : decoded.error()));

        WeatherInfo expected;
        expected.lat = 37.375;
        expected.lon = -5.9375;
        expected.timezone = u"Europe/Madrid"_s;
        expected.timezoneOffset = 7200;
        Current &current = expected.current;
        current.dt = 1719928800;
        current.sunrise = 1719894000; // today's, from the daily block
        current.sunset = 1719946500;
        current.temp = 34.2;
        current.feelsLike = 33.1;
        current.pressure = 1013; // 1012.9 hPa
        current.humidity = 21;
        current.dewPoint = 0; // not given
        current.uvi = 0; // not given
        current.clouds = 0;
        current.visibility = 0; // not given
        current.windSpeed = 2.6;
        current.weather = { Weather { 800, u"Clear"_s, u"clear sky"_s, u"01d"_s } };
        current.rain = std::nullopt; // not given

        Daily first;
        first.dt = 1719871200;
        first.sunrise = 1719894000;
        first.sunset = 1719946500;
        first.temp.max = 21.0;
        first.temp.min = 9.5;
        first.windSpeed = 3.0;
        first.windGust = 6.0;
        first.windDeg = 200;
        first.weather = { Weather { 800, u"Clear"_s, u"clear sky"_s, u"01d"_s } };
        first.pop = 0.05;
        first.uvi = 6.5;
        first.rain = 0.0;
        // Not given, so neutral: moonrise, moonset, moonPhase, temp.day,
        // temp.night, temp.eve, temp.morn, feelsLike, pressure, humidity,
        // dewPoint, clouds.
        Daily second = first;
        second.dt = 1719871200 + 86400;
        second.sunrise = 1719980420;
        second.sunset = 1720032900;
        second.temp.max = 19.5;
        second.temp.min = 8.25;
        second.windSpeed = 4.5;
        second.windGust = 8.5;
        second.windDeg = 210;
        second.weather = { Weather { 801, u"Clouds"_s, u"few clouds"_s, u"02d"_s } };
        second.pop = 0.3;
        second.uvi = 4.0;
        expected.daily = { first, second };

        QCOMPARE(decoded.value(), expected);
    }

    // Recorded answers of other weather: what the card and the forecast
    // read of them.
    void readsTheRecordedWeather_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Weather>("current");
        QTest::addColumn<QString>("forecastMain");
        QTest::addColumn<bool>("hasSunrise");
        QTest::addColumn<std::optional<double>>("rain");

        QTest::newRow("rain at night")
            << u"rain"_s << Weather { 501, u"Rain"_s, u"rain"_s, u"10n"_s } << u"Rain"_s << true
            << std::optional(18.4);
        QTest::newRow("snow") << u"snow"_s << Weather { 601, u"Snow"_s, u"snow"_s, u"13d"_s }
                              << u"Snow"_s << true << std::optional(0.0);
        QTest::newRow("thunderstorm")
            << u"thunderstorm"_s << Weather { 211, u"Thunderstorm"_s, u"thunderstorm"_s, u"11d"_s }
            << u"Thunderstorm"_s << true << std::optional(12.7);
        QTest::newRow("fog") << u"fog"_s << Weather { 701, u"Mist"_s, u"mist"_s, u"50d"_s }
                             << u"Mist"_s << true << std::optional(0.0);
        QTest::newRow("polar night")
            << u"polar-night"_s << Weather { 804, u"Clouds"_s, u"broken clouds"_s, u"04n"_s }
            << u"Clouds"_s << false << std::optional(0.0);
    }
    void readsTheRecordedWeather()
    {
        QFETCH(QString, name);
        QFETCH(Weather, current);
        QFETCH(QString, forecastMain);
        QFETCH(bool, hasSunrise);
        QFETCH(std::optional<double>, rain);

        const auto decoded = OpenMeteo::decode(fixture(name));
        QVERIFY2(decoded.isSuccess(),
                 qPrintable(decoded.isSuccess() ? QString() : decoded.error()));
        const WeatherInfo &info = decoded.value();
        QCOMPARE(info.current.weather, QList<Weather> { current });
        QCOMPARE(info.daily.size(), 2);
        QCOMPARE(info.daily[0].weather.size(), 1);
        QCOMPARE(info.daily[0].weather[0].main, forecastMain);
        QCOMPARE(info.daily[0].weather[0].icon.right(1), u"d"_s); // the forecast is by day
        QCOMPARE(info.daily[0].rain, rain);
        // No sunrise or sunset: absent where the document allows it, 0
        // where it does not.
        QCOMPARE(info.current.sunrise.has_value(), hasSunrise);
        QCOMPARE(info.current.sunset.has_value(), hasSunrise);
        QCOMPARE(info.daily[0].sunrise != 0, hasSunrise);
        QCOMPARE(info.daily[1].sunset != 0, hasSunrise);

        // The card shows it.
        const auto card = WeatherInfoViewModel::from(info, at(12));
        QVERIFY(card);
        QCOMPARE(card->openweather_id, QString::number(current.id));
        QCOMPARE(card->temp, formatTemperature(info.current.temp));
    }

    void readsStrictly_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonValue>("value"); // undefined: the key is removed
        QTest::addColumn<bool>("decodes");

        const QJsonValue removed(QJsonValue::Undefined);
        const QJsonValue null;
        QTest::newRow("no current block") << u"current"_s << removed << false;
        QTest::newRow("no daily block") << u"daily"_s << removed << false;
        QTest::newRow("daily without its days") << u"daily.time"_s << removed << false;
        QTest::newRow("daily without a series")
            << u"daily.temperature_2m_max"_s << removed << false;
        QTest::newRow("a series a day short") << u"daily.sunrise.1"_s << removed << false;
        QTest::newRow("a series that is no array")
            << u"daily.rain_sum"_s << QJsonValue(3.5) << false;
        QTest::newRow("text in a series")
            << u"daily.uv_index_max.0"_s << QJsonValue(u"6"_s) << false;
        QTest::newRow("temperature as text")
            << u"current.temperature_2m"_s << QJsonValue(u"34.2"_s) << false;
        QTest::newRow("no temperature") << u"current.temperature_2m"_s << null << false;
        QTest::newRow("no time") << u"current.time"_s << removed << false;
        QTest::newRow("time with a fraction") << u"current.time"_s << QJsonValue(1.5) << false;
        QTest::newRow("no weather code") << u"current.weather_code"_s << null << false;
        QTest::newRow("unknown weather code")
            << u"current.weather_code"_s << QJsonValue(4) << false;
        QTest::newRow("unknown daily weather code")
            << u"daily.weather_code.1"_s << QJsonValue(100) << false;
        QTest::newRow("null daily maximum") << u"daily.temperature_2m_max.0"_s << null << false;
        QTest::newRow("huge pressure") << u"current.pressure_msl"_s << QJsonValue(1e300) << false;
        QTest::newRow("latitude as text") << u"latitude"_s << QJsonValue(u"37"_s) << false;
        QTest::newRow("no time zone") << u"timezone"_s << removed << false;
        QTest::newRow("null humidity, neutral")
            << u"current.relative_humidity_2m"_s << null << true;
        QTest::newRow("null wind, neutral") << u"current.wind_speed_10m"_s << null << true;
        QTest::newRow("null daily gust, neutral")
            << u"daily.wind_gusts_10m_max.1"_s << null << true;
        QTest::newRow("no is_day: day") << u"current.is_day"_s << removed << true;
        QTest::newRow("unknown key") << u"current.snowfall"_s << QJsonValue(2) << true;
    }
    void readsStrictly()
    {
        QFETCH(QString, path);
        QFETCH(QJsonValue, value);
        QFETCH(bool, decodes);
        const auto decoded = OpenMeteo::decode(clearDayWith(path, value));
        QCOMPARE(decoded.isSuccess(), decodes);
        if (!decoded.isSuccess())
            QVERIFY(!decoded.error().isEmpty());
    }

    void refusesWhatIsNotAnAnswer_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("an error answer")
            << R"({"error":true,"reason":"Latitude must be in range"})"_ba;
        QTest::newRow("an array") << "[]"_ba;
        QFile oneCall(QStringLiteral(RINGLOFT_WELCOME_FIXTURES "/onecall-madrid.json"));
        QVERIFY(oneCall.open(QIODevice::ReadOnly));
        QTest::newRow("a One Call document") << oneCall.readAll();
    }
    void refusesWhatIsNotAnAnswer()
    {
        QFETCH(QByteArray, body);
        QVERIFY(!OpenMeteo::decode(body).isSuccess());
    }

    void asksForEverythingInOneRequest()
    {
        const QString url
            = OpenMeteo::requestUrlText(QUrl(u"http://127.0.0.1:8/"_s), 40.0, -3.7038);
        QCOMPARE(url,
                 u"http://127.0.0.1:8/v1/forecast?latitude=40.0&longitude=-3.7038"
                 "&current=temperature_2m,relative_humidity_2m,apparent_temperature,is_day,"
                 "weather_code,cloud_cover,pressure_msl,wind_speed_10m"
                 "&daily=weather_code,temperature_2m_max,temperature_2m_min,sunrise,sunset,"
                 "uv_index_max,rain_sum,precipitation_probability_max,wind_speed_10m_max,"
                 "wind_gusts_10m_max,wind_direction_10m_dominant"
                 "&timezone=auto&timeformat=unixtime&wind_speed_unit=ms&forecast_days=5"_s);
    }
};

RINGLOFT_TEST_MAIN(TestOpenMeteo)
#include "tst_openmeteo.moc"
