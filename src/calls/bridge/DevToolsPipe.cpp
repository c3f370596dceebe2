// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "DevToolsPipe.h"

#include <QFile>
#include <QJsonDocument>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

// Longest message kept while waiting for its end; a page title or address
// never comes near it.
static constexpr qsizetype maximumMessageSize = 64 * 1024 * 1024;

DevToolsPipe::DevToolsPipe(QObject *parent)
    : QObject(parent)
{
}

DevToolsPipe::~DevToolsPipe()
{
    close();
}

bool DevToolsPipe::start(const QString &program, const QStringList &arguments, QString *error)
{
    int toBrowser[2];
    int fromBrowser[2];
    if (::pipe2(toBrowser, O_CLOEXEC) != 0) {
        *error = QStringLiteral("Cannot create the DevTools pipe");
        return false;
    }
    if (::pipe2(fromBrowser, O_CLOEXEC) != 0) {
        ::close(toBrowser[0]);
        ::close(toBrowser[1]);
        *error = QStringLiteral("Cannot create the DevTools pipe");
        return false;
    }

    // Everything the child needs is prepared before fork(): after it, only
    // async-signal-safe calls.
    QList<QByteArray> storage { QFile::encodeName(program) };
    for (const QString &argument : arguments)
        storage.append(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &item : storage)
        argv.push_back(item.data());
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid < 0) {
        *error = QStringLiteral("Cannot start the browser");
        return false;
    }
    if (pid == 0) {
        // Lift both ends above 4 first so that the dup2() below never
        // overwrites one with the other.
        const int commands = ::fcntl(toBrowser[0], F_DUPFD, 10);
        const int answers = ::fcntl(fromBrowser[1], F_DUPFD, 10);
        const int nullDevice = ::open("/dev/null", O_RDWR);
        if (commands < 0 || answers < 0 || nullDevice < 0 || ::dup2(commands, 3) != 3
            || ::dup2(answers, 4) != 4 || ::dup2(nullDevice, 0) != 0 || ::dup2(nullDevice, 1) != 1
            || ::dup2(nullDevice, 2) != 2)
            ::_exit(127);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(toBrowser[0]);
    ::close(fromBrowser[1]);
    m_pid = pid;
    m_commands = toBrowser[1];
    m_answers = fromBrowser[0];
    // Writing to a browser that has just quit must not kill the bridge.
    std::signal(SIGPIPE, SIG_IGN);

    m_notifier = new QSocketNotifier(m_answers, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &DevToolsPipe::readAvailable);
    return true;
}

void DevToolsPipe::call(const QString &method, const QJsonObject &params, Reply reply)
{
    if (m_commands < 0) {
        reply({}, QStringLiteral("The browser is not running"));
        return;
    }
    const int id = m_nextId++;
    QJsonObject message { { QStringLiteral("id"), id }, { QStringLiteral("method"), method } };
    if (!params.isEmpty())
        message.insert(QStringLiteral("params"), params);
    QByteArray bytes = QJsonDocument(message).toJson(QJsonDocument::Compact);
    bytes.append('\0');
    m_pending.emplace(id, std::move(reply));

    // Commands are short; the pipe takes them whole or the browser is gone.
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(m_commands, bytes.constData() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            fail();
            return;
        }
        written += n;
    }
}

void DevToolsPipe::readAvailable()
{
    char chunk[65536];
    const ssize_t n = ::read(m_answers, chunk, sizeof chunk);
    if (n < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    if (n <= 0) {
        fail();
        return;
    }
    m_buffer.append(chunk, n);
    while (const std::optional<Message> message = takeMessage(m_buffer)) {
        // Events are not asked for and not used.
        const auto found = m_pending.constFind(message->id);
        if (found == m_pending.constEnd())
            continue;
        const Reply reply = *found;
        m_pending.erase(found);
        reply(message->result, message->error);
    }
    if (m_buffer.size() > maximumMessageSize)
        fail();
}

std::optional<DevToolsPipe::Message> DevToolsPipe::takeMessage(QByteArray &buffer)
{
    const qsizetype end = buffer.indexOf('\0');
    if (end < 0)
        return std::nullopt;
    const QJsonObject message = QJsonDocument::fromJson(buffer.left(end)).object();
    buffer.remove(0, end + 1);
    Message taken;
    taken.id = message.value(QStringLiteral("id")).toInt(-1);
    if (message.contains(QStringLiteral("error"))) {
        taken.error = message.value(QStringLiteral("error"))
                          .toObject()
                          .value(QStringLiteral("message"))
                          .toString(QStringLiteral("error"));
    } else {
        taken.result = message.value(QStringLiteral("result")).toObject();
    }
    return taken;
}

void DevToolsPipe::fail()
{
    if (m_commands < 0)
        return;
    close();
    Q_EMIT closed();
}

void DevToolsPipe::close()
{
    if (m_commands < 0)
        return;
    delete m_notifier;
    m_notifier = nullptr;
    // Closing the command pipe is the browser's signal to quit.
    ::close(m_commands);
    ::close(m_answers);
    m_commands = m_answers = -1;
    int status = 0;
    for (int waited = 0; waited < 100; ++waited) {
        const pid_t done = ::waitpid(pid_t(m_pid), &status, WNOHANG);
        if (done != 0)
            break;
        if (waited == 50)
            ::kill(pid_t(m_pid), SIGTERM);
        ::usleep(100 * 1000);
    }
    if (::waitpid(pid_t(m_pid), &status, WNOHANG) == 0) {
        ::kill(pid_t(m_pid), SIGKILL);
        ::waitpid(pid_t(m_pid), &status, 0);
    }
    m_pid = -1;
    const QHash<int, Reply> pending = std::exchange(m_pending, {});
    for (const Reply &reply : pending)
        reply({}, QStringLiteral("The browser has quit"));
}
