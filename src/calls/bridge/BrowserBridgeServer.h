// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DevToolsPipe.h"

#include <QObject>
#include <QSet>
#include <QStringList>

#include <chrono>

class QLocalServer;
class QLocalSocket;

// Holds the browser's DevTools pipe and serves Ringloft's requests on a
// Unix socket that only this user can reach. Lives exactly as long as the
// browser.
class BrowserBridgeServer : public QObject
{
    Q_OBJECT
public:
    // What one connection may hold: the time to send its request line
    // (a connection that sends nothing, or half a line, is closed then), the
    // time the browser has to answer it (the request is then answered with
    // an error), and how many connections are served at once (others are
    // closed as they come).
    struct Limits
    {
        std::chrono::milliseconds requestDeadline { 5000 };
        std::chrono::milliseconds answerDeadline { 30000 };
        int maximumConnections = 16;
    };

    explicit BrowserBridgeServer(QObject *parent = nullptr);
    ~BrowserBridgeServer() override;

    void setLimits(const Limits &limits) { m_limits = limits; }
    int connectionCount() const { return m_connections; }

    // Starts the browser and, once it answers, listens on `socketPath`
    // (which the caller made sure lies in a private folder).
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

    void expire(QLocalSocket *peer);

    Limits m_limits;
    int m_connections = 0;
    DevToolsPipe m_pipe;
    QLocalServer *m_server = nullptr;
    QString m_socketPath;
    // The blank tab the browser starts with, closed once a real address
    // is open.
    QSet<QString> m_startupTargets;
};
