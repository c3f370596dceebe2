// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "BrowserBridgeClient.h"

#include "calls/bridge/BridgeProtocol.h"

#include <QJsonDocument>
#include <QLocalSocket>

namespace BrowserBridgeClient {

std::optional<QJsonObject> request(const QJsonObject &request, QDeadlineTimer deadline)
{
    QLocalSocket socket;
    socket.connectToServer(BrowserBridge::socketPath());
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return std::nullopt;
    socket.write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
    QByteArray answer;
    while (!answer.contains('\n')) {
        if (answer.size() > BrowserBridge::maximumAnswerSize || deadline.hasExpired())
            return std::nullopt;
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(int(deadline.remainingTime())))
            return std::nullopt;
        answer += socket.readAll();
    }
    return BrowserBridge::readAnswer(answer);
}

} // namespace BrowserBridgeClient
