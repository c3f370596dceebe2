// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What Ringloft and ringloft-browser-bridge share: where the bridge listens
// and how a peer is checked. The bridge answers one request per connection;
// a request and its answer are each one line of compact JSON:
//
//   {"open": "https://...", "newWindow": false}  ->  {"ok": true} or {"error": "..."}
//   {"list": true}                               ->  {"windows": <scan answer>}
//
// where <scan answer> is a list of windows, each a list of a "Window ID: "
// text and a list of tabs, each a list of a "Title: " and a "URL: " text.

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>
#include <sys/types.h>

namespace BrowserBridge {

// Whether `path` is a folder of this user that nobody else may enter: not
// a symbolic link, owned by this user, mode 0700. When not, `reason` says
// why, naming the folder.
bool isPrivateFolder(const QString &path, QString *reason);

// The user's runtime folder: $XDG_RUNTIME_DIR when it is private, else
// Qt's own fallback when that one is. Empty when neither is (or Qt has no
// fallback), with the reason in `error`.
QString runtimeDirectory(QString *error = nullptr);

// <runtime folder>/ringloft and the files in it; empty when there is no
// private runtime folder (never a path at the root of the file system).
QString socketDirectory(QString *error = nullptr);
QString socketPath(QString *error = nullptr);
QString lockPath();

// Creates the socket folder with mode 0700, narrows an existing one to it,
// and refuses a folder that is a symbolic link or belongs to someone else,
// or a runtime folder that is not private.
bool makeSocketDirectory(QString *error);

// What a client checks before it sends anything: the runtime folder and
// the socket folder are private. False, with the reason, when they are
// not; `absent` tells apart a socket folder that does not exist (no bridge
// has run) from one that is not private.
bool socketDirectoryIsPrivate(QString *error, bool *absent = nullptr);

// The user id of the process at the other end of a connected Unix socket,
// or -1 when the system does not say.
qint64 peerUid(int socketDescriptor);
// Whether that process runs as the same user as this one.
bool peerIsSameUser(int socketDescriptor);

// The longest request line the bridge reads.
constexpr qsizetype maximumRequestSize = 64 * 1024;
// The longest answer line Ringloft reads.
constexpr qsizetype maximumAnswerSize = 16 * 1024 * 1024;

// What a request line asks for: an object with "open" asks to open that
// address (whatever it holds; a value that is not a text is an empty
// address); otherwise a true "list" asks for the windows; anything else,
// JSON or not, is unknown.
struct Request
{
    enum Kind { unknown, open, list };
    Kind kind = unknown;
    QString url;
    bool newWindow = false;

    bool operator==(const Request &) const = default;
};
Request readRequest(const QByteArray &line);

// The answer on the first line of what Ringloft received (all of it when no
// line has ended), or nothing when that line is not a JSON object.
std::optional<QJsonObject> readAnswer(const QByteArray &received);

} // namespace BrowserBridge
