// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

// Whether `date` lies between the start of the day seven days before `now`
// and `now`, both ends included (local time).
bool isWithinLastWeek(const QDateTime &date, const QDateTime &now = QDateTime::currentDateTime());

// The day of `date` as the history shows it, in the current locale:
// "today", "yesterday", the weekday name within the last week, otherwise
// day, abbreviated month and year ("5 Mar, 2024").
QString relativeDayLabel(const QDateTime &date,
                         const QDateTime &now = QDateTime::currentDateTime());
