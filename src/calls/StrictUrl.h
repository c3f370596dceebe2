// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

// A URL text that passed parseStrictUrl(), kept exactly as written: Qt's
// QUrl would rewrite a host of digits as an IPv4 address (tel://600123123
// becoming tel://35.197.38.243), so launch URLs travel as text.
struct StrictUrl
{
    QString text;
    QString scheme;
};

// Parses a URL text strictly, as a standards URL parser does: a scheme,
// then only characters a URL may hold (RFC 3986, and non-ASCII letters as
// in an IRI, RFC 3987). Space, tab and other white space, control
// characters, quotes, angle brackets, braces, "|", "\\", "^", "`", a second
// "#" and a "%" not followed by two hex digits make the text no URL.
// Nothing is repaired or percent-encoded on the way.
std::optional<StrictUrl> parseStrictUrl(const QString &text);

// The host of a URL text with an authority ("scheme://user@host:port/..."),
// in lower case, without the user information and the port; empty when the
// text has no authority.
QString webHost(const QString &urlText);
