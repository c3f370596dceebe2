// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BrowserWindow.h"
#include "CallTypes.h"
#include "CallsManagerError.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class ChromiumBrowser;
class Clipboard;
class StoredPreferences;
class TabScanSource;
class UrlOpener;

// Builds the URL for a kind of call and hands it to the desktop or to the
// browser. One instance serves the whole application (`shared()`); its
// platform parts can be replaced, which is how the tests run it.
class CallsManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString lastCallDestinationValue READ lastCallDestinationValue NOTIFY
                   lastCallDestinationValueChanged FINAL)

public:
    using Completion = std::function<void(const CallResult &)>;

    static CallsManager &shared();

    // Removes every "-", ".", "/" and plain space; nothing else.
    static QString cleanNumber(const QString &number);
    static CallTypes recognizeTelcoType(const QString &address);

    // The direct launches. Each completion is called exactly once, with
    // the value as given once the desktop has taken the URL, or with the
    // reason it was not launched; a value that is refused before anything
    // is handed over is answered before the call returns. A value with
    // nothing left after cleaning but white space fails with the kind's
    // usual error ("Error creating call: ...").
    void makeCall(const QString &number, Completion completion);
    void sendText(const QString &value, Completion completion);
    void makeFacetimeCall(const QString &value, Completion completion);
    void makeFacetimeAudioCall(const QString &value, Completion completion);
    void sendEMail(const QString &address, Completion completion);

    // Opens a meeting address in the browser; the completion gets the
    // address once the browser (or the desktop) has taken it, or the
    // reason it did not.
    void openTelco(const QString &address, Completion completion);
    // Opens Google Meet (`googleMeet`) or a new meeting (`googleMeetNew`);
    // the completion is called later, once the browser has been scanned
    // for the new meeting's address, or as soon as the address could not be
    // opened (then no scan is made). Other kinds do nothing.
    void openGoogleMeet(CallTypes kind, Completion completion);

    // Opens a web address (http or https) in Chromium when
    // useChromeAsDefaultBrowser is on, else with the desktop's default
    // browser; Chromium's failure falls back to the default browser. The
    // completion, when given, gets the address or the reason
    // (errorCreatingTelco) nothing opened it.
    void openInBrowser(const QString &address, Completion completion = {});
    void openInChrome(const QString &address, Completion completion = {});
    void openInDefaultBrowser(const QString &address, Completion completion = {});

    void copyToClipboard(const QString &text);

    // Read from the stored preferences at each use.
    bool useChromeAsDefaultBrowser() const;
    bool copyNumberURLToClipBoard() const;

    QString lastCallDestinationValue() const { return m_lastCallDestinationValue; }

    // The scripts that list a browser's windows and tabs (see ScanAnswer
    // for the shape of their answer).
    static const QString &myAppleScriptSafari();
    static const QString &myAppleScriptChrome();

    // Schedules scanBrowserForMeeting() 5 seconds from now, on the main
    // thread, and returns at once.
    void runAppleScriptDelayed(Completion completion);
    // Looks for the new meeting's tab, keeps its address in
    // lastCallDestinationValue (copied to the clipboard when the user wants
    // it) and reports it, or the failure, to the completion.
    void scanBrowserForMeeting(const Completion &completion);
    // The windows and tabs of the browser used for meetings; empty when it
    // does not answer. Blocks for a bounded time (see TabScanSource).
    QList<BrowserWindow> runAppleScript();
    // The address of the first tab titled "Meet - ~new", or empty.
    static QString findMeetingURL(const QList<BrowserWindow> &windows);

    // Platform parts. The defaults are the desktop's own.
    void setUrlOpener(std::shared_ptr<UrlOpener> opener);
    void setClipboard(std::shared_ptr<Clipboard> clipboard);
    void setChromiumBrowser(std::shared_ptr<ChromiumBrowser> browser);
    UrlOpener &urlOpener();
    Clipboard &clipboard();
    ChromiumBrowser &chromiumBrowser();
    // Where the tabs come from: the browser bridge's Chromium when
    // useChromeAsDefaultBrowser is on, Firefox's session otherwise.
    void setChromiumTabScanSource(std::shared_ptr<TabScanSource> source);
    void setDefaultBrowserTabScanSource(std::shared_ptr<TabScanSource> source);
    TabScanSource &chromiumTabScanSource();
    TabScanSource &defaultBrowserTabScanSource();
    // How long after opening a new meeting the browser is scanned; tests
    // shorten it.
    static constexpr std::chrono::milliseconds defaultScanDelay { 5000 };
    void setScanDelay(std::chrono::milliseconds delay);

Q_SIGNALS:
    void lastCallDestinationValueChanged();

private:
    CallsManager();
    ~CallsManager() override;

    // The common steps of the five direct launches: `value` is what
    // follows the kind's prefix, `input` the value as given.
    void launch(CallTypes kind, const QString &value, const QString &input,
                const QString &failureText, Completion completion);
    void scheduleScan(Completion completion, std::shared_ptr<const bool> abandoned);
    static QString cleanUnlessAddress(const QString &value);
    void setLastCallDestinationValue(const QString &value);

    StoredPreferences *m_preferences;
    std::shared_ptr<UrlOpener> m_urlOpener;
    std::shared_ptr<Clipboard> m_clipboard;
    std::shared_ptr<ChromiumBrowser> m_chromiumBrowser;
    std::shared_ptr<TabScanSource> m_chromiumTabScanSource;
    std::shared_ptr<TabScanSource> m_defaultBrowserTabScanSource;
    std::chrono::milliseconds m_scanDelay = defaultScanDelay;
    QString m_lastCallDestinationValue;
};
