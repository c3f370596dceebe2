// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDeadlineTimer>
#include <QJsonObject>
#include <QString>

class QLocalSocket;

#include <optional>

// Talks to a running ringloft-browser-bridge (see bridge/BridgeProtocol.h).
namespace BrowserBridgeClient {

// Sends one request and waits for its answer until `deadline`. Nothing when
// no bridge runs, it does not answer in time, or its answer is not JSON.
// Nothing is sent unless the runtime folder and the bridge's folder are
// private and the process at the socket runs as this user; when one is not,
// `refusal` says which (and stays empty in every other case).
std::optional<QJsonObject> request(const QJsonObject &request, QDeadlineTimer deadline,
                                   QString *refusal = nullptr);

// Connects `socket` to the bridge after checking its folder. Answers the
// refusal, empty when the connection was started (or no bridge has ever
// run: `socket` then reports ServerNotFoundError as usual).
QString connectToBridge(QLocalSocket &socket);
// Once connected: empty when the peer runs as this user, else the refusal.
QString checkPeer(QLocalSocket &socket);

} // namespace BrowserBridgeClient
