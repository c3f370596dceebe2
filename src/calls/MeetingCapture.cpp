// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Finding a new meeting's address among the browser's tabs.
#include "CallsLog.h"
#include "CallsManager.h"
#include "ChromiumBridgeScanSource.h"
#include "FirefoxSessionScanSource.h"
#include "platform/Diagnostics.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

namespace {

// The scan scripts for the browsers' scripting bridge, which differ only in
// the application they address. On Linux they are not run: they document
// what every source of tabs answers (see ScanAnswer).
QString scanScript(QLatin1String application)
{
    const QLatin1String lines[] = {
        QLatin1String("        set windows_list to {}"),
        QLatin1String(""),
        QLatin1String("        tell application \"%1\""),
        QLatin1String("            set window_list to every window # get the windows"),
        QLatin1String(""),
        QLatin1String("            repeat with the_window in window_list # for every window"),
        QLatin1String("                set window_tabs to {}"),
        QLatin1String(""),
        QLatin1String("                set window_name to the id of the_window"),
        QLatin1String("                set tab_list to every tab in the_window # get the tabs"),
        QLatin1String("                set this_window to {}"),
        QLatin1String(""),
        QLatin1String("                repeat with the_tab in tab_list # for every tab"),
        QLatin1String("                    set the_url to the URL of the_tab # grab the URL"),
        QLatin1String("                    set the_title to the title of the_tab # grab the title"),
        QLatin1String(""),
        QLatin1String(""),
        QLatin1String("                    set local_tab to {\"Title: \" & the_title, \"URL: \" & "
                      "the_url}"),
        QLatin1String("                    set window_tabs to window_tabs & {local_tab}"),
        QLatin1String("                end repeat"),
        QLatin1String(""),
        QLatin1String("                set this_window to {{\"Window ID: \" & window_name, "
                      "window_tabs}}"),
        QLatin1String("                set windows_list to windows_list & this_window"),
        QLatin1String("            end repeat"),
        QLatin1String(""),
        QLatin1String(""),
        QLatin1String("            return windows_list"),
        QLatin1String("        end tell"),
    };
    QStringList joined;
    for (const QLatin1String line : lines)
        joined.append(line);
    return joined.join(u'\n').arg(application);
}

const QString meetingTabMarker = QStringLiteral("Meet - ~new");

} // namespace

const QString &CallsManager::myAppleScriptSafari()
{
    static const QString script = scanScript(QLatin1String("Safari"));
    return script;
}

const QString &CallsManager::myAppleScriptChrome()
{
    static const QString script = scanScript(QLatin1String("Google Chrome"));
    return script;
}

void CallsManager::runAppleScriptDelayed(Completion completion)
{
    scheduleScan(std::move(completion), nullptr);
}

void CallsManager::scheduleScan(Completion completion, std::shared_ptr<const bool> abandoned)
{
    const double seconds = double(m_scanDelay.count()) / 1000.0;
    Diagnostics::print(QStringLiteral("Run Apple Script Delayed ")
                       + QString::number(seconds, 'f', 1) + QStringLiteral(" seconds"));
    // The timer belongs to this object: a scan never outlives the manager.
    // A coarse timer could fire a quarter of a second early.
    QTimer::singleShot(
        m_scanDelay, Qt::PreciseTimer, this,
        [this, completion = std::move(completion), abandoned = std::move(abandoned)] {
            if (!abandoned || !*abandoned)
                scanBrowserForMeeting(completion);
        });
}

void CallsManager::scanBrowserForMeeting(const Completion &completion)
{
    setLastCallDestinationValue(QString());
    setLastCallDestinationValue(findMeetingURL(runAppleScript()));
    if (!m_lastCallDestinationValue.isEmpty()) {
        completion(m_lastCallDestinationValue);
        return;
    }
    completion(CallsManagerError::errorCreatingTelco(QStringLiteral(
        "Couldn't find the url for the telco, you might have accidentaly closed the browser. "
        "The call will not be registered in recents.")));
}

QList<BrowserWindow> CallsManager::runAppleScript()
{
    const bool chrome = useChromeAsDefaultBrowser();
    Diagnostics::print(chrome ? QStringLiteral("Chrome") : QStringLiteral("Safari"));
    Diagnostics::print(QStringLiteral("Running Apple Script ")
                       + (chrome ? myAppleScriptChrome() : myAppleScriptSafari()));
    TabScanSource &source = chrome ? chromiumTabScanSource() : defaultBrowserTabScanSource();
    return readScanAnswer(source.scan());
}

QString CallsManager::findMeetingURL(const QList<BrowserWindow> &windows)
{
    const QString rule(45, u'-');
    Diagnostics::print(rule);
    for (const QString &line : debugRendering(windows).split(u'\n'))
        Diagnostics::print(line);
    Diagnostics::print(rule);
    for (const BrowserWindow &window : windows) {
        for (const Tab &tab : window.tabs) {
            if (tab.title == meetingTabMarker)
                return tab.url;
        }
    }
    return {};
}

void CallsManager::setScanDelay(std::chrono::milliseconds delay)
{
    m_scanDelay = delay;
}

void CallsManager::setChromiumTabScanSource(std::shared_ptr<TabScanSource> source)
{
    m_chromiumTabScanSource = std::move(source);
}

void CallsManager::setDefaultBrowserTabScanSource(std::shared_ptr<TabScanSource> source)
{
    m_defaultBrowserTabScanSource = std::move(source);
}

TabScanSource &CallsManager::chromiumTabScanSource()
{
    if (!m_chromiumTabScanSource)
        m_chromiumTabScanSource = std::make_shared<ChromiumBridgeScanSource>();
    return *m_chromiumTabScanSource;
}

TabScanSource &CallsManager::defaultBrowserTabScanSource()
{
    if (!m_defaultBrowserTabScanSource)
        m_defaultBrowserTabScanSource = std::make_shared<FirefoxSessionScanSource>();
    return *m_defaultBrowserTabScanSource;
}
