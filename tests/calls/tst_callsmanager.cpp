// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "DiagnosticsCapture.h"
#include "FakePlatform.h"
#include "TestMain.h"
#include "calls/CallsManager.h"
#include "platform/StoredPreferences.h"

#include <functional>
#include <optional>

using Launch = std::function<void(CallsManager &, const QString &, CallsManager::Completion)>;
Q_DECLARE_METATYPE(Launch)

namespace {

// The answer of a launch that the fake desktop answers at once.
std::optional<CallResult> answerOf(const Launch &launch, const QString &input)
{
    std::optional<CallResult> received;
    int answers = 0;
    launch(CallsManager::shared(), input, [&](const CallResult &result) {
        received = result;
        ++answers;
    });
    return answers == 1 ? received : std::nullopt;
}

std::optional<CallResult> openTelco(const QString &address)
{
    return answerOf(
        [](CallsManager &calls, const QString &value, CallsManager::Completion completion) {
            calls.openTelco(value, std::move(completion));
        },
        address);
}

} // namespace

class TestCallsManager : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void cleanNumber();
    void directLaunch_data();
    void directLaunch();
    void launchWithoutHandlerFails();
    void launchNotHandedOverFails();
    void launchWaitsForTheDesktopsAnswer_data();
    void launchWaitsForTheDesktopsAnswer();
    void recognizeTelcoType_data();
    void recognizeTelcoType();
    void openTelcoRefusesUnknownAddress();
    void openTelcoOpensMeetingInChrome();
    void openTelcoHonoursTheCheckAndTheAnswer_data();
    void openTelcoHonoursTheCheckAndTheAnswer();
    void chromeFailureFallsBackToDefaultBrowser();
    void defaultBrowserWhenChromeIsOff();
    void unparsableBrowserAddressIsOnlyLogged();
    void openGoogleMeetOpensOnlyMeetKinds();
    void openGoogleMeetReportsARefusedAddressAtOnce();
    void openTelcoRefusesWhatIsNoMeeting_data();
    void openTelcoRefusesWhatIsNoMeeting();
    void browserProfileOpensOnlyMeetings();
    void copyToClipboardDropsCredentials();
    void copyToClipboardReplacesContents();

private:
    std::unique_ptr<FakePlatform> m_platform;
    StoredPreferences m_preferences;
};

void TestCallsManager::init()
{
    m_platform = std::make_unique<FakePlatform>();
    m_preferences.setUseChromeAsDefaultBrowser(true);
}

void TestCallsManager::cleanup()
{
    m_platform.reset();
}

void TestCallsManager::cleanNumber()
{
    QCOMPARE(CallsManager::cleanNumber(QStringLiteral("+34 (91) 1-2.3/4\t5x")),
             QStringLiteral("+34(91)1234\t5x"));
}

