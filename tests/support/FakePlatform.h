// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FakeTabScanSource.h"
#include "platform/ChromiumBrowser.h"
#include "platform/Clipboard.h"
#include "platform/UrlOpener.h"

#include <QList>
#include <QSet>
#include <QUrl>

#include <memory>

// A desktop whose handled schemes are listed, recording what it opens. It
// answers at once, or, with `answerLater`, only when the test calls
// answerPending().
class FakeUrlOpener final : public UrlOpener
{
public:
    QSet<QString> handledSchemes { QStringLiteral("tel"),
                                   QStringLiteral("sms"),
                                   QStringLiteral("mailto"),
                                   QStringLiteral("facetime"),
                                   QStringLiteral("facetime-audio"),
                                   QStringLiteral("http"),
                                   QStringLiteral("https") };
    bool handOverSucceeds = true;
    bool answerLater = false;
    // The URLs the desktop took.
    QStringList opened;
    // The URLs waiting for their answer, in the order they were asked.
    QStringList pending;

    bool hasHandler(const QString &scheme) const override
    {
        return handledSchemes.contains(scheme);
    }
    void open(const QString &url, Answer answer) override
    {
        if (answerLater) {
            pending.append(url);
            m_answers.append(std::move(answer));
            return;
        }
        if (handOverSucceeds)
            opened.append(url);
        answer(handOverSucceeds);
    }
    // Answers the oldest waiting URL.
    void answerPending(bool handedOver)
    {
        if (m_answers.isEmpty())
            return;
        const QString url = pending.takeFirst();
        const Answer answer = m_answers.takeFirst();
        if (handedOver)
            opened.append(url);
        answer(handedOver);
    }

private:
    QList<Answer> m_answers;
};

class FakeClipboard final : public Clipboard
{
public:
    QString contents;
    int writes = 0;

    void setText(const QString &text) override
    {
        contents = text;
        ++writes;
    }
    QString text() const override { return contents; }
};

// A browser that opens everything, or refuses with `failure`.
class FakeChromiumBrowser final : public ChromiumBrowser
{
public:
    QString failure;
    QList<QUrl> opened;

    void open(const QUrl &url, Completion completion) override
    {
        if (failure.isEmpty())
            opened.append(url);
        completion({ failure, failure.isEmpty() ? QStringLiteral("chromium") : QString() });
    }
};

// Installs fakes into CallsManager::shared() for the lifetime of the object
// and puts the desktop's own parts back afterwards.
class FakePlatform
{
public:
    FakePlatform();
    ~FakePlatform();
    FakePlatform(const FakePlatform &) = delete;
    FakePlatform &operator=(const FakePlatform &) = delete;

    std::shared_ptr<FakeUrlOpener> urlOpener = std::make_shared<FakeUrlOpener>();
    std::shared_ptr<FakeClipboard> clipboard = std::make_shared<FakeClipboard>();
    std::shared_ptr<FakeChromiumBrowser> chromium = std::make_shared<FakeChromiumBrowser>();
    // The tabs scanned after a new meeting, in Chromium and in the default
    // browser.
    std::shared_ptr<FakeTabScanSource> chromiumTabs = std::make_shared<FakeTabScanSource>();
    std::shared_ptr<FakeTabScanSource> defaultBrowserTabs = std::make_shared<FakeTabScanSource>();
};
