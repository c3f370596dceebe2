// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
// ringloft-browser-bridge: starts a Chromium-family browser with Ringloft's
// profile and its DevTools pipe, and serves Ringloft over a private Unix
// socket for as long as the browser runs.
//
//   ringloft-browser-bridge BROWSER [ARGUMENT...]
//
// Exit status: 0 when the browser has quit, 2 for a wrong command line,
// 3 when another bridge already serves this user, 1 for any other failure.
#include "BridgeProtocol.h"
#include "BrowserBridgeServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = { -1, -1 };

void forwardSignal(int)
{
    const char byte = 0;
    [[maybe_unused]] const ssize_t ignored = ::write(signalPipe[1], &byte, 1);
}

void complain(const QString &text)
{
    std::fprintf(stderr, "ringloft-browser-bridge: %s\n", qPrintable(text));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty()) {
        complain(QStringLiteral("usage: ringloft-browser-bridge BROWSER [ARGUMENT...]"));
        return 2;
    }
    const QString browser = arguments.takeFirst();

    QString error;
    if (!BrowserBridge::makeSocketDirectory(&error)) {
        complain(error);
        return 1;
    }
    // One bridge per user: the lock is held for the bridge's whole life and
    // released by the system however it ends.
    const int lock = ::open(QFile::encodeName(BrowserBridge::lockPath()).constData(),
                            O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0) {
        complain(QStringLiteral("Cannot open ") + BrowserBridge::lockPath());
        return 1;
    }
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        complain(QStringLiteral("Another bridge is running"));
        return 3;
    }

    // SIGTERM and SIGINT end the browser before the bridge.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return 1;
    QSocketNotifier signalNotifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    std::signal(SIGTERM, forwardSignal);
    std::signal(SIGINT, forwardSignal);
    std::signal(SIGHUP, SIG_IGN);

    BrowserBridgeServer server;
    QObject::connect(&server, &BrowserBridgeServer::finished, &app, &QCoreApplication::quit);
    int status = 0;
    server.start(BrowserBridge::socketPath(), browser, arguments, [&](const QString &failed) {
        if (failed.isEmpty())
            return;
        complain(failed);
        status = 1;
        QCoreApplication::quit();
    });
    const int ran = QCoreApplication::exec();
    return status != 0 ? status : ran;
}
