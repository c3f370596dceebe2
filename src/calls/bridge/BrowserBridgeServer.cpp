// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "BrowserBridgeServer.h"

#include "BridgeProtocol.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <map>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace {

QJsonObject failure(const QString &error)
{
    return { { QStringLiteral("error"), error } };
}

bool isWebAddress(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty()
        && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

} // namespace

BrowserBridgeServer::BrowserBridgeServer(QObject *parent)
    : QObject(parent)
{
    connect(&m_pipe, &DevToolsPipe::closed, this, &BrowserBridgeServer::stop);
}

BrowserBridgeServer::~BrowserBridgeServer()
{
    if (m_server)
        ::unlink(QFile::encodeName(m_socketPath).constData());
}

void BrowserBridgeServer::start(const QString &socketPath, const QString &browser,
                                const QStringList &arguments,
                                std::function<void(const QString &error)> ready)
{
    m_socketPath = socketPath;
    QStringList browserArguments;
    for (const QString &argument : arguments) {
        // The pipe is the only way in: a TCP DevTools port would let any
        // local process drive the user's signed-in browser.
        if (argument.startsWith(QLatin1String("--remote-debugging-"))) {
            ready(QStringLiteral("Refusing browser argument ") + argument);
            return;
        }
        browserArguments.append(argument);
    }
    browserArguments << QStringLiteral("--remote-debugging-pipe") << QStringLiteral("about:blank");

    QString error;
    if (!m_pipe.start(browser, browserArguments, &error)) {
        ready(error);
        return;
    }
    QPointer<BrowserBridgeServer> self(this);
    m_pipe.call(
        QStringLiteral("Target.getTargets"), {},
        [self, ready = std::move(ready)](const QJsonObject &result, const QString &callError) {
            if (!self)
                return;
            if (!callError.isEmpty()) {
                ready(callError);
                return;
            }
            for (const QJsonValue target : result.value(QStringLiteral("targetInfos")).toArray()) {
                const QJsonObject info = target.toObject();
                if (info.value(QStringLiteral("type")).toString() == QLatin1String("page"))
                    self->m_startupTargets.insert(
                        info.value(QStringLiteral("targetId")).toString());
            }
            QString listenError;
            ready(self->listen(&listenError) ? QString() : listenError);
        });
}

bool BrowserBridgeServer::listen(QString *error)
{
    const QByteArray path = QFile::encodeName(m_socketPath);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof address.sun_path) {
        *error = QStringLiteral("Socket path too long: ") + m_socketPath;
        return false;
    }
    std::copy(path.cbegin(), path.cend(), address.sun_path);

    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0) {
        *error = QStringLiteral("Cannot create the socket");
        return false;
    }
    // The caller holds the bridge's lock, so a socket file left here is a
    // dead bridge's.
    ::unlink(path.constData());
    // The socket is born 0600: no moment when another user could connect.
    const mode_t previous = ::umask(0177);
    const int bound = ::bind(descriptor, reinterpret_cast<sockaddr *>(&address), sizeof address);
    ::umask(previous);
    if (bound != 0 || ::listen(descriptor, 16) != 0) {
        ::close(descriptor);
        *error = QStringLiteral("Cannot listen on ") + m_socketPath;
        return false;
    }
    m_server = new QLocalServer(this);
    if (!m_server->listen(descriptor)) {
        ::close(descriptor);
        *error = QStringLiteral("Cannot listen on ") + m_socketPath;
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, &BrowserBridgeServer::accept);
    return true;
}

namespace {

// Each connection's deadline: for its request line, then for its answer.
constexpr char deadlineName[] = "ringloft-deadline";
constexpr char answeringProperty[] = "ringloftAnswering";

QTimer *deadlineOf(QLocalSocket *peer)
{
    return peer->findChild<QTimer *>(QLatin1String(deadlineName), Qt::FindDirectChildrenOnly);
}

} // namespace

void BrowserBridgeServer::accept()
{
    while (QLocalSocket *peer = m_server->nextPendingConnection()) {
        if (!BrowserBridge::peerIsSameUser(int(peer->socketDescriptor()))
            || m_connections >= m_limits.maximumConnections) {
            peer->abort();
            peer->deleteLater();
            continue;
        }
        ++m_connections;
        connect(peer, &QObject::destroyed, this, [this] { --m_connections; });
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        auto *deadline = new QTimer(peer);
        deadline->setObjectName(QLatin1String(deadlineName));
        deadline->setSingleShot(true);
        connect(deadline, &QTimer::timeout, this, [this, peer] { expire(peer); });
        deadline->start(m_limits.requestDeadline);
        connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
            const qsizetype end = peer->peek(BrowserBridge::maximumRequestSize).indexOf('\n');
            if (end < 0) {
                if (peer->bytesAvailable() >= BrowserBridge::maximumRequestSize)
                    peer->abort();
                return;
            }
            const QByteArray request = peer->read(end + 1);
            disconnect(peer, &QLocalSocket::readyRead, this, nullptr);
            peer->setProperty(answeringProperty, true);
            deadlineOf(peer)->start(m_limits.answerDeadline);
            handle(peer, request);
        });
    }
}

