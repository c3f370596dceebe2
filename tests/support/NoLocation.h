// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "welcome/PositionSourceProvider.h"

// The location service of a machine without GeoClue: nothing is located.
class NoLocation final : public PositionSourceProvider
{
public:
    bool locationServicesEnabled() const override { return false; }
    QGeoPositionInfoSource *createSource(QObject *) override { return nullptr; }
};
