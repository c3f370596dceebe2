// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <chrono>
#include <functional>

// The desktop's URL-opening service: hands a URL to the application the
// user's desktop associates with its scheme.
class UrlOpener
{
public:
    // Whether the desktop took the URL: false when it could not be handed
    // over or the desktop refused it.
    using Answer = std::function<void(bool handedOver)>;

    virtual ~UrlOpener() = default;

    // Whether some application on this desktop opens links of `scheme`.
    virtual bool hasHandler(const QString &scheme) const = 0;

    // Hands the URL text over, exactly as written. The answer is called
    // exactly once, on the calling thread, possibly before open() returns;
    // open() itself never waits for the desktop.
    virtual void open(const QString &url, Answer answer) = 0;
};

// xdg-open with the URL as its only argument (never through a shell);
// inside Flatpak the OpenURI portal, whose reply is the answer.
//
// xdg-open either hands the URL to the desktop's own opener and exits, or
// (on a desktop it does not know) runs the handler itself and stays as long
// as the handler does. So it is given `answerWait`: an exit within that
// time decides (0 taken, anything else refused, as is a failure to start
// it); still running then counts as taken. Either way it runs on after the
// answer, in a session of its own, and is neither killed nor left a zombie
// when Ringloft quits or the opener goes.
class DesktopUrlOpener final : public UrlOpener
{
public:
    static constexpr std::chrono::milliseconds defaultAnswerWait { 2000 };

    explicit DesktopUrlOpener(std::chrono::milliseconds answerWait = defaultAnswerWait);

    bool hasHandler(const QString &scheme) const override;
    void open(const QString &url, Answer answer) override;

private:
    std::chrono::milliseconds m_answerWait;
};