void BrowserBridgeServer::expire(QLocalSocket *peer)
{
    if (peer->property(answeringProperty).toBool()
        && peer->state() == QLocalSocket::ConnectedState) {
        // The browser's late answer, if it comes, finds the peer answered.
        answer(peer, failure(QStringLiteral("The browser did not answer in time")));
        // A peer that does not read its answer is not waited for either.
        deadlineOf(peer)->start(m_limits.requestDeadline);
        return;
    }
    peer->abort();
    peer->deleteLater();
}

void BrowserBridgeServer::handle(QLocalSocket *peer, const QByteArray &request)
{
    const BrowserBridge::Request asked = BrowserBridge::readRequest(request);
    if (asked.kind == BrowserBridge::Request::open) {
        open(peer, asked.url, asked.newWindow);
    } else if (asked.kind == BrowserBridge::Request::list) {
        list(peer);
    } else {
        answer(peer, failure(QStringLiteral("Unknown request")));
    }
}

void BrowserBridgeServer::answer(QLocalSocket *peer, const QJsonObject &reply)
{
    if (!peer || peer->state() != QLocalSocket::ConnectedState
        || !peer->property(answeringProperty).toBool())
        return;
    peer->setProperty(answeringProperty, false);
    peer->write(QJsonDocument(reply).toJson(QJsonDocument::Compact) + '\n');
    peer->disconnectFromServer();
}

void BrowserBridgeServer::open(QLocalSocket *socket, const QString &url, bool newWindow)
{
    if (!isWebAddress(url)) {
        answer(socket, failure(QStringLiteral("Only web addresses are opened in the browser")));
        return;
    }
    QPointer<QLocalSocket> peer(socket);
    QPointer<BrowserBridgeServer> self(this);
    QJsonObject params { { QStringLiteral("url"), url } };
    if (newWindow)
        params.insert(QStringLiteral("newWindow"), true);
    m_pipe.call(QStringLiteral("Target.createTarget"), params,
                [self, peer](const QJsonObject &, const QString &error) {
                    if (!error.isEmpty()) {
                        answer(peer, failure(error));
                        return;
                    }
                    answer(peer, { { QStringLiteral("ok"), true } });
                    if (!self)
                        return;
                    for (const QString &target : std::exchange(self->m_startupTargets, {})) {
                        self->m_pipe.call(QStringLiteral("Target.closeTarget"),
                                          { { QStringLiteral("targetId"), target } },
                                          [](const QJsonObject &, const QString &) {});
                    }
                });
}

void BrowserBridgeServer::list(QLocalSocket *socket)
{
    QPointer<QLocalSocket> peer(socket);
    QPointer<BrowserBridgeServer> self(this);
    m_pipe.call(
        QStringLiteral("Target.getTargets"), {},
        [self, peer](const QJsonObject &result, const QString &error) {
            if (!self || !error.isEmpty()) {
                answer(peer, failure(error));
                return;
            }
            struct Page
            {
                QString id, title, url;
            };
            // Newest first, as the browser lists them; the tabs of a window
            // are reported in the order they were opened.
            QList<Page> pages;
            for (const QJsonValue target : result.value(QStringLiteral("targetInfos")).toArray()) {
                const QJsonObject info = target.toObject();
                if (info.value(QStringLiteral("type")).toString() != QLatin1String("page"))
                    continue;
                pages.prepend({ info.value(QStringLiteral("targetId")).toString(),
                                info.value(QStringLiteral("title")).toString(),
                                info.value(QStringLiteral("url")).toString() });
            }
            struct Collected
            {
                // Window id to its tabs, windows in the order the browser
                // made them (their ids grow).
                std::map<qint64, QJsonArray> windows;
                qsizetype waiting = 0;
            };
            auto collected = std::make_shared<Collected>();
            collected->waiting = pages.size();
            auto finish = [peer, collected] {
                QJsonArray windows;
                for (const auto &[id, tabs] : collected->windows) {
                    windows.append(QJsonArray {
                        QString(QStringLiteral("Window ID: ") + QString::number(id)), tabs });
                }
                answer(peer, { { QStringLiteral("windows"), windows } });
            };
            if (pages.isEmpty()) {
                finish();
                return;
            }
            // Answers come back in the order asked, so each window's tabs
            // keep the pages' order.
            for (const Page &page : pages) {
                self->m_pipe.call(
                    QStringLiteral("Browser.getWindowForTarget"),
                    { { QStringLiteral("targetId"), page.id } },
                    [collected, finish, page](const QJsonObject &window, const QString &failed) {
                        // A page in no window (a prerender, a closing tab)
                        // is not a tab the user sees.
                        if (failed.isEmpty()) {
                            const qint64 id = window.value(QStringLiteral("windowId")).toInteger();
                            collected->windows[id].append(
                                QJsonArray { QString(QStringLiteral("Title: ") + page.title),
                                             QString(QStringLiteral("URL: ") + page.url) });
                        }
                        if (--collected->waiting == 0)
                            finish();
                    });
            }
        });
}

void BrowserBridgeServer::stop()
{
    if (m_server) {
        m_server->close();
        ::unlink(QFile::encodeName(m_socketPath).constData());
        delete m_server;
        m_server = nullptr;
    }
    Q_EMIT finished();
}
