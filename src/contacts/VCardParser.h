// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ContactRecord.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

// Reads vCard 2.1, 3.0 and 4.0 text into contact records. Pure: no files,
// no logging; what could not be read comes back as issues, and a broken
// card never stops the cards after it.
namespace VCardParser {

// A card larger than this, or with more lines, is refused: a hostile or
// damaged file must not exhaust memory.
inline constexpr qsizetype maxCardBytes = 4 * 1024 * 1024;
inline constexpr qsizetype maxCardLines = 65536;

struct Issue
{
    int cardIndex; // position of the card in the text, from 0
    qsizetype line; // line of the text where the card begins, from 1
    QString reason;
};

struct Result
{
    QList<ContactRecord> records;
    QList<Issue> issues;
};

// `fallbackIdPrefix` names the source: a card without UID gets the
// identifier fallbackIdPrefix + "#" + its position in the text.
Result parse(QByteArrayView text, const QString &fallbackIdPrefix);

// Removes vCard text escapes (\n, \N, \, \; \: and \\).
QString unescapeText(const QString &value);

} // namespace VCardParser
