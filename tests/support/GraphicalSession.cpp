// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "GraphicalSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

namespace {

QString tool(const char *name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

// Stops a process this session started, politely first.
void stopProcess(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

const QString waylandSocket = QStringLiteral("wayland-ringloft-test");

} // namespace

GraphicalSession::Kind GraphicalSession::requested()
{
    return qEnvironmentVariable("RINGLOFT_TEST_SESSION") == QLatin1String("wayland") ? Kind::wayland
                                                                                     : Kind::x11;
}

GraphicalSession::GraphicalSession(Kind kind)
    : m_kind(kind)
{
}

GraphicalSession::~GraphicalSession()
{
    stop();
}

bool GraphicalSession::start(const QString &folder)
{
    QStringList needed = { QStringLiteral("Xvfb"), QStringLiteral("xdotool") };
    needed += isWayland() ? QStringList { QStringLiteral("weston"), QStringLiteral("wl-copy"),
                                          QStringLiteral("wl-paste") }
                          : QStringList { QStringLiteral("xclip") };
    for (const QString &name : std::as_const(needed)) {
        if (QStandardPaths::findExecutable(name).isEmpty()) {
            m_error = name + QStringLiteral(" is not installed");
            return false;
        }
    }
    return startXServer() && (!isWayland() || startCompositor(folder));
}

bool GraphicalSession::startXServer()
{
    // Xvfb picks a free display itself and writes its number on stdout, so
    // tests and other X servers starting at the same moment never collide.
    // RINGLOFT_TEST_SCREEN (such as 1600x1000) sets the screen's size.
    const QString screen = qEnvironmentVariable("RINGLOFT_TEST_SCREEN", QStringLiteral("1024x768"));
    m_xserver.start(tool("Xvfb"),
                    { QStringLiteral("-displayfd"), QStringLiteral("1"),
                      QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-screen"),
                      QStringLiteral("0"), screen + QStringLiteral("x24") });
    if (!m_xserver.waitForStarted()) {
        m_error = QStringLiteral("Xvfb did not start");
        return false;
    }
    QByteArray announced;
    if (!QTest::qWaitFor(
            [&] { return (announced += m_xserver.readAllStandardOutput()).contains('\n'); },
            20000)) {
        m_error = QStringLiteral("Xvfb announced no display");
        return false;
    }
    m_display = u':' + QString::fromLatin1(announced.trimmed());
    return true;
}

bool GraphicalSession::startCompositor(const QString &folder)
{
    // Weston wants its runtime folder private to the user.
    m_runtimeDir = folder + QStringLiteral("/wayland-runtime");
    QDir().mkpath(m_runtimeDir);
    QFile::setPermissions(m_runtimeDir,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_compositorLog = folder + QStringLiteral("/weston.log");
    QFile::remove(m_compositorLog);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtimeDir);
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    m_compositor.setProcessEnvironment(environment);
    m_compositor.setProcessChannelMode(QProcess::ForwardedChannels);
    m_compositor.start(tool("weston"),
                       { QStringLiteral("--backend=x11-backend.so"), QStringLiteral("--no-config"),
                         QStringLiteral("--use-pixman"), QStringLiteral("--width=1024"),
                         QStringLiteral("--height=768"),
                         QStringLiteral("--socket=") + waylandSocket,
                         QStringLiteral("--log=") + m_compositorLog });
    if (!m_compositor.waitForStarted()) {
        m_error = QStringLiteral("weston did not start");
        return false;
    }
    const QString socket = m_runtimeDir + u'/' + waylandSocket;
    if (!QTest::qWaitFor(
            [&] {
                return QFileInfo(socket).exists() || m_compositor.state() == QProcess::NotRunning;
            },
            20000)
        || m_compositor.state() == QProcess::NotRunning) {
        QFile log(m_compositorLog);
        m_error = QStringLiteral("weston did not open its socket: ")
            + QString::fromUtf8(log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray());
        return false;
    }
    m_waylandDisplay = waylandSocket;

    // Weston draws in one X window and takes the keyboard through it: with
    // no window manager, it has the X focus only when given it.
    QString window;
    if (!QTest::qWaitFor(
            [&] {
                window = runTool(tool("xdotool"),
                                 { QStringLiteral("search"), QStringLiteral("--class"),
                                   QStringLiteral("weston") });
                return !window.isEmpty();
            },
            20000)) {
        m_error = QStringLiteral("weston's X window did not appear");
        return false;
    }
    window = window.section(u'\n', 0, 0);
    runTool(tool("xdotool"), { QStringLiteral("windowfocus"), QStringLiteral("--sync"), window });
    return true;
}

void GraphicalSession::stop()
{
    stopProcess(m_compositor);
    stopProcess(m_xserver);
}

void GraphicalSession::addToApplication(QProcessEnvironment &environment) const
{
    if (isWayland()) {
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), m_waylandDisplay);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtimeDir);
        environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    } else {
        environment.insert(QStringLiteral("DISPLAY"), m_display);
        environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("x11"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    }
}

void GraphicalSession::addToTools(QProcessEnvironment &environment) const
{
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    if (isWayland()) {
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), m_waylandDisplay);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtimeDir);
    } else {
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    }
}

QString GraphicalSession::runTool(const QString &program, const QStringList &arguments,
                                  const QByteArray &input) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    addToTools(environment);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!input.isEmpty() && process.waitForStarted()) {
        process.write(input);
        process.closeWriteChannel();
    }
    if (!process.waitForFinished(10000)) {
        stopProcess(process);
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QString GraphicalSession::clipboardText() const
{
    if (isWayland())
        return runTool(tool("wl-paste"), { QStringLiteral("--no-newline") });
    return runTool(
        tool("xclip"),
        { QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard") });
}

void GraphicalSession::setClipboardText(const QString &text) const
{
    // Both stay in the background serving the text until another client
    // takes the clipboard; wl-copy may set it only after it returned.
    if (isWayland())
        runTool(tool("wl-copy"), {}, text.toUtf8());
    else
        runTool(tool("xclip"), { QStringLiteral("-selection"), QStringLiteral("clipboard") },
                text.toUtf8());
}
