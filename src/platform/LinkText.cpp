// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "LinkText.h"

#include <QList>
#include <QStringView>

namespace {

bool endsAuthority(QChar c)
{
    return c == u'/' || c == u'?' || c == u'#' || c == u'"' || c == u'<' || c == u'>'
        || c.isSpace();
}

bool isBidiControl(char32_t c)
{
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

} // namespace

namespace LinkText {

QString withoutUserInfo(const QString &text)
{
    QString result;
    qsizetype copied = 0;
    qsizetype from = 0;
    while (true) {
        const qsizetype scheme = text.indexOf(QLatin1String("http"), from, Qt::CaseInsensitive);
        if (scheme < 0)
            break;
        qsizetype start = scheme + 4;
        if (start < text.size() && (text.at(start) == u's' || text.at(start) == u'S'))
            ++start;
        if (!QStringView(text).sliced(start).startsWith(u"://")) {
            from = scheme + 4;
            continue;
        }
        start += 3;
        qsizetype end = start;
        while (end < text.size() && !endsAuthority(text.at(end)))
            ++end;
        const qsizetype at = QStringView(text).sliced(start, end - start).lastIndexOf(u'@');
        if (at >= 0) {
            result += QStringView(text).sliced(copied, start - copied);
            copied = start + at + 1;
        }
        from = end;
    }
    if (copied == 0)
        return text;
    result += QStringView(text).sliced(copied);
    return result;
}

QString isolatedForDisplay(const QString &text)
{
    bool needsIsolation = false;
    for (const char32_t c : QStringView(text).toUcs4()) {
        const QChar::Direction direction = QChar::direction(c);
        if (direction == QChar::DirR || direction == QChar::DirAL || isBidiControl(c)) {
            needsIsolation = true;
            break;
        }
    }
    if (!needsIsolation)
        return text;
    QString result;
    result.reserve(text.size() + 2);
    result += QChar(0x2068);
    for (const QChar c : text)
        result += isBidiControl(c.unicode()) ? QChar(QChar::ReplacementCharacter) : c;
    result += QChar(0x2069);
    return result;
}

} // namespace LinkText
