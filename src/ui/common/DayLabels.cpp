// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "DayLabels.h"

#include <QLocale>

bool isWithinLastWeek(const QDateTime &date, const QDateTime &now)
{
    // Midnight does not exist on a day whose clock jumps forward at it: the
    // day then starts at its first valid time.
    const QDateTime start = now.toLocalTime().date().addDays(-7).startOfDay();
    return date <= now && date >= start;
}

QString relativeDayLabel(const QDateTime &date, const QDateTime &now)
{
    const QDate day = date.toLocalTime().date();
    const QDate today = now.toLocalTime().date();
    if (day == today)
        return QStringLiteral("today");
    if (day == today.addDays(-1))
        return QStringLiteral("yesterday");
    const QLocale locale;
    if (date < now && isWithinLastWeek(date, now))
        return locale.toString(date.toLocalTime(), QStringLiteral("dddd"));
    return locale.toString(date.toLocalTime(), QStringLiteral("d MMM, yyyy"));
}
