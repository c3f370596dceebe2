// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

// The sayings Ringloft ships for the welcome screen, shown when the user
// names no quote service of their own: traditional proverbs in Spanish and
// English, kept one a line in data/sayings and compiled into this library.
namespace RandomQuoteSayings {

enum class Language { spanish, english };

// The resource holding a language's list.
QString resourcePath(Language language);

// The sayings of a list in UTF-8: each line trimmed; blank lines and lines
// starting with '#' are skipped.
QStringList parse(QByteArrayView utf8);

// A language's sayings, read from the resource once.
const QStringList &sayings(Language language);

// One of a language's sayings, drawn from `random`.
QString pick(Language language, QRandomGenerator &random = *QRandomGenerator::global());

} // namespace RandomQuoteSayings
