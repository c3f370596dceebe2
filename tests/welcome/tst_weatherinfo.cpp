// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestMain.h"
#include "welcome/WeatherIcons.h"
#include "welcome/WeatherInfo.h"
#include "welcome/WeatherInfoViewModel.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray fixture()
{
    QFile file(QStringLiteral(RINGLOFT_WELCOME_FIXTURES "/onecall-madrid.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture");
    return file.readAll();
}

// Sets (or, with an undefined value, removes) the value at a dotted path
// such as "daily.0.wind_gust".
QJsonValue edited(const QJsonValue &node, QStringList path, const QJsonValue &value)
{
    const QString step = path.takeFirst();
    if (node.isArray()) {
        QJsonArray array = node.toArray();
        const int index = step.toInt();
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

QByteArray documentWith(const QString &path, const QJsonValue &value)
{
    const QJsonObject root = QJsonDocument::fromJson(fixture()).object();
    if (path.isEmpty())
        return fixture();
    return QJsonDocument(edited(root, path.split(u'.'), value).toObject()).toJson();
}

QDateTime at(int hour, int minute)
{
    return QDateTime(QDate(2024, 6, 1), QTime(hour, minute), QTimeZone::systemTimeZone());
}

Weather condition(const QString &main, const QString &description)
{
    return Weather { 800, main, description, u"01d"_s };
}

} // namespace

class TestWeatherInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodesTheRecordedDocument()
    {
        const auto decoded = WeatherInfo::decode(fixture());
        QVERIFY(decoded.isSuccess());
        const WeatherInfo &info = decoded.value();
        QCOMPARE(info.lat, 40.4168);
        QCOMPARE(info.timezoneOffset, 7200);
        QCOMPARE(info.current.sunrise, 1717216563);
        QCOMPARE(info.current.weather.size(), 1);
        QCOMPARE(info.current.weather[0].weatherDescription, u"broken clouds"_s);
        QCOMPARE(info.current.rain->the1H, 0.21);
        QCOMPARE(info.daily.size(), 2);
        QCOMPARE(info.daily[0].temp.max, 26.0); // an integer in a float field
        QCOMPARE(info.daily[0].rain, 1.33);
        QCOMPARE(info.daily[1].rain, std::nullopt);
        QCOMPARE(info.daily[1].pop, 0.0);
    }

    void decodesStrictly_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonValue>("value"); // undefined: the key is removed
        QTest::addColumn<bool>("decodes");

        const QJsonValue removed(QJsonValue::Undefined);
        QTest::newRow("full document") << QString() << removed << true;
        QTest::newRow("current without sunrise") << u"current.sunrise"_s << removed << true;
        QTest::newRow("current without sunset") << u"current.sunset"_s << removed << true;
        QTest::newRow("current without rain") << u"current.rain"_s << removed << true;
        QTest::newRow("current rain null") << u"current.rain"_s << QJsonValue() << true;
        QTest::newRow("current rain as a number") << u"current.rain"_s << QJsonValue(0.3) << false;
        QTest::newRow("current rain without 1h") << u"current.rain.1h"_s << removed << false;
        QTest::newRow("daily entry without wind_gust")
            << u"daily.1.wind_gust"_s << removed << false;
        QTest::newRow("daily entry without pop") << u"daily.0.pop"_s << removed << false;
        QTest::newRow("daily rain absent") << u"daily.0.rain"_s << removed << true;
        QTest::newRow("daily rain as an object")
            << u"daily.0.rain"_s << QJsonValue(QJsonObject { { u"1h"_s, 1 } }) << false;
        QTest::newRow("empty current weather")
            << u"current.weather"_s << QJsonValue(QJsonArray()) << true;
        QTest::newRow("fraction in an integer field")
            << u"current.humidity"_s << QJsonValue(1.5) << false;
        QTest::newRow("whole float in an integer field")
            << u"current.humidity"_s << QJsonValue(45.0) << true;
        QTest::newRow("fraction in a condition id")
            << u"daily.1.weather.0.id"_s << QJsonValue(800.5) << false;
        QTest::newRow("null in a required field") << u"current.temp"_s << QJsonValue() << false;
        QTest::newRow("null timezone") << u"timezone"_s << QJsonValue() << false;
        QTest::newRow("text in a float field") << u"lat"_s << QJsonValue(u"40.4"_s) << false;
        QTest::newRow("number in a text field")
            << u"current.weather.0.main"_s << QJsonValue(3) << false;
        QTest::newRow("daily not an array") << u"daily"_s << QJsonValue(QJsonObject()) << false;
        QTest::newRow("daily element not an object") << u"daily.0"_s << QJsonValue(7) << false;
        QTest::newRow("unknown key") << u"current.snowfall"_s << QJsonValue(2) << true;
    }
    void decodesStrictly()
    {
        QFETCH(QString, path);
        QFETCH(QJsonValue, value);
        QFETCH(bool, decodes);
        QCOMPARE(WeatherInfo::decode(documentWith(path, value)).isSuccess(), decodes);
    }

    void refusesWhatIsNotADocument_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not JSON") << "<html>502</html>"_ba;
        QTest::newRow("an array") << "[]"_ba;
        QTest::newRow("truncated") << fixture().left(300);
    }
    void refusesWhatIsNotADocument()
    {
        QFETCH(QByteArray, body);
        const auto decoded = WeatherInfo::decode(body);
        QVERIFY(!decoded.isSuccess());
        QVERIFY(!decoded.error().isEmpty());
    }

    void convertsForTheWeatherCard()
    {
        const auto decoded = WeatherInfo::decode(fixture());
        QVERIFY(decoded.isSuccess());
        const WeatherInfo &info = decoded.value();
        const auto model = WeatherInfoViewModel::from(info, at(12, 0));
        QVERIFY(model);
        QCOMPARE(model->openweather_id, u"803"_s);
        QCOMPARE(model->temp, u"21.5"_s);
        QCOMPARE(model->icon, u"cloud.fill"_s);
        QCOMPARE(model->main, u"Clouds"_s);
        QCOMPARE(model->description, u"broken clouds"_s);
        QCOMPARE(model->daily, info.daily);
        QCOMPARE(model->date, QDateTime::fromSecsSinceEpoch(1717243200, QTimeZone::utc()));
    }

    void convertsEpochZero()
    {
        auto decoded = WeatherInfo::decode(fixture());
        QVERIFY(decoded.isSuccess());
        WeatherInfo info = std::move(decoded).value();
        info.current.dt = 0;
        const auto model = WeatherInfoViewModel::from(info, at(12, 0));
        QCOMPARE(model->date, QDateTime(QDate(1970, 1, 1), QTime(0, 0), QTimeZone::utc()));
    }

    void convertsNothingWithoutACurrentCondition()
    {
        const auto decoded
            = WeatherInfo::decode(documentWith(u"current.weather"_s, QJsonValue(QJsonArray())));
        QVERIFY(decoded.isSuccess());
        const WeatherInfo &info = decoded.value();
        QCOMPARE(WeatherInfoViewModel::from(info, at(12, 0)), std::nullopt);
        QCOMPARE(WeatherIcons::currentWeatherIcon(info, at(22, 0)), u"sun.max.fill"_s);
        QCOMPARE(WeatherIcons::dailyWeatherIcon(Daily(), at(22, 0)), u"sun.max.fill"_s);
    }

    void formatsTemperatures_data()
    {
        QTest::addColumn<double>("celsius");
        QTest::addColumn<QString>("text");
        QTest::newRow("rounds up") << 21.46 << u"21.5"_s;
        QTest::newRow("whole") << 7.0 << u"7.0"_s;
        QTest::newRow("twelve") << 12.0 << u"12.0"_s;
        QTest::newRow("negative zero") << -0.04 << u"-0.0"_s;
        QTest::newRow("negative rounding") << -3.96 << u"-4.0"_s;
    }
    void formatsTemperatures()
    {
        QFETCH(double, celsius);
        QFETCH(QString, text);
        QCOMPARE(formatTemperature(celsius), text);
    }

    void formatsTemperaturesWhateverTheLocale()
    {
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
        QCOMPARE(formatTemperature(21.46), u"21.5"_s);
        std::setlocale(LC_NUMERIC, "C");
        QLocale::setDefault(previous);
    }

    void choosesIconsByThePresentHour_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("main");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("currentIcon");
        QTest::addColumn<QString>("dailyIcon");

        QTest::newRow("04:59 clear")
            << at(4, 59) << u"Clear"_s << u"clear sky"_s << u"moon.fill"_s << u"moon.fill"_s;
        QTest::newRow("05:00 clear")
            << at(5, 0) << u"Clear"_s << u"clear sky"_s << u"sun.max.fill"_s << u"sun.max.fill"_s;
        QTest::newRow("20:59 clear")
            << at(20, 59) << u"Clear"_s << u"clear sky"_s << u"sun.max.fill"_s << u"sun.max.fill"_s;
        QTest::newRow("21:00 clear")
            << at(21, 0) << u"Clear"_s << u"clear sky"_s << u"moon.fill"_s << u"moon.fill"_s;
        QTest::newRow("22:00 shower rain")
            << at(22, 0) << u"Rain"_s << u"shower rain"_s << u"cloud.moon.rain.fill"_s
            << u"cloud.moon.rain.fill"_s;
        QTest::newRow("10:00 shower rain") << at(10, 0) << u"Rain"_s << u"shower rain"_s
                                           << u"cloud.heavyrain.fill"_s << u"cloud.rain.fill"_s;
        QTest::newRow("22:00 rain") << at(22, 0) << u"Rain"_s << u"rain"_s << u"cloud.rain.fill"_s
                                    << u"cloud.moon.rain.fill"_s;
        QTest::newRow("night few clouds") << at(23, 0) << u"Clouds"_s << u"few clouds"_s
                                          << u"cloud.moon.fill"_s << u"cloud.moon.fill"_s;
        QTest::newRow("day scattered clouds") << at(9, 0) << u"Clouds"_s << u"scattered clouds"_s
                                              << u"cloud.fill"_s << u"cloud.sun.fill"_s;
        QTest::newRow("night broken clouds") << at(1, 0) << u"Clouds"_s << u"broken clouds"_s
                                             << u"cloud.fill"_s << u"cloud.moon.fill"_s;
        QTest::newRow("night thunderstorm")
            << at(0, 0) << u"Thunderstorm"_s << u"thunderstorm"_s << u"cloud.moon.bolt.fill"_s
            << u"cloud.moon.bolt.fill"_s;
        QTest::newRow("night snow")
            << at(3, 0) << u"Snow"_s << u"snow"_s << u"cloud.snow.fill"_s << u"cloud.snow.fill"_s;
        QTest::newRow("day mist") << at(15, 0) << u"Mist"_s << u"mist"_s << u"cloud.fog.fill"_s
                                  << u"cloud.fog.fill"_s;
        QTest::newRow("capitalised description")
            << at(23, 0) << u"Clear"_s << u"Clear Sky"_s << u"sun.max.fill"_s << u"moon.fill"_s;
        QTest::newRow("Spanish description")
            << at(2, 0) << u"Clear"_s << u"cielo claro"_s << u"sun.max.fill"_s << u"moon.fill"_s;
        QTest::newRow("drizzle") << at(2, 0) << u"Drizzle"_s << u"light intensity drizzle"_s
                                 << u"sun.max.fill"_s << u"sun.max.fill"_s;
        QTest::newRow("haze") << at(22, 0) << u"Haze"_s << u"haze"_s << u"sun.max.fill"_s
                              << u"sun.max.fill"_s;
        QTest::newRow("fog") << at(12, 0) << u"Fog"_s << u"fog"_s << u"sun.max.fill"_s
                             << u"sun.max.fill"_s;
        // The hour is read in the user's time zone, whatever the instant's.
        QTest::newRow("UTC instant, local night")
            << QDateTime(QDate(2024, 6, 1), QTime(19, 30), QTimeZone::utc()) << u"Clear"_s
            << u"clear sky"_s << u"moon.fill"_s << u"moon.fill"_s;
    }
    void choosesIconsByThePresentHour()
    {
        QFETCH(QDateTime, now);
        QFETCH(QString, main);
        QFETCH(QString, description);
        QFETCH(QString, currentIcon);
        QFETCH(QString, dailyIcon);

        WeatherInfo info;
        info.current.weather = { condition(main, description) };
        Daily day;
        day.weather = { condition(main, description) };
        QCOMPARE(WeatherIcons::currentWeatherIcon(info, now), currentIcon);
        QCOMPARE(WeatherIcons::dailyWeatherIcon(day, now), dailyIcon);
    }
};

RINGLOFT_TEST_MAIN(TestWeatherInfo)
#include "tst_weatherinfo.moc"
