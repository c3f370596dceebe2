// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpringMotion.h"

#include <cmath>
#include <numbers>

SpringMotion::SpringMotion(QObject *parent)
    : QObject(parent)
{
}

double SpringMotion::position(double seconds)
{
    const double omega = 2 * std::numbers::pi / response;
    const double decay = dampingFraction * omega;
    const double damped = omega * std::sqrt(1 - dampingFraction * dampingFraction);
    return 1
        - std::exp(-decay * seconds)
        * (std::cos(damped * seconds) + decay / damped * std::sin(damped * seconds));
}

int SpringMotion::duration()
{
    // e^(-decay t) falls under 1/1000 at t = ln(1000) / decay.
    const double decay = dampingFraction * 2 * std::numbers::pi / response;
    return int(std::ceil(std::log(1000.0) / decay * 1000));
}

double SpringMotion::progress(double linear)
{
    // The last thousandth is taken in one step at the end.
    if (linear >= 1)
        return 1;
    return position(linear * duration() / 1000.0);
}
