// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeyboardTyping.h"

#include <algorithm>

bool KeyboardTyping::startsSearch(const QString &text, int modifiers)
{
    constexpr int commandModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if ((modifiers & commandModifiers) != 0 || text.isEmpty())
        return false;
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isPrint(); })
        && !text.trimmed().isEmpty();
}
