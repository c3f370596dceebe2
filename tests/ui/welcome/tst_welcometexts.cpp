// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The welcome screen's texts at chosen moments (the tests run in
// Europe/Madrid with the C locale).
#include "TestMain.h"
#include "ui/welcome/WelcomeTexts.h"

namespace {

QDateTime at(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

Daily day(const QDateTime &time, double max, double min)
{
    Daily daily;
    daily.dt = time.toSecsSinceEpoch();
    daily.temp.max = max;
    daily.temp.min = min;
    return daily;
}

} // namespace

class TestWelcomeTexts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void greeting_data();
    void greeting();
    void timeOrDayText_data();
    void timeOrDayText();
    void dayCells();
    void captionCreditsTheProviderAndTheUpdate();
    void clockAndTemperature();
};

void TestWelcomeTexts::greeting_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("greeting");

    const QString morning = QStringLiteral("Good morning !!!");
    const QString afternoon = QStringLiteral("Good afternoon !!!");
    const QString evening = QStringLiteral("Good evening !!!");
    const QString night = QStringLiteral("Good night !!!");
    QTest::newRow("00:00") << QTime(0, 0) << night;
    QTest::newRow("04:59") << QTime(4, 59) << night;
    QTest::newRow("05:00") << QTime(5, 0) << morning;
    QTest::newRow("11:59") << QTime(11, 59) << morning;
    QTest::newRow("12:00") << QTime(12, 0) << afternoon;
    QTest::newRow("17:59") << QTime(17, 59) << afternoon;
    QTest::newRow("18:00") << QTime(18, 0) << evening;
    QTest::newRow("21:59") << QTime(21, 59) << evening;
    QTest::newRow("22:00") << QTime(22, 0) << night;
    QTest::newRow("23:59") << QTime(23, 59) << night;
}

void TestWelcomeTexts::greeting()
{
    QFETCH(QTime, time);
    QFETCH(QString, greeting);
    QCOMPARE(WelcomeTexts::greeting(QDateTime(QDate(2024, 3, 14), time)), greeting);
    // The hour is the user's, whatever zone the moment comes in.
    QCOMPARE(WelcomeTexts::greeting(QDateTime(QDate(2024, 3, 14), time).toUTC()), greeting);
}

void TestWelcomeTexts::timeOrDayText_data()
{
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("text");

    // Now: Thursday 14 March 2024, 12:00.
    QTest::newRow("ten minutes ago") << at(2024, 3, 14, 11, 50) << QStringLiteral("11:50");
    QTest::newRow("later today") << at(2024, 3, 14, 23, 0) << QStringLiteral("23:00");
    QTest::newRow("yesterday 23:50") << at(2024, 3, 13, 23, 50) << QStringLiteral("yesterday");
    QTest::newRow("yesterday 00:00") << at(2024, 3, 13, 0, 0) << QStringLiteral("yesterday");
    QTest::newRow("three days ago") << at(2024, 3, 11, 9, 0) << QStringLiteral("Monday");
    QTest::newRow("seven days ago at midnight")
        << at(2024, 3, 7, 0, 0) << QStringLiteral("Thursday");
    QTest::newRow("eight days ago") << at(2024, 3, 6, 9, 0) << QStringLiteral("Wed, 06/03/2024");
    QTest::newRow("tomorrow") << at(2024, 3, 15, 9, 0) << QStringLiteral("Fri, 15/03/2024");
}

void TestWelcomeTexts::timeOrDayText()
{
    QFETCH(QDateTime, time);
    QFETCH(QString, text);
    QCOMPARE(WelcomeTexts::timeOrDayText(time, at(2024, 3, 14, 12, 0)), text);
    QCOMPARE(WelcomeTexts::timeOrDayText(time.toUTC(), at(2024, 3, 14, 12, 0)), text);
}

void TestWelcomeTexts::dayCells()
{
    const QDateTime now = at(2024, 3, 14, 12, 0);
    DailyWeatherViewModel model;
    model.dailyInfo
        = { day(at(2024, 3, 14, 12, 0), 24.58, 13.06), day(at(2024, 3, 15, 12, 0), -0.04, -3.0),
            day(at(2024, 3, 16, 12, 0), 7, 1.25) };
    const QVariantList cells = WelcomeTexts::dayCells(model, now);
    QCOMPARE(cells.size(), 3);

    const QStringList labels { QStringLiteral("Today"), QStringLiteral("Fri"),
                               QStringLiteral("Sat") };
    const QStringList maxima { QStringLiteral("24.6"), QStringLiteral("-0.0"),
                               QStringLiteral("7.0") };
    const QStringList minima { QStringLiteral("13.1"), QStringLiteral("-3.0"),
                               QStringLiteral("1.2") };
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const QVariantMap cell = cells.at(i).toMap();
        QCOMPARE(cell.value(QStringLiteral("label")).toString(), labels.at(i));
        QCOMPARE(cell.value(QStringLiteral("isToday")).toBool(), i == 0);
        QCOMPARE(cell.value(QStringLiteral("max")).toString(), maxima.at(i));
        QCOMPARE(cell.value(QStringLiteral("min")).toString(), minima.at(i));
        QCOMPARE(cell.value(QStringLiteral("icon")).toString(), QStringLiteral("sun.max.fill"));
    }
}

void TestWelcomeTexts::captionCreditsTheProviderAndTheUpdate()
{
    DailyWeatherViewModel model;
    model.date = at(2024, 3, 14, 9, 5).toUTC();
    QCOMPARE(WelcomeTexts::caption(model, at(2024, 3, 14, 12, 0)),
             QStringLiteral("free weather data provided by [Open Weather "
                            "Map](https://openweathermap.org). Last updated on Thu at 09:05"));
    QCOMPARE(WelcomeTexts::caption(model, at(2024, 3, 15, 12, 0)),
             QStringLiteral("free weather data provided by [Open Weather "
                            "Map](https://openweathermap.org). Last updated on Thu at yesterday"));
    // Open-Meteo's data carry its attribution instead, as their licence asks.
    QCOMPARE(WelcomeTexts::caption(model, at(2024, 3, 14, 12, 0), true),
             QStringLiteral("[Weather data by Open-Meteo.com](https://open-meteo.com/). Last "
                            "updated on Thu at 09:05"));
}

void TestWelcomeTexts::clockAndTemperature()
{
    QCOMPARE(WelcomeTexts::clockTime(at(2024, 3, 4, 7, 5)), QStringLiteral("07:05"));
    QCOMPARE(WelcomeTexts::clockDate(at(2024, 3, 4, 7, 5)), QStringLiteral("Monday, 4 Mar 2024"));
    // The masculine ordinal indicator, not the degree sign.
    QCOMPARE(WelcomeTexts::temperature(QStringLiteral("21.5")), QStringLiteral("21.5\u00BA"));
}

RINGLOFT_TEST_MAIN(TestWelcomeTexts)

#include "tst_welcometexts.moc"
