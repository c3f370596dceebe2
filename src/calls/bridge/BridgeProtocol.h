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

#include <QString>

#include <sys/types.h>

namespace BrowserBridge {

// $XDG_RUNTIME_DIR/ringloft (or Qt's private runtime folder when the
// variable is unset).
QString socketDirectory();
QString socketPath();
QString lockPath();

// Creates the socket folder with mode 0700, narrows an existing one to it,
// and refuses a folder that is a symbolic link or belongs to someone else.
bool makeSocketDirectory(QString *error);

// The user id of the process at the other end of a connected Unix socket,
// or -1 when the system does not say.
qint64 peerUid(int socketDescriptor);
// Whether that process runs as the same user as this one.
bool peerIsSameUser(int socketDescriptor);

// The longest request line the bridge reads.
constexpr qsizetype maximumRequestSize = 64 * 1024;
// The longest answer line Ringloft reads.
constexpr qsizetype maximumAnswerSize = 16 * 1024 * 1024;

} // namespace BrowserBridge
