// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DevToolsPipe.h"

#include <QObject>
#include <QSet>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

// Holds the browser's DevTools pipe and serves Ringloft's requests on a
// Unix socket that only this user can reach. Lives exactly as long as the
// browser.
class BrowserBridgeServer : public QObject
{
    Q_OBJECT
public:
    explicit BrowserBridgeServer(QObject *parent = nullptr);
    ~BrowserBridgeServer() override;

    // Starts the browser and, once it answers, listens on `socketPath`.
    // Calls `ready` with an empty text then, or with the reason it failed.
    void start(const QString &socketPath, const QString &browser, const QStringList &arguments,
               std::function<void(const QString &error)> ready);

Q_SIGNALS:
    // The browser has quit; the socket is gone.
    void finished();

private:
    bool listen(QString *error);
    void accept();
    void handle(QLocalSocket *peer, const QByteArray &request);
    void open(QLocalSocket *socket, const QString &url, bool newWindow);
    void list(QLocalSocket *socket);
    static void answer(QLocalSocket *peer, const QJsonObject &reply);
    void stop();

    DevToolsPipe m_pipe;
    QLocalServer *m_server = nullptr;
    QString m_socketPath;
    // The blank tab the browser starts with, closed once a real address
    // is open.
    QSet<QString> m_startupTargets;
};
