// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <functional>

// A small HTTP/1.1 server on 127.0.0.1 for tests: records each GET request
// and answers it from a handler, at once, after a delay, never, or with a
// body that never ends.
class LoopbackHttpServer : public QObject
{
public:
    struct Request
    {
        QByteArray target; // path and query, as sent
        QList<std::pair<QByteArray, QByteArray>> headers; // names in lower case
        qint64 receivedAtMs = 0; // since the server started

        QByteArray header(const QByteArray &name) const
        {
            for (const auto &[key, value] : headers) {
                if (key == name)
                    return value;
            }
            return {};
        }
    };
    struct Response
    {
        int status = 200;
        QByteArray body;
        int delayMs = 0;
        bool neverAnswer = false;
        // The body without a length, sent again and again until the client
        // goes: as fast as the client reads, or once every
        // `endlessIntervalMs` when that is set.
        bool endlessBody = false;
        int endlessIntervalMs = 0;
    };
    using Handler = std::function<Response(const Request &)>;

    explicit LoopbackHttpServer(Handler handler = {})
        : m_handler(std::move(handler))
    {
        m_clock.start();
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                serve(socket);
        });
        m_server.listen(QHostAddress::LocalHost);
    }

    void setHandler(Handler handler) { m_handler = std::move(handler); }
    QUrl baseUrl() const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()));
    }
    const QList<Request> &requests() const { return m_requests; }

private:
    void serve(QTcpSocket *socket)
    {
        socket->setParent(this);
        QObject::connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
        QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            QByteArray &buffer = m_buffers[socket];
            buffer += socket->readAll();
            qsizetype end;
            while ((end = buffer.indexOf("\r\n\r\n")) >= 0) {
                const QByteArray head = buffer.left(end);
                buffer.remove(0, end + 4);
                handle(socket, head);
            }
        });
    }

    void handle(QTcpSocket *socket, const QByteArray &head)
    {
        const QList<QByteArray> lines = head.split('\n');
        Request request;
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        request.target = requestLine.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                request.headers.append({ lines[i].left(colon).trimmed().toLower(),
                                         lines[i].mid(colon + 1).trimmed() });
        }
        request.receivedAtMs = m_clock.elapsed();
        m_requests.append(request);
        const Response response = m_handler ? m_handler(request) : Response { 404, {}, 0, false };
        if (response.neverAnswer)
            return;
        if (response.endlessBody) {
            sendEndlessBody(socket, response);
            return;
        }
        QPointer<QTcpSocket> guarded(socket);
        auto answer = [guarded, response] {
            if (!guarded)
                return;
            QByteArray bytes = "HTTP/1.1 " + QByteArray::number(response.status) + " Test\r\n";
            bytes += "Content-Type: application/json\r\nConnection: close\r\n";
            bytes += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n\r\n";
            bytes += response.body;
            guarded->write(bytes);
            guarded->disconnectFromHost();
        };
        if (response.delayMs > 0)
            QTimer::singleShot(response.delayMs, this, answer);
        else
            answer();
    }

    static void sendEndlessBody(QTcpSocket *socket, const Response &response)
    {
        socket->write("HTTP/1.1 " + QByteArray::number(response.status)
                      + " Test\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n");
        const QByteArray chunk = response.body.isEmpty() ? QByteArray(4096, ' ') : response.body;
        if (response.endlessIntervalMs > 0) {
            auto *timer = new QTimer(socket);
            QObject::connect(timer, &QTimer::timeout, socket,
                             [socket, chunk] { socket->write(chunk); });
            timer->start(response.endlessIntervalMs);
        } else {
            // Only as much in flight as the client has not read yet.
            QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [socket, chunk] {
                if (socket->bytesToWrite() < 64 * 1024)
                    socket->write(chunk);
            });
        }
        socket->write(chunk);
    }

    QTcpServer m_server;
    Handler m_handler;
    QList<Request> m_requests;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QElapsedTimer m_clock;
};
