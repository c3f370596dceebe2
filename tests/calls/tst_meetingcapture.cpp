// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a browser's windows and tabs and finding the new meeting among
// them, with the browsers faked.
#include "DiagnosticsCapture.h"
#include "FakePlatform.h"
#include "TestMain.h"
#include "calls/CallsManager.h"
#include "calls/ScanAnswer.h"
#include "platform/StoredPreferences.h"

#include <QSignalSpy>

// Follows a browser's answer from nested lists of labelled text to a meeting link.
// readScanAnswer() turns the lists into windows and tabs, findMeetingURL() picks the first tab
// with the exact title, and CallsManager starts the scan after a delay, keeps the link, copies it
// if asked and reports to the callback. The manager is shared by all tests, so init() shortens its
// delay and cleanup() restores it, while the fake platform is made anew each time. The metatype
// declarations let the answer and window types serve as table columns.
Q_DECLARE_METATYPE(ScanAnswer)
Q_DECLARE_METATYPE(QList<BrowserWindow>)

namespace {

using List = ScanAnswer::List;

// Puts the two labels in front, as the reader expects them: "Inbox" becomes "Title: Inbox". The
// outer QString finishes the string at once; if + yields a string builder, that could not turn
// into a ScanAnswer in one implicit step.
ScanAnswer tab(const QString &title, const QString &url)
{
    return List { QString(QStringLiteral("Title: ") + title),
                  QString(QStringLiteral("URL: ") + url) };
}

// The tabs go in as one nested list beside the label, not as further items of the window. Unlike a
// title, the id keeps its label when read, so the expected values say "Window ID: 1".
ScanAnswer window(const QString &id, List tabs)
{
    return List { QString(QStringLiteral("Window ID: ") + id), std::move(tabs) };
}

const QString meeting = QStringLiteral("https://meet.google.com/abc-defg-hij");
const QString notFound = QStringLiteral(
    "Error Creating telco in browser: Couldn't find the url for the telco, you might have "
    "accidentaly closed the browser. The call will not be registered in recents.");

} // namespace

class TestMeetingCapture : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void scriptsAreTheFixedTexts();
    void readScanAnswer_data();
    void readScanAnswer();
    void findMeetingURL_data();
    void findMeetingURL();
    void debugBlockFramesTheWindows();
    void scan_data();
    void scan();
    void everyMeetingGetsItsOwnScan();
    void scanWaitsFiveSecondsByDefault();

private:
    // Made in init() and dropped in cleanup(), so scan counts do not carry over from one test or
    // row to the next.
    std::unique_ptr<FakePlatform> m_platform;
    StoredPreferences m_preferences;
};

void TestMeetingCapture::init()
{
    m_platform = std::make_unique<FakePlatform>();
    // Both settings are set again before every row because scan() changes them and m_preferences
    // outlives the single test.
    m_preferences.setUseChromeAsDefaultBrowser(true);
    m_preferences.setCopyNumberURLToClipBoard(true);
    CallsManager::shared().setScanDelay(std::chrono::milliseconds(10));
}

void TestMeetingCapture::cleanup()
{
    // The delay belongs to the shared manager and would otherwise stay short after the test.
    CallsManager::shared().setScanDelay(CallsManager::defaultScanDelay);
    m_platform.reset();
}

void TestMeetingCapture::scriptsAreTheFixedTexts()
{
    const QString &safari = CallsManager::myAppleScriptSafari();
    const QString &chrome = CallsManager::myAppleScriptChrome();
    // The two scripts differ only in the application's name: "Google Chrome" is 7 characters
    // longer than "Safari", which is the step from 1002 to 1009.
    QCOMPARE(safari.size(), 1002);
    QCOMPARE(chrome.size(), 1009);
    // A final newline would also add an empty 29th line to the split below.
    QVERIFY(!safari.endsWith(u'\n'));

    const QStringList safariLines = safari.split(u'\n');
    const QStringList chromeLines = chrome.split(u'\n');
    QCOMPARE(safariLines.size(), 28);
    QCOMPARE(safariLines.at(0), QStringLiteral("        set windows_list to {}"));
    QCOMPARE(safariLines.at(1), QString());
    QCOMPARE(safariLines.at(2), QStringLiteral("        tell application \"Safari\""));
    QCOMPARE(chromeLines.at(2), QStringLiteral("        tell application \"Google Chrome\""));
    QCOMPARE(safariLines.at(17),
             QStringLiteral("                    set local_tab to {\"Title: \" & the_title, "
                            "\"URL: \" & the_url}"));
    QCOMPARE(safariLines.at(21),
             QStringLiteral("                set this_window to {{\"Window ID: \" & "
                            "window_name, window_tabs}}"));
    QCOMPARE(safariLines.at(26), QStringLiteral("            return windows_list"));
    QCOMPARE(safariLines.at(27), QStringLiteral("        end tell"));
    // Index 2 is the line that names the application, the only one allowed to differ.
    for (int line = 0; line < 28; ++line) {
        if (line != 2)
            QCOMPARE(chromeLines.at(line), safariLines.at(line));
    }
}

