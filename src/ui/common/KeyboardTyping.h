// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What the keys typed over a list mean to it.
class KeyboardTyping : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // A key typed over a searchable list starts its search: it writes
    // something visible (not a space, a control character or an arrow) and
    // no modifier but Shift (or the keypad's) is held, so that shortcuts
    // and the list's own keys keep their meaning.
    Q_INVOKABLE static bool startsSearch(const QString &text, int modifiers);
};