void TestCallsManager::directLaunch_data()
{
    QTest::addColumn<Launch>("launch");
    QTest::addColumn<QString>("input");
    // The URL handed to the desktop; empty when the launch must fail.
    QTest::addColumn<QString>("expectedUrl");
    QTest::addColumn<QString>("expectedError");

    const Launch call = &CallsManager::makeCall;
    const Launch text = &CallsManager::sendText;
    const Launch facetime = &CallsManager::makeFacetimeCall;
    const Launch facetimeAudio = &CallsManager::makeFacetimeAudioCall;
    const Launch mail = &CallsManager::sendEMail;
    const QString prefix = QStringLiteral("Error Creating call in Workspace with number: ");

    QTest::newRow("call cleans separators") << call << QStringLiteral("555-123 45.67")
                                            << QStringLiteral("tel://5551234567") << QString();
    QTest::newRow("call keeps brackets and plus")
        << call << QStringLiteral("+34 (91) 123/45") << QStringLiteral("tel://+34(91)12345")
        << QString();
    QTest::newRow("call with a tab fails")
        << call << QStringLiteral("12 34\t5") << QString()
        << prefix + QStringLiteral("Error creating call: 12 34\t5");
    QTest::newRow("call with quotes fails")
        << call << QStringLiteral("\"600\"") << QString()
        << prefix + QStringLiteral("Error creating call: \"600\"");
    QTest::newRow("call with angle brackets fails")
        << call << QStringLiteral("<600>") << QString()
        << prefix + QStringLiteral("Error creating call: <600>");
    QTest::newRow("call with a stray percent fails")
        << call << QStringLiteral("600%") << QString()
        << prefix + QStringLiteral("Error creating call: 600%");
    QTest::newRow("text to an address keeps it")
        << text << QStringLiteral("ana.garcia-l@example.com")
        << QStringLiteral("sms:ana.garcia-l@example.com") << QString();
    QTest::newRow("text to a number cleans it")
        << text << QStringLiteral("600-123.456") << QStringLiteral("sms:600123456") << QString();
    QTest::newRow("text with a brace fails")
        << text << QStringLiteral("{600}") << QString()
        << prefix + QStringLiteral("Error creating text message: {600}");
    QTest::newRow("facetime cleans a number")
        << facetime << QStringLiteral("600 123 123") << QStringLiteral("facetime://600123123")
        << QString();
    QTest::newRow("facetime keeps an address")
        << facetime << QStringLiteral("ana.g@example.com")
        << QStringLiteral("facetime://ana.g@example.com") << QString();
    QTest::newRow("facetime with a backslash fails")
        << facetime << QStringLiteral("600\\1") << QString()
        << prefix + QStringLiteral("Error creating Facetime call: 600\\1");
    QTest::newRow("facetime audio") << facetimeAudio << QStringLiteral("+34 600-1")
                                    << QStringLiteral("facetime-audio://+346001") << QString();
    QTest::newRow("facetime audio with a space in an address fails")
        << facetimeAudio << QStringLiteral("a b@example.com") << QString()
        << prefix + QStringLiteral("Error creating Facetime Audio call: a b@example.com");
    QTest::newRow("mail never cleans")
        << mail << QStringLiteral("ana-maria.r/x@example.com")
        << QStringLiteral("mailto:ana-maria.r%2Fx@example.com") << QString();
    QTest::newRow("mail with a space fails")
        << mail << QStringLiteral("ana maria@example.com") << QString()
        << prefix + QStringLiteral("Error creating eMail: ana maria@example.com");
    QTest::newRow("call with a line break fails")
        << call << QStringLiteral("600\n100") << QString()
        << prefix + QStringLiteral("Error creating call: 600\n100");
    QTest::newRow("call with a right-to-left override fails")
        << call << QStringLiteral("600\u202E100") << QString()
        << prefix + QStringLiteral("Error creating call: 600\u202E100");
    // Nothing to reach: the bare prefix is never opened.
    QTest::newRow("empty call fails")
        << call << QString() << QString() << prefix + QStringLiteral("Error creating call: ");
    QTest::newRow("call of spaces fails") << call << QStringLiteral("   ") << QString()
                                          << prefix + QStringLiteral("Error creating call:    ");
    QTest::newRow("call of separators only fails")
        << call << QStringLiteral("-./") << QString()
        << prefix + QStringLiteral("Error creating call: -./");
    QTest::newRow("empty text fails") << text << QString() << QString()
                                      << prefix + QStringLiteral("Error creating text message: ");
    QTest::newRow("text of a no-break space fails")
        << text << QStringLiteral("\u00A0") << QString()
        << prefix + QStringLiteral("Error creating text message: \u00A0");
    QTest::newRow("empty facetime fails")
        << facetime << QString() << QString()
        << prefix + QStringLiteral("Error creating Facetime call: ");
    QTest::newRow("facetime audio of a space fails")
        << facetimeAudio << QStringLiteral(" ") << QString()
        << prefix + QStringLiteral("Error creating Facetime Audio call:  ");
    QTest::newRow("empty mail fails")
        << mail << QString() << QString() << prefix + QStringLiteral("Error creating eMail: ");
    QTest::newRow("mail to a non-ASCII address")
        << mail << QStringLiteral("josé@ejemplo.es")
        << QStringLiteral("mailto:jos%C3%A9@ejemplo.es") << QString();

    // What a mailto: URL gives a meaning to is encoded: an address adds no
    // header, attachment or second recipient.
    QTest::newRow("mail query adds no attachment")
        << mail << QStringLiteral("victim@example.com?attach=/etc/passwd")
        << QStringLiteral("mailto:victim@example.com%3Fattach%3D%2Fetc%2Fpasswd") << QString();
    QTest::newRow("mail with ampersand, percent and hash")
        << mail << QStringLiteral("a&cc=b%41#c@example.com")
        << QStringLiteral("mailto:a%26cc%3Db%2541%23c@example.com") << QString();
    QTest::newRow("mail with a comma stays one recipient")
        << mail << QStringLiteral("ana@example.com,eve@example.com")
        << QStringLiteral("mailto:ana@example.com%2Ceve@example.com") << QString();
    QTest::newRow("mail keeps the characters an address may hold")
        << mail << QStringLiteral("o'brien+tag!x@example.com")
        << QStringLiteral("mailto:o'brien+tag!x@example.com") << QString();
    QTest::newRow("mail with a right-to-left override fails")
        << mail << QStringLiteral("ana\u202E@example.com") << QString()
        << prefix + QStringLiteral("Error creating eMail: ana\u202E@example.com");

    // Numbers are not encoded: one that would carry URL parameters fails.
    QTest::newRow("call with a query fails")
        << call << QStringLiteral("600123123?foo=bar") << QString()
        << prefix + QStringLiteral("Error creating call: 600123123?foo=bar");
    QTest::newRow("call with an ampersand fails")
        << call << QStringLiteral("600&123") << QString()
        << prefix + QStringLiteral("Error creating call: 600&123");
    QTest::newRow("call with an equals sign fails")
        << call << QStringLiteral("600=123") << QString()
        << prefix + QStringLiteral("Error creating call: 600=123");
    QTest::newRow("call with an extension")
        << call << QStringLiteral("600 123 123;ext=45") << QStringLiteral("tel://600123123;ext=45")
        << QString();
    QTest::newRow("call with a query after the extension fails")
        << call << QStringLiteral("600;ext=45?x") << QString()
        << prefix + QStringLiteral("Error creating call: 600;ext=45?x");
    QTest::newRow("call with two extensions fails")
        << call << QStringLiteral("600;ext=45;ext=6") << QString()
        << prefix + QStringLiteral("Error creating call: 600;ext=45;ext=6");
    QTest::newRow("text to a number with a body fails")
        << text << QStringLiteral("600?body=hi") << QString()
        << prefix + QStringLiteral("Error creating text message: 600?body=hi");
    QTest::newRow("facetime number with an equals sign fails")
        << facetime << QStringLiteral("600=1") << QString()
        << prefix + QStringLiteral("Error creating Facetime call: 600=1");
    QTest::newRow("facetime audio number with an ampersand fails")
        << facetimeAudio << QStringLiteral("600&1") << QString()
        << prefix + QStringLiteral("Error creating Facetime Audio call: 600&1");
}

