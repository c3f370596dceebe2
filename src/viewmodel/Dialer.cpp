// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Dialer.h"

namespace {

// An optional single sign and one or more ASCII digits, within the range of
// a signed 64-bit integer.
bool isInt64(QStringView text)
{
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text = text.sliced(1);
    }
    if (text.isEmpty())
        return false;
    const quint64 limit = negative ? 9223372036854775808ULL : 9223372036854775807ULL;
    quint64 value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
        const quint64 digit = c.unicode() - u'0';
        if (value > (limit - digit) / 10)
            return false;
        value = value * 10 + digit;
    }
    return true;
}

} // namespace

bool Dialer::validateNumber(const QString &number)
{
    display = number;
    bool valid = false;
    if (!number.isEmpty()) {
        QString digits = number;
        if (digits.size() > 1 && digits.front() == u'+')
            digits.remove(0, 1);
        digits.remove(u'-').remove(u'.').remove(u'/').remove(u' ');
        valid = !digits.isEmpty() && isInt64(digits);
    }
    isInvalidNumber = !valid;
    return valid;
}