void TestMeetingCapture::readScanAnswer_data()
{
    QTest::addColumn<ScanAnswer>("answer");
    QTest::addColumn<QList<BrowserWindow>>("expected");
    const QString one = QStringLiteral("Window ID: 1");

    // The second window has no tabs and must still appear in the result.
    QTest::newRow("two windows")
        << ScanAnswer(List { window(QStringLiteral("1"),
                                    { tab(QStringLiteral("Inbox"), QStringLiteral("https://m/")),
                                      tab(QStringLiteral("Meet - ~new"), meeting) }),
                             window(QStringLiteral("2"), {}) })
        << QList<BrowserWindow> { { one,
                                    { { QStringLiteral("Inbox"), QStringLiteral("https://m/") },
                                      { QStringLiteral("Meet - ~new"), meeting } } },
                                  { QStringLiteral("Window ID: 2"), {} } };
    // tab() adds a label of its own, so the title arrives as "Title: Title: Meet - Title: ~new".
    // All three labels go, not just the leading one, and the same holds for "URL: " inside the
    // address.
    QTest::newRow("markers removed everywhere")
        << ScanAnswer(List { window(QStringLiteral("1"),
                                    { tab(QStringLiteral("Title: Meet - Title: ~new"),
                                          QStringLiteral("https://x/?q=URL: y")) }) })
        << QList<BrowserWindow> {
               { one, { { QStringLiteral("Meet - ~new"), QStringLiteral("https://x/?q=y") } } }
           };
    // Within one tab the last title and the last address win, here "b" and the second link. The
    // lower-case label, the empty answer and the nested list match nothing and are skipped.
    QTest::newRow("later items replace earlier, others ignored")
        << ScanAnswer(List { List {
               QStringLiteral("Window ID: 1"),
               List { List { QStringLiteral("Title: a"), QStringLiteral("url: lower case"),
                             ScanAnswer(), List { QStringLiteral("Title: nested") },
                             QStringLiteral("URL: https://first/"), QStringLiteral("Title: b"),
                             QStringLiteral("URL: https://second/") } } } })
        << QList<BrowserWindow> {
               { one, { { QStringLiteral("b"), QStringLiteral("https://second/") } } }
           };
    // The stray text costs window 1 both its good tabs, the one before it and the one after it,
    // while window 2 keeps its tab.
    QTest::newRow("a tab that is not a list empties the window")
        << ScanAnswer(
               List { List { QStringLiteral("Window ID: 1"),
                             List { tab(QStringLiteral("a"), QStringLiteral("https://a/")),
                                    QStringLiteral("Title: stray"),
                                    tab(QStringLiteral("b"), QStringLiteral("https://b/")) } },
                      window(QStringLiteral("2"),
                             { tab(QStringLiteral("c"), QStringLiteral("https://c/")) }) })
        << QList<BrowserWindow> { { one, {} },
                                  { QStringLiteral("Window ID: 2"),
                                    { { QStringLiteral("c"), QStringLiteral("https://c/") } } } };
    // "Window ID:7" counts as a label although no space follows the colon. "Window 8" lacks the
    // marker, so it does not replace it. The second tab list replaces the first instead of adding
    // to it.
    QTest::newRow("a second tab list starts afresh, labels need the marker")
        << ScanAnswer(List {
               List { QStringLiteral("Window ID:7"), QStringLiteral("Window 8"), ScanAnswer(),
                      List { tab(QStringLiteral("a"), QStringLiteral("https://a/")) },
                      List { tab(QStringLiteral("b"), QStringLiteral("https://b/")) } } })
        << QList<BrowserWindow> { { QStringLiteral("Window ID:7"),
                                    { { QStringLiteral("b"), QStringLiteral("https://b/") } } } };
    // One level up, the same kind of stray item discards the whole answer, including the first
    // window with its meeting.
    QTest::newRow("a window that is not a list empties everything") << ScanAnswer(
        List { window(QStringLiteral("1"), { tab(QStringLiteral("Meet - ~new"), meeting) }),
               QStringLiteral("Window ID: 2") }) << QList<BrowserWindow>();
    QTest::newRow("a text answer")
        << ScanAnswer(QStringLiteral("Window ID: 1")) << QList<BrowserWindow>();
    QTest::newRow("no answer") << ScanAnswer() << QList<BrowserWindow>();
    QTest::newRow("no windows") << ScanAnswer(List {}) << QList<BrowserWindow>();
}

