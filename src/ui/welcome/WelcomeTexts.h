// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "welcome/WeatherInfoViewModel.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The texts of the welcome screen, its weather card and forecast pop-over,
// and the clock. Each takes the present moment, so that the screens can be
// shown at any hour; none reads the view model (WelcomeController does).
class WelcomeTexts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit WelcomeTexts(QObject *parent = nullptr);

    // By the hour of `now`: morning 5-11, afternoon 12-17, evening 18-21,
    // night otherwise.
    Q_INVOKABLE static QString greeting(const QDateTime &now);

    // "HH:mm" today, "yesterday", the weekday within the last week, or
    // "ccc, dd/MM/yyyy".
    Q_INVOKABLE static QString timeOrDayText(const QDateTime &time, const QDateTime &now);

    // The weather card's temperature: the text followed by "º" (U+00BA).
    Q_INVOKABLE static QString temperature(const QString &temp);

    // The clock's two lines.
    Q_INVOKABLE static QString clockTime(const QDateTime &date);
    Q_INVOKABLE static QString clockDate(const QDateTime &date);

    // The pop-over's day cells: for each forecast day, `dt`, `label`
    // ("Today" or the capitalized short weekday), `isToday`, `max` and `min`
    // ("%.1f") and `icon`.
    static QVariantList dayCells(const DailyWeatherViewModel &model, const QDateTime &now);

    // The pop-over's caption, in Markdown: the provider's credit with its
    // link (Open-Meteo's attribution when the data are theirs) and when the
    // weather was last updated.
    static QString caption(const DailyWeatherViewModel &model, const QDateTime &now,
                           bool fromOpenMeteo = false);
    // Open-Meteo's attribution as its licence asks, a Markdown link.
    Q_INVOKABLE static QString openMeteoAttribution();

    // The weather provider's public web site.
    static QString providerUrl();
};
