// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUrl>

// The web services Ringloft talks to and the address each is reached at
// unless its caller injects another. One place holds them all, so that a
// test process can send every default to an address where nothing answers
// and no test can reach the network by forgetting to inject one.
namespace ServiceHosts {

enum class Service {
    openWeatherMap, // One Call, with the user's key
    openMeteo, // the forecast without a key
    nominatim, // place names, both ways
};

// The service's public address, or the one given to redirectAll().
QUrl defaultBaseUrl(Service service);

// From now on every default address is `base` (for tests: a closed port on
// the loopback interface).
void redirectAll(const QUrl &base);

} // namespace ServiceHosts