void TestMeetingCapture::readScanAnswer()
{
    QFETCH(ScanAnswer, answer);
    QFETCH(QList<BrowserWindow>, expected);
    // The leading colons reach the free function, which the test function of the same name hides
    // inside the class.
    QCOMPARE(::readScanAnswer(answer), expected);
    // The JSON form the bridge sends reads back the same.
    QCOMPARE(::readScanAnswer(ScanAnswer::fromJson(answer.toJson())), expected);
}

void TestMeetingCapture::findMeetingURL_data()
{
    QTest::addColumn<QList<BrowserWindow>>("windows");
    QTest::addColumn<QString>("expected");
    const Tab other { QStringLiteral("Meet - abc"), QStringLiteral("https://meet.google.com/abc") };
    const Tab first { QStringLiteral("Meet - ~new"), meeting };
    const Tab second { QStringLiteral("Meet - ~new"), QStringLiteral("https://meet.google.com/x") };

    // The match is the second tab of its window, so the search has to pass over a tab that does
    // not fit. The later window holds a different link, which shows which of the two matches was
    // taken.
    QTest::newRow("earlier window wins")
        << QList<BrowserWindow> { { QStringLiteral("Window ID: 1"), { other, first } },
                                  { QStringLiteral("Window ID: 2"), { second } } }
        << meeting;
    // The near misses differ by case, by a trailing space and by extra letters, so neither a
    // prefix test nor a trimmed or case-blind comparison would pass.
    QTest::newRow("whole title, case-sensitive") << QList<BrowserWindow> {
        { QStringLiteral("Window ID: 1"),
          { other,
            { QStringLiteral("meet - ~new"), QStringLiteral("https://a/") },
            { QStringLiteral("Meet - ~new "), QStringLiteral("https://b/") },
            { QStringLiteral("Meet - ~newer"), QStringLiteral("https://c/") } } }
    } << QString();
    QTest::newRow("no windows") << QList<BrowserWindow>() << QString();
}

void TestMeetingCapture::findMeetingURL()
{
    QFETCH(QList<BrowserWindow>, windows);
    QFETCH(QString, expected);
    QCOMPARE(CallsManager::findMeetingURL(windows), expected);
}

void TestMeetingCapture::debugBlockFramesTheWindows()
{
    // The capture has to exist before the call whose output it collects.
    DiagnosticsCapture log;
    CallsManager::findMeetingURL(
        { { QStringLiteral("Window ID: 4"), { { QStringLiteral("Meet - ~new"), meeting } } } });
    const QString rule(45, u'-');
    // With a single line, first() and last() would be the same rule and both comparisons would
    // pass without any block between them.
    QVERIFY(log.lines().size() >= 3);
    QCOMPARE(log.lines().first(), rule);
    QCOMPARE(log.lines().last(), rule);
    // Drops the first and last line: of five lines, this keeps the three in the middle. Joining
    // them leaves open how the block is split into lines.
    const QString block = log.lines().mid(1, log.lines().size() - 2).join(u'\n');
    QVERIFY(block.contains(QStringLiteral("Window ID: 4")));
    QVERIFY(block.contains(meeting));
}

void TestMeetingCapture::scan_data()
{
    QTest::addColumn<bool>("useChrome");
    QTest::addColumn<bool>("copy");
    QTest::addColumn<bool>("found");

    QTest::newRow("chrome, copied") << true << true << true;
    QTest::newRow("chrome, not copied") << true << false << true;
    QTest::newRow("default browser, copied") << false << true << true;
    QTest::newRow("nothing found") << true << true << false;
}