void TestCallsManager::directLaunch()
{
    QFETCH(Launch, launch);
    QFETCH(QString, input);
    QFETCH(QString, expectedUrl);
    QFETCH(QString, expectedError);

    const std::optional<CallResult> answer = answerOf(launch, input);
    QVERIFY(answer);
    const CallResult &result = *answer;
    if (expectedError.isEmpty()) {
        QVERIFY(result.isSuccess());
        QCOMPARE(result.value(), input);
        QCOMPARE(m_platform->urlOpener->opened.size(), 1);
        QCOMPARE(m_platform->urlOpener->opened.first(), expectedUrl);
    } else {
        QVERIFY(!result.isSuccess());
        QCOMPARE(result.error().kind(), CallsManagerError::Kind::errorCreatingCall);
        QCOMPARE(result.error().localizedDescription(), expectedError);
        QVERIFY(m_platform->urlOpener->opened.isEmpty());
    }
}

void TestCallsManager::launchWithoutHandlerFails()
{
    m_platform->urlOpener->handledSchemes.remove(QStringLiteral("tel"));
    const std::optional<CallResult> answer
        = answerOf(&CallsManager::makeCall, QStringLiteral("600 100 200"));
    QVERIFY(answer);
    const CallResult &result = *answer;
    QVERIFY(!result.isSuccess());
    QCOMPARE(result.error().kind(), CallsManagerError::Kind::errorCreatingCall);
    QCOMPARE(result.error().localizedDescription(),
             QStringLiteral("Error Creating call in Workspace with number: No application on this "
                            "desktop opens tel: links: 600 100 200"));
    QVERIFY(m_platform->urlOpener->opened.isEmpty());
}

