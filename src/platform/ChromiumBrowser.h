// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// A browser of the Chromium family (Google Chrome, Chromium), used for web
// meetings with Ringloft's own profile.
class ChromiumBrowser
{
public:
    struct OpenResult
    {
        // Empty on success; otherwise a sentence for the log.
        QString error;
        // The application that opened the address ("chromium", ...).
        QString applicationId;
        bool succeeded() const { return error.isEmpty(); }
    };
    using Completion = std::function<void(const OpenResult &)>;

    virtual ~ChromiumBrowser() = default;

    // Opens an http or https address; the completion is called exactly once,
    // possibly before open() returns.
    virtual void open(const QUrl &url, Completion completion) = 0;
};

// The browser executable to use: `configured` (a name on PATH or an
// absolute path) when set and executable, otherwise the first of
// google-chrome-stable, google-chrome, chromium, chromium-browser on PATH.
// Empty when none is installed.
QString findChromiumExecutable(const QString &configured = {});

// The arguments every start of the browser gets: Ringloft's profile, no
// first-run questions, and --no-sandbox only when running as root (where
// Chromium refuses to start otherwise).
QStringList chromiumBaseArguments(const QString &profileDirectory);

// Starts the browser detached with the address, in Ringloft's profile.
class DetachedChromiumBrowser final : public ChromiumBrowser
{
public:
    // `executable` as configured by the user; empty means "look on PATH".
    explicit DetachedChromiumBrowser(QString configuredExecutable = {});
    void open(const QUrl &url, Completion completion) override;

private:
    QString m_configuredExecutable;
};
