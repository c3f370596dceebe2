// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDeadlineTimer>
#include <QJsonObject>

#include <optional>

// Talks to a running ringloft-browser-bridge (see bridge/BridgeProtocol.h).
namespace BrowserBridgeClient {

// Sends one request and waits for its answer until `deadline`. Nothing when
// no bridge runs, it does not answer in time, or its answer is not JSON.
std::optional<QJsonObject> request(const QJsonObject &request, QDeadlineTimer deadline);

} // namespace BrowserBridgeClient