void TestCallsManager::launchNotHandedOverFails()
{
    m_platform->urlOpener->handOverSucceeds = false;
    const std::optional<CallResult> answer
        = answerOf(&CallsManager::sendEMail, QStringLiteral("a@example.com"));
    QVERIFY(answer);
    QVERIFY(!answer->isSuccess());
    QCOMPARE(answer->error().kind(), CallsManagerError::Kind::errorCreatingCall);
    QCOMPARE(answer->error().errorDescription(),
             QStringLiteral("The desktop could not open the mailto: link: a@example.com"));
}

// The answer is the desktop's, whenever it comes: nothing is reported
// before it, and a late refusal is a failure.
void TestCallsManager::launchWaitsForTheDesktopsAnswer_data()
{
    QTest::addColumn<Launch>("launch");
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("handedOver");

    const Launch telco
        = [](CallsManager &calls, const QString &value, CallsManager::Completion completion) {
              calls.openTelco(value, std::move(completion));
          };
    const QString meeting = QStringLiteral("https://meet.jit.si/Team");
    QTest::newRow("call taken") << Launch(&CallsManager::makeCall) << QStringLiteral("600") << true;
    QTest::newRow("call refused") << Launch(&CallsManager::makeCall) << QStringLiteral("600")
                                  << false;
    QTest::newRow("mail refused") << Launch(&CallsManager::sendEMail)
                                  << QStringLiteral("a@example.com") << false;
    QTest::newRow("meeting taken") << telco << meeting << true;
    QTest::newRow("meeting refused") << telco << meeting << false;
}

void TestCallsManager::launchWaitsForTheDesktopsAnswer()
{
    QFETCH(Launch, launch);
    QFETCH(QString, input);
    QFETCH(bool, handedOver);
    m_preferences.setUseChromeAsDefaultBrowser(false);
    m_platform->urlOpener->answerLater = true;

    QList<CallResult> received;
    launch(CallsManager::shared(), input,
           [&](const CallResult &result) { received.append(result); });
    QCOMPARE(m_platform->urlOpener->pending.size(), 1);
    QCoreApplication::processEvents();
    QVERIFY(received.isEmpty());

    m_platform->urlOpener->answerPending(handedOver);
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.first().isSuccess(), handedOver);
    if (handedOver)
        QCOMPARE(received.first().value(), input);
}

void TestCallsManager::recognizeTelcoType_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<CallTypes>("type");

    QTest::newRow("new meeting is plain Meet")
        << QStringLiteral("https://meet.google.com/new") << CallTypes(CallTypes::googleMeet);
    QTest::newRow("meeting") << QStringLiteral("https://meet.google.com/abc-defg-hij")
                             << CallTypes(CallTypes::googleMeet);
    QTest::newRow("jitsi") << QStringLiteral("https://meet.jit.si/Team")
                           << CallTypes(CallTypes::jitsi);
    QTest::newRow("zoom") << QStringLiteral("https://us02web.zoom.us/j/123")
                          << CallTypes(CallTypes::zoom);
    QTest::newRow("webex") << QStringLiteral("https://acme.webex.com/meet/x")
                           << CallTypes(CallTypes::webex);
    QTest::newRow("zoom itself") << QStringLiteral("https://zoom.us/j/1")
                                 << CallTypes(CallTypes::zoom);
    QTest::newRow("webex itself") << QStringLiteral("https://webex.com/meet/x")
                                  << CallTypes(CallTypes::webex);
    QTest::newRow("the host decides, not the query")
        << QStringLiteral("https://acme.webex.com/?next=zoom.us/j/1")
        << CallTypes(CallTypes::webex);
    QTest::newRow("host in capitals")
        << QStringLiteral("https://ZOOM.US/j/1") << CallTypes(CallTypes::zoom);
    QTest::newRow("credentials and a port")
        << QStringLiteral("https://user:secret@zoom.us:443/j/123456") << CallTypes(CallTypes::zoom);
    QTest::newRow("no path") << QStringLiteral("https://meet.jit.si")
                             << CallTypes(CallTypes::jitsi);
    QTest::newRow("empty") << QString() << CallTypes(CallTypes::notRecognized);

    // Whatever names a service anywhere but in an https host of its own is
    // no meeting.
    const char *notMeetings[] = {
        "https://evil.example/phish?next=https://meet.google.com/abc-defg-hij",
        "https://notzoom.us/j/1",
        "https://zoom.us.evil.example/j/1",
        "https://evil.example/zoom.us/j/1",
        "https://meet.google.com.evil.example/abc",
        "https://meet.google.com@evil.example/abc",
        "https://evil.example#@meet.google.com/",
        "https://evil.example\\@zoom.us/j/1",
        "https://sub.meet.google.com/abc",
        "https://jit.si/Team",
        "https://notwebex.com/meet/x",
        "https:meet.google.com/abc",
        "https:/x?y=://meet.google.com/abc",
        "http://meet.google.com/abc-defg-hij",
        "javascript://zoom.us/%0Aalert(1)",
        "javascript:alert('https://zoom.us/')",
        "file:///home/ana/zoom.us/j/1.html",
        "ftp://acme.webex.com/meet/ana",
        "https://meet.google.com/abc\ndefg",
        "https://meet.google.com/abc\u202Edefg",
        "https://zoom.us./j/1",
        "zoom.us/j/1",
    };
    for (const char *address : notMeetings)
        QTest::addRow("%s", address)
            << QString::fromUtf8(address) << CallTypes(CallTypes::notRecognized);
}

