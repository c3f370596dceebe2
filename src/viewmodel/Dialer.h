// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

// The dial pad's value: the text typed, pasted or put there by a screen,
// and which warning the dial pad shows.
struct Dialer
{
    Q_GADGET
    Q_PROPERTY(QString display MEMBER display FINAL)
    Q_PROPERTY(bool isInvalidNumberFromClipBoard MEMBER isInvalidNumberFromClipBoard FINAL)
    Q_PROPERTY(bool isInvalidNumber MEMBER isInvalidNumber FINAL)

public:
    QString display;
    bool isInvalidNumberFromClipBoard = false;
    bool isInvalidNumber = false;

    // Stores `number` as the display and tells whether it can be called: an
    // optional leading "+" dropped, "-", ".", "/" and spaces removed, what is
    // left must be a signed 64-bit decimal integer. Sets isInvalidNumber to
    // the opposite of the answer; leaves isInvalidNumberFromClipBoard alone.
    bool validateNumber(const QString &number);

    bool operator==(const Dialer &) const = default;
};
