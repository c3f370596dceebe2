// SPDX-License-Identifier: GPL-3.0-or-later
#include "RandomQuote.h"

#include "StrictJson.h"

#include <QJsonDocument>
#include <QJsonParseError>

using namespace Qt::Literals::StringLiterals;

std::optional<RandomQuote> RandomQuote::decode(const QByteArray &json, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    StrictJson reader;
    if (parseError.error != QJsonParseError::NoError)
        reader.fail(parseError.errorString());
    else if (!document.isObject())
        reader.fail(u"the document is not an object"_s);
    RandomQuote quote;
    if (reader.ok()) {
        const QJsonObject root = document.object();
        quote.language = reader.text(root, "language"_L1);
        quote.text = reader.text(root, "text"_L1);
    }
    if (!reader.ok()) {
        if (error)
            *error = reader.error();
        return std::nullopt;
    }
    return quote;
}
