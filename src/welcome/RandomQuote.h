// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QString>

// One saying, as the quote web service answers it.
struct RandomQuote
{
    QString language;
    QString text;

    friend bool operator==(const RandomQuote &, const RandomQuote &) = default;

    // Both keys are required texts; other keys are ignored.
    // The error is a short reason for developers.
    static Result<RandomQuote, QString> decode(const QByteArray &json);
};
