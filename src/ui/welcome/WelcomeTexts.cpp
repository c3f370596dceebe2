// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WelcomeTexts.h"

#include "ui/common/DayLabels.h"
#include "welcome/OpenMeteo.h"
#include "welcome/WeatherIcons.h"

#include <QLocale>
#include <QTimeZone>
#include <QVariantMap>

namespace {

QString formatted(const QDateTime &time, const QString &format)
{
    return QLocale().toString(time, format);
}

QString capitalized(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

QDateTime localTime(qint64 unixSeconds)
{
    return QDateTime::fromSecsSinceEpoch(unixSeconds).toLocalTime();
}

} // namespace

WelcomeTexts::WelcomeTexts(QObject *parent)
    : QObject(parent)
{
}

QString WelcomeTexts::greeting(const QDateTime &now)
{
    const int hour = now.toLocalTime().time().hour();
    if (hour >= 5 && hour <= 11)
        return tr("Good morning !!!");
    if (hour >= 12 && hour <= 17)
        return tr("Good afternoon !!!");
    if (hour >= 18 && hour <= 21)
        return tr("Good evening !!!");
    return tr("Good night !!!");
}

QString WelcomeTexts::timeOrDayText(const QDateTime &time, const QDateTime &now)
{
    const QDateTime local = time.toLocalTime();
    const QDate today = now.toLocalTime().date();
    if (local.date() == today)
        return formatted(local, QStringLiteral("HH:mm"));
    if (local.date() == today.addDays(-1))
        return tr("yesterday");
    if (local < now && isWithinLastWeek(local, now.toLocalTime()))
        return QLocale().standaloneDayName(local.date().dayOfWeek(), QLocale::LongFormat);
    return QLocale().standaloneDayName(local.date().dayOfWeek(), QLocale::ShortFormat)
        + formatted(local, QStringLiteral(", dd/MM/yyyy"));
}

QString WelcomeTexts::temperature(const QString &temp)
{
    return tr("%1º").arg(temp);
}

QString WelcomeTexts::clockTime(const QDateTime &date)
{
    return formatted(date.toLocalTime(), QStringLiteral("HH:mm"));
}

QString WelcomeTexts::clockDate(const QDateTime &date)
{
    return formatted(date.toLocalTime(), QStringLiteral("dddd, d MMM yyyy"));
}

QVariantList WelcomeTexts::dayCells(const DailyWeatherViewModel &model, const QDateTime &now)
{
    QVariantList cells;
    const QDate today = now.toLocalTime().date();
    for (const Daily &day : model.dailyInfo) {
        const QDateTime time = localTime(day.dt);
        const bool isToday = time.date() == today;
        cells.append(QVariantMap {
            { QStringLiteral("dt"), day.dt },
            { QStringLiteral("label"),
              isToday
                  ? tr("Today")
                  : capitalized(QLocale().dayName(time.date().dayOfWeek(), QLocale::ShortFormat)) },
            { QStringLiteral("isToday"), isToday },
            { QStringLiteral("max"), formatTemperature(day.temp.max) },
            { QStringLiteral("min"), formatTemperature(day.temp.min) },
            { QStringLiteral("icon"), WeatherIcons::dailyWeatherIcon(day, now) },
        });
    }
    return cells;
}

QString WelcomeTexts::openMeteoAttribution()
{
    return u'[' + QString(OpenMeteo::attributionText) + QStringLiteral("](")
        + QString(OpenMeteo::attributionUrl) + u')';
}

QString WelcomeTexts::caption(const DailyWeatherViewModel &model, const QDateTime &now,
                              bool fromOpenMeteo)
{
    const QDateTime updated = model.date.toLocalTime();
    const QString weekday
        = capitalized(QLocale().dayName(updated.date().dayOfWeek(), QLocale::ShortFormat));
    if (fromOpenMeteo)
        return tr("%1. Last updated on %2 at %3")
            .arg(openMeteoAttribution(), weekday, timeOrDayText(updated, now));
    return tr("free weather data provided by [Open Weather Map](%1). Last updated on %2 at %3")
        .arg(providerUrl(), weekday, timeOrDayText(updated, now));
}

QString WelcomeTexts::providerUrl()
{
    return QStringLiteral("https://openweathermap.org");
}