void TestCallsManager::recognizeTelcoType()
{
    QFETCH(QString, address);
    QFETCH(CallTypes, type);
    QCOMPARE(CallsManager::recognizeTelcoType(address), type);
}

void TestCallsManager::openTelcoRefusesUnknownAddress()
{
    const std::optional<CallResult> received = openTelco(QStringLiteral("hello there"));
    QVERIFY(received.has_value());
    QVERIFY(!received->isSuccess());
    QCOMPARE(received->error().kind(), CallsManagerError::Kind::invalidTelcoType);
    QCOMPARE(received->error().localizedDescription(),
             QStringLiteral("Telco not supported: Attempt to open Telco of type: 'hello there'"));
    QVERIFY(m_platform->chromium->opened.isEmpty());
    QVERIFY(m_platform->urlOpener->opened.isEmpty());
}

void TestCallsManager::openTelcoOpensMeetingInChrome()
{
    DiagnosticsCapture log;
    const QString address = QStringLiteral("https://us02web.zoom.us/j/8123?pwd=x");
    const std::optional<CallResult> received = openTelco(address);

    QCOMPARE(received, std::optional(CallResult(address)));
    QCOMPARE(m_platform->chromium->opened, QList<QUrl> { QUrl(address) });
    QVERIFY(m_platform->urlOpener->opened.isEmpty());
    QCOMPARE(log.lines(),
             (QStringList { QStringLiteral("Successfully openned URL ") + address
                                + QStringLiteral(" call in chromium"),
                            QStringLiteral("Openning URL From Clipboard: ") + address }));
}

// Every way a meeting link can fail to open is reported, never success.
void TestCallsManager::openTelcoHonoursTheCheckAndTheAnswer_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("chrome");
    // Chromium's refusal; empty when it opens the address.
    QTest::addColumn<QString>("chromeFailure");
    QTest::addColumn<bool>("httpsHandled");
    QTest::addColumn<bool>("handOverSucceeds");
    QTest::addColumn<QString>("expectedError");
    QTest::addColumn<QStringList>("expectedLog");

    const QString meeting = QStringLiteral("https://meet.google.com/abc-defg-hij");
    const QString missing = QStringLiteral("No Chromium-family browser is installed");
    const QString opening = QStringLiteral("Openning URL From Clipboard: ");
    const QString noHandler
        = QStringLiteral("No application on this desktop opens https: links: ") + meeting;

    QTest::newRow("no handler") << meeting << false << QString() << false << true << noHandler
                                << QStringList { noHandler, opening + meeting };
    QTest::newRow("no Chromium, no handler")
        << meeting << true << missing << false << true << noHandler
        << QStringList { missing, noHandler, opening + meeting };
    const QString refused
        = QStringLiteral("The desktop could not open the https: link: ") + meeting;
    QTest::newRow("desktop refuses") << meeting << false << QString() << true << false << refused
                                     << QStringList { opening + meeting };
    QTest::newRow("no Chromium, desktop refuses")
        << meeting << true << missing << true << false << refused
        << QStringList { missing, opening + meeting };
    QTest::newRow("no Chromium, desktop takes it")
        << meeting << true << missing << true << true << QString()
        << QStringList { missing, opening + meeting };
}

