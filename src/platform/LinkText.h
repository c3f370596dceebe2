// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Rules for the text of links and names that come from outside: what may be
// kept or shown of them.
namespace LinkText {

// The text with the user information ("user:password@") of every http and
// https address in it left out: what is stored, copied or printed of a
// link. Other text, and other schemes (a "facetime://ana@example.com" names
// its callee), are unchanged.
QString withoutUserInfo(const QString &text);

// The text as one isolated run for display: wrapped in FIRST STRONG
// ISOLATE ... POP DIRECTIONAL ISOLATE, with each embedding, override and
// isolate control it holds replaced by U+FFFD, so that neither the text
// nor what is shown next to it can be reordered by it. A text with no
// right-to-left letter and no such control cannot reorder anything and is
// returned as it is.
QString isolatedForDisplay(const QString &text);

} // namespace LinkText
