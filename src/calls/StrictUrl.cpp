// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "StrictUrl.h"

#include <QStringView>

#include <utility>

namespace {

bool isAsciiAlpha(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool isHexDigit(char16_t c)
{
    return isAsciiDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// unreserved / gen-delims / sub-delims of RFC 3986.
bool isUrlCharacter(char16_t c)
{
    static constexpr QStringView allowed = u"-._~:/?#[]@!$&'()*+,;=";
    return isAsciiAlpha(c) || isAsciiDigit(c) || allowed.contains(QChar(c));
}

// Non-ASCII characters an IRI may hold: anything but white space, controls,
// unassigned code points and the private, format and surrogate categories.
bool isIriCharacter(QChar c)
{
    switch (c.category()) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
        return false;
    default:
        return true;
    }
}

bool hasValidScheme(QStringView text)
{
    const qsizetype colon = text.indexOf(u':');
    if (colon <= 0 || !isAsciiAlpha(text.front().unicode()))
        return false;
    for (QChar c : text.first(colon)) {
        if (!isAsciiAlpha(c.unicode()) && !isAsciiDigit(c.unicode()) && c != u'+' && c != u'-'
            && c != u'.')
            return false;
    }
    return true;
}

} // namespace

std::optional<StrictUrl> parseStrictUrl(const QString &text)
{
    if (!hasValidScheme(text))
        return std::nullopt;
    bool seenFragment = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'#') {
            if (std::exchange(seenFragment, true))
                return std::nullopt;
            continue;
        }
        if (c == u'%') {
            if (i + 2 >= text.size() || !isHexDigit(text.at(i + 1).unicode())
                || !isHexDigit(text.at(i + 2).unicode()))
                return std::nullopt;
            continue;
        }
        if (c.unicode() < 0x80) {
            if (!isUrlCharacter(c.unicode()))
                return std::nullopt;
        } else if (c.isSurrogate()) {
            // A pair stands for one character beyond the BMP.
            if (!c.isHighSurrogate() || i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate())
                return std::nullopt;
            const char32_t ucs4 = QChar::surrogateToUcs4(c, text.at(i + 1));
            if (QChar::category(ucs4) == QChar::Other_PrivateUse
                || QChar::category(ucs4) == QChar::Other_NotAssigned)
                return std::nullopt;
            ++i;
        } else if (!isIriCharacter(c)) {
            return std::nullopt;
        }
    }
    return StrictUrl { text, text.first(text.indexOf(u':')).toLower() };
}

QString webHost(const QString &urlText)
{
    // The authority follows the scheme's own colon, never a later "://".
    const qsizetype colon = urlText.indexOf(u':');
    if (colon <= 0 || !QStringView(urlText).sliced(colon + 1).startsWith(u"//"))
        return {};
    QStringView authority = QStringView(urlText).sliced(colon + 3);
    for (qsizetype i = 0; i < authority.size(); ++i) {
        if (authority.at(i) == u'/' || authority.at(i) == u'?' || authority.at(i) == u'#') {
            authority.truncate(i);
            break;
        }
    }
    if (const qsizetype at = authority.lastIndexOf(u'@'); at >= 0)
        authority = authority.sliced(at + 1);
    if (const qsizetype port = authority.lastIndexOf(u':'); port >= 0 && !authority.endsWith(u']'))
        authority.truncate(port);
    return authority.toString().toLower();
}
