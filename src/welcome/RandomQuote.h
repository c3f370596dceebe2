// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// One saying, as the quote web service answers it.
struct RandomQuote
{
    QString language;
    QString text;

    friend bool operator==(const RandomQuote &, const RandomQuote &) = default;

    // Both keys are required texts; other keys are ignored.
    static std::optional<RandomQuote> decode(const QByteArray &json, QString *error = nullptr);
};
