// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "BrowserBridgeClient.h"

#include "calls/bridge/BridgeProtocol.h"

#include <QJsonDocument>
#include <QLocalSocket>

namespace BrowserBridgeClient {

QString connectToBridge(QLocalSocket &socket)
{
    QString reason;
    bool absent = false;
    if (!BrowserBridge::socketDirectoryIsPrivate(&reason, &absent) && !absent)
        return QStringLiteral("Not talking to the browser bridge: ") + reason;
    // An absent folder is no bridge at all: the connection fails as such.
    // Nobody else can make it meanwhile, in a private runtime folder.
    socket.connectToServer(BrowserBridge::socketPath());
    return QString();
}

QString checkPeer(QLocalSocket &socket)
{
    if (BrowserBridge::peerIsSameUser(int(socket.socketDescriptor())))
        return QString();
    socket.abort();
    return QStringLiteral("Not talking to the browser bridge: the process at ")
        + BrowserBridge::socketPath() + QStringLiteral(" runs as another user");
}

std::optional<QJsonObject> request(const QJsonObject &request, QDeadlineTimer deadline,
                                   QString *refusal)
{
    QLocalSocket socket;
    QString refused = connectToBridge(socket);
    if (refused.isEmpty() && socket.state() != QLocalSocket::ConnectedState
        && !socket.waitForConnected(int(deadline.remainingTime())))
        return std::nullopt;
    if (refused.isEmpty())
        refused = checkPeer(socket);
    if (!refused.isEmpty()) {
        if (refusal)
            *refusal = refused;
        return std::nullopt;
    }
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