void TestCallsManager::openTelcoHonoursTheCheckAndTheAnswer()
{
    QFETCH(QString, address);
    QFETCH(bool, chrome);
    QFETCH(QString, chromeFailure);
    QFETCH(bool, httpsHandled);
    QFETCH(bool, handOverSucceeds);
    QFETCH(QString, expectedError);
    QFETCH(QStringList, expectedLog);

    m_preferences.setUseChromeAsDefaultBrowser(chrome);
    m_platform->chromium->failure = chromeFailure;
    if (!httpsHandled)
        m_platform->urlOpener->handledSchemes.remove(QStringLiteral("https"));
    m_platform->urlOpener->handOverSucceeds = handOverSucceeds;

    DiagnosticsCapture log;
    const std::optional<CallResult> answer = openTelco(address);
    QVERIFY(answer);
    QCOMPARE(log.lines(), expectedLog);
    QVERIFY(m_platform->chromium->opened.isEmpty());
    if (expectedError.isEmpty()) {
        QCOMPARE(*answer, CallResult(address));
        QCOMPARE(m_platform->urlOpener->opened, QStringList { address });
        return;
    }
    QVERIFY(!answer->isSuccess());
    QCOMPARE(answer->error().kind(), CallsManagerError::Kind::errorCreatingTelco);
    QCOMPARE(answer->error().errorDescription(), expectedError);
    QVERIFY(m_platform->urlOpener->opened.isEmpty());
}

void TestCallsManager::chromeFailureFallsBackToDefaultBrowser()
{
    DiagnosticsCapture log;
    m_platform->chromium->failure = QStringLiteral("No Chromium-family browser is installed");
    const QString address = QStringLiteral("https://meet.jit.si/Standup");
    CallsManager::shared().openInBrowser(address);

    QCOMPARE(m_platform->urlOpener->opened, QStringList { address });
    QCOMPARE(log.lines(),
             QStringList { QStringLiteral("No Chromium-family browser is installed") });
}

void TestCallsManager::defaultBrowserWhenChromeIsOff()
{
    m_preferences.setUseChromeAsDefaultBrowser(false);
    const QString address = QStringLiteral("https://acme.webex.com/meet/ana");
    const std::optional<CallResult> received = openTelco(address);

    QVERIFY(received && received->isSuccess());
    QVERIFY(m_platform->chromium->opened.isEmpty());
    QCOMPARE(m_platform->urlOpener->opened, QStringList { address });
}

void TestCallsManager::unparsableBrowserAddressIsOnlyLogged()
{
    DiagnosticsCapture log;
    const QString address = QStringLiteral("https://meet.google.com/a b");
    CallsManager::shared().openInChrome(address);
    CallsManager::shared().openInDefaultBrowser(address);
    QCOMPARE(log.lines(),
             (QStringList { QStringLiteral("Error creating URL for Chrome"),
                            QStringLiteral("Error creating URL for Default Browser") }));
    QVERIFY(m_platform->chromium->opened.isEmpty());
    QVERIFY(m_platform->urlOpener->opened.isEmpty());
}

void TestCallsManager::openGoogleMeetOpensOnlyMeetKinds()
{
    int completions = 0;
    auto count = [&](const CallResult &) { ++completions; };
    CallsManager::shared().openGoogleMeet(CallTypes::zoom, count);
    QVERIFY(m_platform->chromium->opened.isEmpty());

    CallsManager::shared().openGoogleMeet(CallTypes::googleMeetNew, count);
    CallsManager::shared().openGoogleMeet(CallTypes::googleMeet, count);
    QCOMPARE(m_platform->chromium->opened,
             (QList<QUrl> { QUrl(QStringLiteral("https://meet.google.com/new")),
                            QUrl(QStringLiteral("https://meet.google.com/")) }));
    QCOMPARE(completions, 0);
}

