// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

class QSocketNotifier;

// A browser started with --remote-debugging-pipe: the browser reads DevTools
// commands from its file descriptor 3 and writes answers and events to 4,
// each message JSON ended by a NUL byte. The browser quits when the pipe
// closes, and the pipe closes when the browser quits, so the two live
// exactly as long as each other.
class DevToolsPipe : public QObject
{
    Q_OBJECT
public:
    // `result` is the command's result; on failure `error` says why.
    using Reply = std::function<void(const QJsonObject &result, const QString &error)>;

    explicit DevToolsPipe(QObject *parent = nullptr);
    ~DevToolsPipe() override;

    // Starts `program` with `arguments`, the browser's output discarded.
    bool start(const QString &program, const QStringList &arguments, QString *error);

    void call(const QString &method, const QJsonObject &params, Reply reply);

    // Asks the browser to quit and waits for it.
    void close();

    // One message of the browser, taken off the front of `buffer` once its
    // NUL has arrived. An event answers no command and has the id -1; a
    // refused command has an empty result and the browser's reason.
    struct Message
    {
        int id = -1;
        QJsonObject result;
        QString error;
    };
    static std::optional<Message> takeMessage(QByteArray &buffer);

Q_SIGNALS:
    // The browser has gone: it quit, crashed or closed the pipe.
    void closed();

private:
    void readAvailable();
    void fail();

    int m_commands = -1;
    int m_answers = -1;
    qint64 m_pid = -1;
    QSocketNotifier *m_notifier = nullptr;
    QByteArray m_buffer;
    int m_nextId = 1;
    QHash<int, Reply> m_pending;
};