void TestMeetingCapture::scan()
{
    QFETCH(bool, useChrome);
    QFETCH(bool, copy);
    QFETCH(bool, found);
    m_preferences.setUseChromeAsDefaultBrowser(useChrome);
    m_preferences.setCopyNumberURLToClipBoard(copy);
    // The setting decides which fake must be read; the other one is kept at hand to show that it
    // was left alone.
    FakeTabScanSource &used
        = useChrome ? *m_platform->chromiumTabs : *m_platform->defaultBrowserTabs;
    FakeTabScanSource &unused
        = useChrome ? *m_platform->defaultBrowserTabs : *m_platform->chromiumTabs;
    const ScanAnswer withMeeting
        = List { window(QStringLiteral("1"), { tab(QStringLiteral("Meet - ~new"), meeting) }) };
    used.answer = found ? withMeeting : ScanAnswer(List { window(QStringLiteral("1"), {}) });
    // In the rows that find something both browsers offer the same link, so the result cannot tell
    // which was read. The scan counts below do.
    unused.answer = withMeeting;

    CallsManager &manager = CallsManager::shared();
    // What an earlier scan left behind.
    manager.scanBrowserForMeeting([](const CallResult &) {});
    // The scan above ran at once and raised a count, so both start again from zero and only the
    // delayed scan is counted.
    used.scans = unused.scans = 0;
    QCOMPARE(manager.lastCallDestinationValue(), found ? meeting : QString());
    // The earlier scan may have copied its link. With this reset, "before" survives only if the
    // next scan leaves the clipboard alone.
    m_platform->clipboard->writes = 0;
    m_platform->clipboard->contents = QStringLiteral("before");
    if (!found)
        unused.answer = ScanAnswer();

    DiagnosticsCapture log;
    QList<CallResult> results;
    manager.openGoogleMeet(CallTypes::googleMeetNew,
                           [&](const CallResult &result) { results.append(result); });
    // The delay is logged in seconds with one decimal, so the 10 milliseconds from init() appear
    // as 0.0.
    QCOMPARE(log.lines().value(0), QStringLiteral("Run Apple Script Delayed 0.0 seconds"));
    // The callback must not run inside openGoogleMeet(); it comes later from the event loop, which
    // QTRY_COMPARE keeps running while it waits.
    QVERIFY(results.isEmpty());
    QTRY_COMPARE(results.size(), 1);
    QCOMPARE(used.scans, 1);
    QCOMPARE(unused.scans, 0);
    // With the Chrome setting off, the log speaks of Safari and shows the Safari script, while the
    // tabs come from the default browser's source.
    QVERIFY(log.lines().contains(useChrome ? QStringLiteral("Chrome") : QStringLiteral("Safari")));
    QVERIFY(log.lines().contains(
        QStringLiteral("Running Apple Script ")
        + (useChrome ? CallsManager::myAppleScriptChrome() : CallsManager::myAppleScriptSafari())));

    if (found) {
        QCOMPARE(results.first(), CallResult(meeting));
        QCOMPARE(manager.lastCallDestinationValue(), meeting);
        QCOMPARE(m_platform->clipboard->contents, copy ? meeting : QStringLiteral("before"));
    } else {
        // A scan without a match has to report the error, leave the kept link empty and write
        // nothing to the clipboard.
        QVERIFY(!results.first().isSuccess());
        QCOMPARE(results.first().error().kind(), CallsManagerError::Kind::errorCreatingTelco);
        QCOMPARE(results.first().error().localizedDescription(), notFound);
        QCOMPARE(manager.lastCallDestinationValue(), QString());
        QCOMPARE(m_platform->clipboard->writes, 0);
    }
    // Waits five times the delay, so that a callback running a second time would be noticed.
    QTest::qWait(50);
    QCOMPARE(results.size(), 1);
}

void TestMeetingCapture::everyMeetingGetsItsOwnScan()
{
    m_platform->chromiumTabs->answer
        = List { window(QStringLiteral("1"), { tab(QStringLiteral("Meet - ~new"), meeting) }) };
    CallsManager &manager = CallsManager::shared();
    // Two scans give four signals: emptied, set, emptied, set. After the last row of scan() the
    // value is already empty, so emptying it has to signal even when nothing changes.
    QSignalSpy changes(&manager, &CallsManager::lastCallDestinationValueChanged);
    int first = 0;
    int second = 0;
    manager.openGoogleMeet(CallTypes::googleMeetNew, [&](const CallResult &) { ++first; });
    // The second call comes before the event loop can run the first scan. It must neither replace
    // nor join it, and each callback gets one result of its own.
    manager.openGoogleMeet(CallTypes::googleMeet, [&](const CallResult &) { ++second; });
    QTRY_VERIFY(first == 1 && second == 1);
    QCOMPARE(m_platform->chromiumTabs->scans, 2);
    // Each scan empties the value, then sets what it found.
    QCOMPARE(changes.size(), 4);
    QTest::qWait(50);
    QCOMPARE(first + second, 2);
}

void TestMeetingCapture::scanWaitsFiveSecondsByDefault()
{
    CallsManager &manager = CallsManager::shared();
    // Undoes the short delay that init() has just set.
    manager.setScanDelay(CallsManager::defaultScanDelay);
    DiagnosticsCapture log;
    manager.runAppleScriptDelayed([](const CallResult &) {});
    // The whole log is compared, so nothing but the announcement may be written before the delay
    // is over.
    QCOMPARE(log.lines(), QStringList { QStringLiteral("Run Apple Script Delayed 5.0 seconds") });
    // Shows only that the scan does not start early: 100 of the 5000 milliseconds pass, and the
    // test ends without waiting for the rest.
    QTest::qWait(100);
    QCOMPARE(m_platform->chromiumTabs->scans, 0);
}

RINGLOFT_TEST_MAIN(TestMeetingCapture)
#include "tst_meetingcapture.moc"
