// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// A private desktop session for the real binary: a virtual X server and,
// for a Wayland session, weston nested in it. Weston's x11 backend gives it
// a seat (a seat-less weston makes Qt 6.4 crash in its text-input code):
// the keys xdotool sends to weston's X window reach weston's seat, which
// passes them to the focused Wayland client.
class GraphicalSession
{
public:
    enum class Kind { x11, wayland };

    // The session a run asks for: RINGLOFT_TEST_SESSION=wayland, else X11.
    static Kind requested();

    explicit GraphicalSession(Kind kind = requested());
    ~GraphicalSession();
    GraphicalSession(const GraphicalSession &) = delete;
    GraphicalSession &operator=(const GraphicalSession &) = delete;

    Kind kind() const { return m_kind; }
    bool isWayland() const { return m_kind == Kind::wayland; }

    // Starts the servers, with what they need kept under `folder`, and, for
    // Wayland, gives weston's window the X input focus. Says why not in
    // error() when it fails.
    bool start(const QString &folder);
    void stop();
    QString error() const { return m_error; }

    // What a process of the session finds in its environment. An X11
    // session: DISPLAY and the xcb platform. A Wayland one: WAYLAND_DISPLAY,
    // XDG_SESSION_TYPE=wayland and weston's runtime folder, with no DISPLAY
    // and no QT_QPA_PLATFORM, so that Qt has to pick Wayland by itself as in
    // a desktop's session, and cannot fall back to X.
    void addToApplication(QProcessEnvironment &environment) const;
    // What the tools that drive it from outside need: both displays.
    void addToTools(QProcessEnvironment &environment) const;

    // Runs a tool of the session (xdotool, xclip, wl-copy, wl-paste) to its
    // end and returns its output, trimmed; `input` goes to its standard
    // input. Empty when it could not run or took longer than 10 seconds.
    QString runTool(const QString &program, const QStringList &arguments,
                    const QByteArray &input = {}) const;

    // The clipboard as another client of the session sees it, and setting
    // it from another client. A Wayland client reads or sets the clipboard
    // only while it has the keyboard: wl-paste and wl-copy take it for a
    // moment from the focused window and give it back when they are done.
    QString clipboardText() const;
    void setClipboardText(const QString &text) const;

private:
    bool startXServer();
    bool startCompositor(const QString &folder);

    Kind m_kind;
    QProcess m_xserver;
    QProcess m_compositor;
    QString m_display;
    QString m_runtimeDir;
    QString m_waylandDisplay;
    QString m_compositorLog;
    QString m_error;
};
