// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ContactRecord.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <memory>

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
    // The card was read all the same, without the line the reason names;
    // otherwise the whole card was skipped.
    bool cardKept;
};

struct Result
{
    QList<ContactRecord> records;
    QList<Issue> issues;
};

// `fallbackIdPrefix` names the source: a card without UID gets the
// identifier fallbackIdPrefix + "#" + its position in the text. With a
// `photoSource`, a photo is not kept but located: the record holds the byte
// range of its PHOTO property in `text` and asks `photoSource` for it when
// the photo is wanted.
Result parse(QByteArrayView text, const QString &fallbackIdPrefix,
             const std::shared_ptr<const PhotoSource> &photoSource = {});

// The photo of a PHOTO property read back: `property` is the text of a range
// reported through a PhotoSource, `version21` as reported with it. The same
// base64 text as parse() keeps for it; empty when it is not a photo.
QByteArray encodedPhoto(QByteArrayView property, bool version21);

// Removes vCard text escapes (\n, \N, \, \; \: and \\).
QString unescapeText(const QString &value);

} // namespace VCardParser
