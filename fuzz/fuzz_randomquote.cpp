// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the quote decoder and holds it to its rule as
// Qt's own reading of the document sees it: a quote exactly when the
// document is an object whose "language" and "text" are texts, carrying
// those texts; a refusal with its reason otherwise.
#include "welcome/RandomQuote.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray json(reinterpret_cast<const char *>(data), qsizetype(size));
    const Result<RandomQuote, QString> quote = RandomQuote::decode(json);
    if (!quote.isSuccess() && quote.error().isEmpty())
        std::abort();

    QJsonParseError parseError {};
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    const QJsonObject root = document.object();
    const QJsonValue language = root.value(QLatin1String("language"));
    const QJsonValue text = root.value(QLatin1String("text"));
    const bool wellFormed = parseError.error == QJsonParseError::NoError && document.isObject()
        && language.isString() && text.isString();
    if (quote.isSuccess() != wellFormed)
        std::abort();
    if (quote
        && (quote.value().language != language.toString() || quote.value().text != text.toString()))
        std::abort();
    return 0;
}