// A new meeting whose address nothing opens fails at once; no scan follows
// and nothing reaches the clipboard.
void TestCallsManager::openGoogleMeetReportsARefusedAddressAtOnce()
{
    CallsManager::shared().setScanDelay(std::chrono::milliseconds(0));
    m_platform->chromium->failure = QStringLiteral("No Chromium-family browser is installed");
    m_platform->urlOpener->handOverSucceeds = false;

    QList<CallResult> received;
    CallsManager::shared().openGoogleMeet(
        CallTypes::googleMeetNew, [&](const CallResult &result) { received.append(result); });
    QCOMPARE(received.size(), 1);
    QVERIFY(!received.first().isSuccess());
    QCOMPARE(received.first().error().kind(), CallsManagerError::Kind::errorCreatingTelco);
    QCOMPARE(received.first().error().errorDescription(),
             QStringLiteral("The desktop could not open the https: link: "
                            "https://meet.google.com/new"));

    // The scan's time passes without a scan.
    QTest::qWait(50);
    QCOMPARE(received.size(), 1);
    QCOMPARE(m_platform->clipboard->writes, 0);
    QCOMPARE(m_platform->chromiumTabs->scans, 0);
    CallsManager::shared().setScanDelay(CallsManager::defaultScanDelay);
}

// What is no meeting never reaches a browser, Ringloft's own profile least
// of all, whichever browser is chosen.
void TestCallsManager::openTelcoRefusesWhatIsNoMeeting_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("chrome");
    const char *addresses[] = {
        "https://evil.example/phish?next=https://meet.google.com/abc-defg-hij",
        "https://notzoom.us/j/1",
        "https://meet.google.com/abc\ndefg",
        "https://meet.google.com/abc\u202Edefg",
        "javascript://zoom.us/%0Aalert(1)",
        "file:///home/ana/zoom.us/j/1.html",
        "ftp://acme.webex.com/meet/ana",
    };
    for (const char *address : addresses) {
        QTest::addRow("%s, Chromium", address) << QString::fromUtf8(address) << true;
        QTest::addRow("%s, default browser", address) << QString::fromUtf8(address) << false;
    }
}

void TestCallsManager::openTelcoRefusesWhatIsNoMeeting()
{
    QFETCH(QString, address);
    QFETCH(bool, chrome);
    m_preferences.setUseChromeAsDefaultBrowser(chrome);
    DiagnosticsCapture log;
    const std::optional<CallResult> answer = openTelco(address);
    QVERIFY(answer && !answer->isSuccess());
    QCOMPARE(answer->error().kind(), CallsManagerError::Kind::invalidTelcoType);
    QCOMPARE(answer->error().localizedDescription(),
             QStringLiteral("Telco not supported: Attempt to open Telco of type: '") + address
                 + u'\'');
    QVERIFY(log.lines().isEmpty());
    QVERIFY(m_platform->chromium->opened.isEmpty());
    QVERIFY(m_platform->urlOpener->opened.isEmpty());
}

// A web address of no meeting goes to the desktop's browser even with
// Chromium chosen.
void TestCallsManager::browserProfileOpensOnlyMeetings()
{
    const QString other = QStringLiteral("https://evil.example/?next=https://meet.google.com/x");
    CallsManager::shared().openInBrowser(other);
    QVERIFY(m_platform->chromium->opened.isEmpty());
    QCOMPARE(m_platform->urlOpener->opened, QStringList { other });

    const QString meeting = QStringLiteral("https://us02web.zoom.us/j/1");
    CallsManager::shared().openInBrowser(meeting);
    QCOMPARE(m_platform->chromium->opened, QList<QUrl> { QUrl(meeting) });
}

void TestCallsManager::copyToClipboardDropsCredentials()
{
    CallsManager::shared().copyToClipboard(QStringLiteral("https://user:secret@zoom.us/j/123456"));
    QCOMPARE(m_platform->clipboard->contents, QStringLiteral("https://zoom.us/j/123456"));
}

void TestCallsManager::copyToClipboardReplacesContents()
{
    m_platform->clipboard->contents = QStringLiteral("old");
    CallsManager::shared().copyToClipboard(QStringLiteral("+34 600 100 200"));
    QCOMPARE(m_platform->clipboard->contents, QStringLiteral("+34 600 100 200"));
}

RINGLOFT_TEST_MAIN(TestCallsManager)
#include "tst_callsmanager.moc"
