// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The spring the home window animates with (response 0.55 s, damping
// fraction 0.825, no blending), as a progress curve over the time it takes
// to settle.
class SpringMotion : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(int duration READ duration CONSTANT FINAL)

public:
    static constexpr double response = 0.55;
    static constexpr double dampingFraction = 0.825;

    explicit SpringMotion(QObject *parent = nullptr);

    // The spring's position when `linear` of its duration has passed.
    Q_INVOKABLE static double progress(double linear);
    // Milliseconds until the motion is within a thousandth of its target.
    static int duration();
    // How far the spring has gone, from 0 to 1, `seconds` after it started.
    static double position(double seconds);
};
