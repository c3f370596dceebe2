// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/common/ScreenController.h"

#include <QStringList>

// What the dial pad's keys do to the view model's dialer. A long press on
// "0" is remembered, and the next key press types "+" in place of its own
// text, whichever key it is.
class DialerController : public ScreenController
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool longPressDetected READ longPressDetected NOTIFY longPressDetectedChanged FINAL)
    // The keypad, top row first: 7 8 9 on top, as on a numeric keypad.
    Q_PROPERTY(QList<QStringList> keyRows READ keyRows CONSTANT FINAL)

public:
    using ScreenController::ScreenController;

    bool longPressDetected() const { return m_longPressDetected; }
    static QList<QStringList> keyRows();

    // A key was pressed and released over itself.
    Q_INVOKABLE void pressKey(const QString &key);
    // A key was held for half a second; only "0" reacts.
    Q_INVOKABLE void longPressKey(const QString &key);
    // The delete key: the last character as the user sees it goes, then the
    // rest is checked.
    Q_INVOKABLE void deleteLastCharacter();

Q_SIGNALS:
    void longPressDetectedChanged();

private:
    void setLongPressDetected(bool detected);

    bool m_longPressDetected = false;
};
