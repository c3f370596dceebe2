// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "BridgeChromiumBrowser.h"

#include "BrowserBridgeClient.h"
#include "CallsLog.h"
#include "calls/bridge/BridgeProtocol.h"
#include "platform/AppPaths.h"
#include "platform/ChildEnvironment.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <csignal>

namespace {

using namespace std::chrono_literals;

// How long a starting browser may take before it listens, and how long a
// running one may take to open a tab.
constexpr auto startTimeout = 30s;
constexpr auto openTimeout = 10s;
constexpr auto retryInterval = 100ms;

// One address on its way to the bridge. Deletes itself once the completion
// has been called.
class OpenRequest : public QObject
{
public:
    OpenRequest(QUrl url, QString applicationId, std::function<qint64(QString *)> startBridge,
                ChromiumBrowser::Completion completion)
        : m_url(std::move(url))
        , m_applicationId(std::move(applicationId))
        , m_startBridge(std::move(startBridge))
        , m_completion(std::move(completion))
    {
        m_deadline.setSingleShot(true);
        connect(&m_deadline, &QTimer::timeout, this,
                [this] { finish(QStringLiteral("The browser did not answer in time")); });
        connect(&m_socket, &QLocalSocket::connected, this, &OpenRequest::send);
        connect(&m_socket, &QLocalSocket::readyRead, this, &OpenRequest::read);
        connect(&m_socket, &QLocalSocket::errorOccurred, this, &OpenRequest::failed);
    }

    void begin()
    {
        m_deadline.start(openTimeout);
        knock();
    }

private:
    // Connects, unless the bridge's folder is not private.
    void knock()
    {
        const QString refused = BrowserBridgeClient::connectToBridge(m_socket);
        if (!refused.isEmpty())
            finish(refused);
    }

    void send()
    {
        m_connected = true;
        if (const QString refused = BrowserBridgeClient::checkPeer(m_socket); !refused.isEmpty()) {
            finish(refused);
            return;
        }
        m_deadline.start(openTimeout);
        const QJsonObject request { { QStringLiteral("open"),
                                      m_url.toString(QUrl::FullyEncoded) } };
        m_socket.write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
    }

    void read()
    {
        m_answer += m_socket.readAll();
        const qsizetype end = m_answer.indexOf('\n');
        if (end < 0) {
            if (m_answer.size() > BrowserBridge::maximumRequestSize)
                finish(QStringLiteral("The browser bridge answered nonsense"));
            return;
        }
        const QJsonObject answer = QJsonDocument::fromJson(m_answer.left(end)).object();
        if (answer.value(QStringLiteral("ok")).toBool())
            finish({});
        else
            finish(answer.value(QStringLiteral("error"))
                       .toString(QStringLiteral("The browser bridge answered nonsense")));
    }

    void failed(QLocalSocket::LocalSocketError error)
    {
        if (m_connected) {
            if (error != QLocalSocket::PeerClosedError || !m_answer.contains('\n'))
                finish(QStringLiteral("The browser bridge closed the connection"));
            return;
        }
        // No bridge listens yet: start one, then knock until it does.
        if (m_bridgePid == 0) {
            QString why;
            m_bridgePid = m_startBridge(&why);
            if (m_bridgePid < 0) {
                finish(why.isEmpty()
                           ? QStringLiteral("The browser bridge could not be started")
                           : QStringLiteral("The browser bridge could not be started: ") + why);
                return;
            }
            m_deadline.start(startTimeout);
        } else if (!bridgeAlive() && ++m_triesAfterExit > 10) {
            // A bridge that lost the race to another one exits at once;
            // the winner's socket then appears. One that failed leaves none.
            finish(QStringLiteral("The browser could not be started"));
            return;
        }
        QTimer::singleShot(retryInterval, this, [this] { knock(); });
    }

    // A bridge that has exited may linger as a zombie of whoever adopted
    // it, so the process state counts, not the mere pid.
    bool bridgeAlive() const
    {
        QFile stat(QStringLiteral("/proc/") + QString::number(m_bridgePid)
                   + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            return ::kill(pid_t(m_bridgePid), 0) == 0;
        const QByteArray fields = stat.readAll();
        const QByteArray state = fields.mid(fields.lastIndexOf(')') + 2, 1);
        return state != "Z" && state != "X";
    }

    void finish(const QString &error)
    {
        if (!m_completion)
            return;
        const ChromiumBrowser::Completion completion = std::exchange(m_completion, {});
        m_socket.disconnect(this);
        m_socket.abort();
        m_deadline.stop();
        completion({ error, error.isEmpty() ? m_applicationId : QString() });
        deleteLater();
    }

    QUrl m_url;
    QString m_applicationId;
    std::function<qint64(QString *)> m_startBridge;
    ChromiumBrowser::Completion m_completion;
    QLocalSocket m_socket;
    QTimer m_deadline;
    QByteArray m_answer;
    qint64 m_bridgePid = 0;
    int m_triesAfterExit = 0;
    bool m_connected = false;
};

} // namespace

BridgeChromiumBrowser::BridgeChromiumBrowser(QString configuredExecutable, QString bridgeExecutable)
    : m_configuredExecutable(std::move(configuredExecutable))
    , m_bridgeExecutable(std::move(bridgeExecutable))
{
}

void BridgeChromiumBrowser::setExtraBrowserArguments(QStringList arguments)
{
    m_extraArguments = std::move(arguments);
}

QString BridgeChromiumBrowser::findBridgeExecutable()
{
    const QString name = QStringLiteral("ringloft-browser-bridge");
    const QFileInfo beside(QCoreApplication::applicationDirPath() + u'/' + name);
    if (beside.isFile() && beside.isExecutable())
        return beside.absoluteFilePath();
    return QStandardPaths::findExecutable(name);
}

void BridgeChromiumBrowser::open(const QUrl &url, Completion completion)
{
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) {
        completion({ QStringLiteral("Only web addresses are opened in the browser"), {} });
        return;
    }
    const QString browser = findChromiumExecutable(m_configuredExecutable);
    if (browser.isEmpty()) {
        completion({ QStringLiteral("No Chromium-family browser is installed"), {} });
        return;
    }
    const QString bridge
        = m_bridgeExecutable.isEmpty() ? findBridgeExecutable() : m_bridgeExecutable;
    if (bridge.isEmpty()) {
        completion({ QStringLiteral("ringloft-browser-bridge is not installed"), {} });
        return;
    }
    const QStringList extra = m_extraArguments;
    auto startBridge = [bridge, browser, extra](QString *error) -> qint64 {
        if (!BrowserBridge::makeSocketDirectory(error)) {
            qCWarning(lcMeetingCapture) << *error;
            return -1;
        }
        QStringList arguments { browser };
        arguments += chromiumBaseArguments(AppPaths::browserProfileDirectory());
        arguments += extra;
        qint64 pid = 0;
        QProcess process;
        process.setProgram(bridge);
        process.setArguments(arguments);
        process.setStandardInputFile(QProcess::nullDevice());
        process.setProcessEnvironment(ChildEnvironment::childEnvironment());
        if (!process.startDetached(&pid))
            return -1;
        qCDebug(lcMeetingCapture) << "started the browser bridge, pid" << pid;
        return pid;
    };
    auto *request = new OpenRequest(url, QFileInfo(browser).fileName(), std::move(startBridge),
                                    std::move(completion));
    request->begin();
}
