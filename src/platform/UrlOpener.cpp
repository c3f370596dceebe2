// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "UrlOpener.h"

#include "ChildEnvironment.h"
#include "PlatformLog.h"
#include "SchemeHandlerLookup.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QSet>
#include <QTimer>
#include <QVariantMap>

#include <memory>
#include <unistd.h>
#include <utility>

namespace {

bool insideFlatpak()
{
    return QFileInfo::exists(QStringLiteral("/.flatpak-info"));
}

// Calls the answer the first time only.
class OnceAnswer
{
public:
    explicit OnceAnswer(UrlOpener::Answer answer)
        : m_answer(std::make_shared<UrlOpener::Answer>(std::move(answer)))
    {
    }
    void operator()(bool handedOver) const
    {
        if (*m_answer)
            std::exchange(*m_answer, {})(handedOver);
    }

private:
    std::shared_ptr<UrlOpener::Answer> m_answer;
};

// The xdg-open processes still running. They are never killed: each one is
// deleted once it has finished, and at exit those still running are left
// to go on by themselves (the system reaps them).
QSet<QProcess *> &runningOpeners()
{
    static auto *running = new QSet<QProcess *>;
    return *running;
}

void openThroughPortal(const QString &url, const OnceAnswer &answer)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"),
        QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.OpenURI"), QStringLiteral("OpenURI"));
    call << QString() << url << QVariantMap();
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [answer](QDBusPendingCallWatcher *finished) {
                         finished->deleteLater();
                         if (finished->isError())
                             qCWarning(lcUrlOpener)
                                 << "the portal refused the URL:" << finished->error().message();
                         answer(!finished->isError());
                     });
}

} // namespace

DesktopUrlOpener::DesktopUrlOpener(std::chrono::milliseconds answerWait)
    : m_answerWait(answerWait)
{
}

bool DesktopUrlOpener::hasHandler(const QString &scheme) const
{
    // The portal decides inside the sandbox; it offers a chooser when needed.
    if (insideFlatpak())
        return true;
    const QString handler = SchemeHandlerLookup().handlerFor(scheme);
    qCDebug(lcUrlOpener) << scheme << "links open with" << handler;
    return !handler.isEmpty();
}

void DesktopUrlOpener::open(const QString &url, Answer answer)
{
    const OnceAnswer once(std::move(answer));
    if (insideFlatpak()) {
        openThroughPortal(url, once);
        return;
    }

    auto *process = new QProcess;
    process->setProgram(QStringLiteral("xdg-open"));
    process->setProcessEnvironment(ChildEnvironment::childEnvironment());
    process->setArguments({ url });
    // As a detached start would: the same output, no input, and a session
    // of its own, so that a hangup or an interrupt of Ringloft's terminal
    // does not reach the handler.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setChildProcessModifier([] { ::setsid(); });

    auto *wait = new QTimer(process);
    wait->setSingleShot(true);
    QObject::connect(wait, &QTimer::timeout, process, [once] {
        // Still running: the handler has it.
        once(true);
    });
    QObject::connect(process, &QProcess::finished, process,
                     [process, wait, once](int exitCode, QProcess::ExitStatus status) {
                         wait->stop();
                         const bool taken = status == QProcess::NormalExit && exitCode == 0;
                         if (status != QProcess::NormalExit)
                             qCWarning(lcUrlOpener) << "xdg-open ended by a signal";
                         else if (exitCode != 0)
                             qCWarning(lcUrlOpener) << "xdg-open ended with" << exitCode;
                         once(taken);
                         runningOpeners().remove(process);
                         process->deleteLater();
                     });
    QObject::connect(
        process, &QProcess::errorOccurred, process, [process, once](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart)
                return;
            qCWarning(lcUrlOpener) << "could not start xdg-open:" << process->errorString();
            once(false);
            runningOpeners().remove(process);
            process->deleteLater();
        });
    runningOpeners().insert(process);
    wait->start(m_answerWait);
    process->start();
}
