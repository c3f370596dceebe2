// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "RandomQuote.h"

#include "StrictJson.h"

using namespace Qt::Literals::StringLiterals;

Result<RandomQuote, QString> RandomQuote::decode(const QByteArray &json)
{
    StrictJson reader;
    const QJsonObject root = reader.document(json);
    RandomQuote quote;
    if (reader.ok()) {
        quote.language = reader.text(root, "language"_L1);
        quote.text = reader.text(root, "text"_L1);
    }
    if (!reader.ok())
        return reader.error();
    return quote;
}
