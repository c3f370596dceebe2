// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The home window view model against the real services: a SQLite file and a
// vCard folder in the test's home, the weather, quote and place-name
// services answered by a loopback server, and the desktop's URL opener,
// clipboard and browser faked.
#include "DiagnosticsCapture.h"
#include "FakePlatform.h"
#include "LoopbackHttpServer.h"
#include "NmeaPositionSources.h"
#include "NoLocation.h"
#include "TestMain.h"
#include "calls/CallsManager.h"
#include "calls/ScanAnswer.h"
#include "contacts/ContactsDataService.h"
#include "store/CoreDataManager.h"
#include "store/FavoritesDataService.h"
#include "store/RecentCallsDataService.h"
#include "viewmodel/ContactsListModel.h"
#include "viewmodel/FavoriteTelcosListModel.h"
#include "viewmodel/HomeWindowViewModel.h"
#include "viewmodel/RecentCallsListModel.h"
#include "welcome/ReverseGeocoder.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QMetaEnum>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

using namespace std::chrono_literals;

using Start = std::function<void(HomeWindowViewModel &, FakePlatform &)>;
Q_DECLARE_METATYPE(Start)

namespace {

QByteArray card(const char *uid, const char *family, const char *given, const char *org,
                const char *tel)
{
    QByteArray text = "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:" + QByteArray(uid)
        + "\r\nN:" + QByteArray(family) + ";" + QByteArray(given) + ";;;\r\n";
    if (*family || *given)
        text += "FN:" + QByteArray(given) + (*given && *family ? " " : "") + QByteArray(family)
            + "\r\n";
    if (*org)
        text += "ORG:" + QByteArray(org) + "\r\n";
    if (*tel)
        text += "TEL;TYPE=CELL:" + QByteArray(tel) + "\r\n";
    return text + "END:VCARD\r\n";
}

QString contactsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/contacts/personal");
}

QByteArray weatherDocument(const char *description)
{
    return QByteArray(R"({"lat":40.4168,"lon":-3.7038,"timezone":"Europe/Madrid",)"
                      R"("timezone_offset":3600,"current":{"dt":1718000000,"temp":21.46,)"
                      R"("feels_like":21.0,"pressure":1015,"humidity":40,"dew_point":7.1,)"
                      R"("uvi":5.2,"clouds":0,"visibility":10000,"wind_speed":3.1,"wind_deg":200,)"
                      R"("weather":[{"id":800,"main":"Clear","description":")")
        + description + R"(","icon":"01d"}]},"daily":[]})";
}

} // namespace

class TestHomeWindowViewModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void dialPadCallIsRecordedCopiedAndCleared_data();
    void dialPadCallIsRecordedCopiedAndCleared();
    void emptyDialPadPlacesNoCall();
    void clipboardMeetingLinkIsTrimmedAndOpened_data();
    void clipboardMeetingLinkIsTrimmedAndOpened();
    void clipboardWordIsRefusedAsTelco();
    void emptyClipboardDoesNothing();
    void sendFromContact_data();
    void sendFromContact();
    void relaunchOfMailEntryPlacesPhoneCall();
    void failedLaunchKeepsDialPadAndReportsEachFailure();
    void launchIsRecordedOnlyOnceTheDesktopAnswers_data();
    void launchIsRecordedOnlyOnceTheDesktopAnswers();
    void answerAfterDestructionIsDropped();
    void newMeetingIsRecordedAsGoogleMeet();
    void meetingResultAfterDestructionIsDropped();

    void welcomeTimerShowsDialPadOnSixthTick();
    void welcomeTimerLeavesAChosenSectionAlone();
    void noWelcomeTimerWithFixedWelcomeScreen();
    void weatherTimerFollowsPreference();
    void navigationShowsOneSectionAtATime();
    void preferredLanguage_data();
    void preferredLanguage();

    void contactsSearchWaitsForThePause();
    void clearingTheSearchShowsEveryContact();
    void staleSearchNeverReplacesNewerResult();
    void contactsSearchRunsDuringThePause();
    void textTypedDuringASearchIsSearchedAfterIt();
    void historySearch_data();
    void historySearch();
    void contactSections();
    void favouriteContactsFollowTheAddressBook();
    void contactsWaitUntilAskedFor();
    void weatherKeyWaitsUntilAskedFor();
    void locatingWaitsUntilAskedFor();
    void addFavoriteContactOnlyOnce();
    void moveFavoriteTelcosRenumbersAndSurvivesReopening();
    void coordinatesLeadToOneWeatherRequestAndEmptyWeatherKeepsTheLast();

private:
    HomeWindowViewModel::Options options();
    std::unique_ptr<HomeWindowViewModel> makeViewModel(HomeWindowViewModel::Options options);
    std::unique_ptr<HomeWindowViewModel> makeViewModel() { return makeViewModel(options()); }
    static void waitForContacts(HomeWindowViewModel &vm, int count);

    std::unique_ptr<FakePlatform> m_platform;
    std::unique_ptr<LoopbackHttpServer> m_server;
    std::unique_ptr<QNetworkAccessManager> m_network;
    StoredPreferences m_preferences;
    int m_databases = 0;
};

void TestHomeWindowViewModel::initTestCase()
{
    qputenv("WEATHER_API_KEY", "test-key");
    const QString folder = contactsFolder();
    QVERIFY(RingloftTest::writeFile(folder + QStringLiteral("/ana.vcf"),
                                    card("ana", "García", "Ana", "", "+34 600 100 200")));
    QVERIFY(RingloftTest::writeFile(folder + QStringLiteral("/ana-lower.vcf"),
                                    card("ana-lower", "", "ana", "", "")));
    QVERIFY(RingloftTest::writeFile(folder + QStringLiteral("/ana-accent.vcf"),
                                    card("ana-accent", "Ruiz", "Aná", "", "")));
    QVERIFY(RingloftTest::writeFile(folder + QStringLiteral("/bob.vcf"),
                                    card("bob", "Evans", "Bob", "", "+44 20 7946 0000")));
    QVERIFY(RingloftTest::writeFile(folder + QStringLiteral("/3m.vcf"),
                                    card("3m", "", "", "3M Europe", "")));
    QVERIFY(RingloftTest::writeFile(folder + QStringLiteral("/emile.vcf"),
                                    card("emile", "Émile", "Zoé", "", "")));
}

void TestHomeWindowViewModel::init()
{
    m_platform = std::make_unique<FakePlatform>();
    CallsManager::shared().setScanDelay(50ms);
    CoreDataManager::resetShared(RingloftTest::home() + QStringLiteral("/store-")
                                 + QString::number(++m_databases) + QStringLiteral(".sqlite"));
    m_server = std::make_unique<LoopbackHttpServer>([](const LoopbackHttpServer::Request &request) {
        if (request.target.startsWith("/randomquote/"))
            return LoopbackHttpServer::Response {
                200, R"({"language":"es","text":"Poco a poco se anda lejos."})"
            };
        if (request.target.startsWith("/data/3.0/onecall?"))
            return LoopbackHttpServer::Response { 200, weatherDocument("clear sky") };
        if (request.target.startsWith("/reverse?"))
            return LoopbackHttpServer::Response {
                200, R"({"address":{"city":"Madrid","country":"España"}})"
            };
        return LoopbackHttpServer::Response { 404, {} };
    });
    m_network = std::make_unique<QNetworkAccessManager>();
    m_preferences.setFixedQuoteOnStartup(false);
    m_preferences.setCopyNumberURLToClipBoard(true);
    m_preferences.setUpdateWeatherInfoEveryHour(true);
    m_preferences.setUseChromeAsDefaultBrowser(true);
}

void TestHomeWindowViewModel::cleanup()
{
    m_network.reset();
    m_server.reset();
    CallsManager::shared().setScanDelay(CallsManager::defaultScanDelay);
    m_platform.reset();
}

HomeWindowViewModel::Options TestHomeWindowViewModel::options()
{
    HomeWindowViewModel::Options options;
    // Long enough never to fire unless a test shortens it.
    options.welcomeTimerInterval = 1h;
    options.contactsSearchPause = 200ms;
    options.weather.network = m_network.get();
    options.weather.baseUrl = m_server->baseUrl();
    options.quote.network = m_network.get();
    options.quote.baseUrl = m_server->baseUrl();
    options.location.positionSources = std::make_shared<NoLocation>();
    return options;
}

std::unique_ptr<HomeWindowViewModel>
TestHomeWindowViewModel::makeViewModel(HomeWindowViewModel::Options options)
{
    auto vm = std::make_unique<HomeWindowViewModel>(std::move(options));
    new QAbstractItemModelTester(vm->allRecentCalls(), vm.get());
    new QAbstractItemModelTester(vm->filteredRecentCalls(), vm.get());
    new QAbstractItemModelTester(vm->allContacts(), vm.get());
    new QAbstractItemModelTester(vm->filteredContacts(), vm.get());
    new QAbstractItemModelTester(vm->allFavoriteContacts(), vm.get());
    new QAbstractItemModelTester(vm->allFavoriteTelcos(), vm.get());
    return vm;
}

void TestHomeWindowViewModel::waitForContacts(HomeWindowViewModel &vm, int count)
{
    QTRY_COMPARE_WITH_TIMEOUT(vm.allContacts()->rowCount(), count, 10000);
}

void TestHomeWindowViewModel::dialPadCallIsRecordedCopiedAndCleared_data()
{
    QTest::addColumn<QString>("dialled");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("contactID");
    QTest::addColumn<QString>("label");

    QTest::newRow("a contact's number, written otherwise")
        << QStringLiteral("+34 600-100-200") << QStringLiteral("tel://+34600100200")
        << QStringLiteral("ana") << QStringLiteral("mobile");
    QTest::newRow("nobody's number") << QStringLiteral("600 999 999")
                                     << QStringLiteral("tel://600999999") << QString() << QString();
}

void TestHomeWindowViewModel::dialPadCallIsRecordedCopiedAndCleared()
{
    QFETCH(QString, dialled);
    QFETCH(QString, url);
    QFETCH(QString, contactID);
    QFETCH(QString, label);

    auto vm = makeViewModel();
    waitForContacts(*vm, 6);
    DiagnosticsCapture log;
    vm->setDialerDisplayText(dialled);
    vm->makeCallFromDialer();

    QCOMPARE(m_platform->urlOpener->opened, QStringList { url });
    QCOMPARE(m_platform->clipboard->contents, dialled);
    QCOMPARE(vm->dialer(), Dialer());
    QCOMPARE(vm->callManagerErrorMessage(), QString());
    QCOMPARE(vm->allRecentCalls()->rowCount(), 1);
    const RecentCallEntity *entry = vm->allRecentCalls()->entries().first();
    QCOMPARE(entry->destinationValue(), dialled);
    QCOMPARE(entry->callType(), QStringLiteral("telephone"));
    QCOMPARE(entry->contactID(), contactID);
    QCOMPARE(entry->destinationTag(), label);
    QCOMPARE(log.lines().first(), QStringLiteral("make call button pressed with: ") + dialled);
    QVERIFY(log.lines().contains(QStringLiteral("call launced with number: ") + dialled));
}

void TestHomeWindowViewModel::emptyDialPadPlacesNoCall()
{
    auto vm = makeViewModel();
    vm->makeCallFromDialer();
    QVERIFY(m_platform->urlOpener->opened.isEmpty());
    QVERIFY(vm->dialer().isInvalidNumber);
    QCOMPARE(vm->allRecentCalls()->rowCount(), 0);
}

void TestHomeWindowViewModel::clipboardMeetingLinkIsTrimmedAndOpened_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    QTest::newRow("ASCII white space") << QStringLiteral(" \t") << QStringLiteral(" \r\n");
    QTest::newRow("no-break space") << QString() << QStringLiteral("\u00A0");
    QTest::newRow("em space") << QString() << QStringLiteral("\u2003");
    QTest::newRow("ideographic space") << QStringLiteral("\u3000") << QStringLiteral("\u3000");
    QTest::newRow("line and paragraph separators")
        << QStringLiteral("\u2002") << QStringLiteral("\u2028\u2029");
}

void TestHomeWindowViewModel::clipboardMeetingLinkIsTrimmedAndOpened()
{
    QFETCH(QString, before);
    QFETCH(QString, after);

    auto vm = makeViewModel();
    const QString link = QStringLiteral("https://meet.google.com/abc-defg-hij");
    m_platform->clipboard->contents = before + link + after;
    vm->makeCallFromClipboard();

    QCOMPARE(m_platform->chromium->opened, QList<QUrl> { QUrl(link) });
    QCOMPARE(vm->allRecentCalls()->rowCount(), 1);
    QCOMPARE(vm->allRecentCalls()->entries().first()->destinationValue(), link);
    QCOMPARE(vm->allRecentCalls()->entries().first()->callType(), QStringLiteral("meet"));
    QCOMPARE(m_platform->clipboard->contents, link);
    QCOMPARE(vm->dialer(), Dialer());
}

void TestHomeWindowViewModel::clipboardWordIsRefusedAsTelco()
{
    auto vm = makeViewModel();
    m_platform->clipboard->contents = QStringLiteral("hello");
    vm->makeCallFromClipboard();
    QCOMPARE(vm->callManagerErrorMessage(),
             QStringLiteral("Telco not supported: Attempt to open Telco of type: 'hello'"));
    QCOMPARE(vm->dialer().display, QString());
    QVERIFY(!vm->dialer().isInvalidNumber);
    QCOMPARE(vm->allRecentCalls()->rowCount(), 0);
    QCOMPARE(m_platform->clipboard->contents, QStringLiteral("hello"));
}

void TestHomeWindowViewModel::emptyClipboardDoesNothing()
{
    auto vm = makeViewModel();
    DiagnosticsCapture log;
    vm->makeCallFromClipboard();
    QVERIFY(log.lines().isEmpty());
    QCOMPARE(vm->dialer(), Dialer());
}

void TestHomeWindowViewModel::sendFromContact_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("url"); // empty: nothing is launched
    QTest::addColumn<QString>("logPrefix");

    QTest::newRow("telephone") << QStringLiteral("telephone") << QStringLiteral("+34 600 100 200")
                               << QStringLiteral("tel://+34600100200")
                               << QStringLiteral("call launced with number: ");
    QTest::newRow("facetime") << QStringLiteral("facetime") << QStringLiteral("+34 600 100 200")
                              << QStringLiteral("facetime://+34600100200")
                              << QStringLiteral("facetime call with number: ");
    QTest::newRow("facetime audio")
        << QStringLiteral("facetime-audio") << QStringLiteral("+34 600 100 200")
        << QStringLiteral("facetime-audio://+34600100200")
        << QStringLiteral("facetime-audio call with number: ");
    QTest::newRow("text") << QStringLiteral("messages") << QStringLiteral("+34 600 100 200")
                          << QStringLiteral("sms:+34600100200")
                          << QStringLiteral("text sent with number: ");
    QTest::newRow("mail") << QStringLiteral("mail") << QStringLiteral("ana@example.com")
                          << QStringLiteral("mailto:ana@example.com")
                          << QStringLiteral("call launced with number: ");
    for (const char *kind : { "skype", "slack", "telegram", "meet", "zoom" })
        QTest::newRow(kind) << QString::fromLatin1(kind) << QStringLiteral("+34 600 100 200")
                            << QString() << QString();
}

void TestHomeWindowViewModel::sendFromContact()
{
    QFETCH(QString, kind);
    QFETCH(QString, value);
    QFETCH(QString, url);
    QFETCH(QString, logPrefix);

    auto vm = makeViewModel();
    waitForContacts(*vm, 6);
    Contact contact;
    for (const Contact &candidate : vm->allContacts()->contacts()) {
        if (candidate.id() == QLatin1String("ana"))
            contact = candidate;
    }
    QCOMPARE(contact.id(), QStringLiteral("ana"));

    DiagnosticsCapture log;
    vm->setDialerDisplayText(value);
    vm->sendFromContact(contact, QStringLiteral("mobile"), CallTypes::fromRawValue(kind)->kind());

    QCOMPARE(log.lines().first(),
             QStringLiteral("send button of type ")
                 + QString::fromLatin1(QMetaEnum::fromType<CallTypes::Kind>().valueToKey(
                     CallTypes::fromRawValue(kind)->kind()))
                 + QStringLiteral(" for contact: Ana García"));
    if (url.isEmpty()) {
        QCOMPARE(log.lines().size(), 1);
        QVERIFY(m_platform->urlOpener->opened.isEmpty());
        QCOMPARE(vm->allRecentCalls()->rowCount(), 0);
        QCOMPARE(vm->dialer().display, value);
        return;
    }
    QCOMPARE(m_platform->urlOpener->opened, QStringList { url });
    QVERIFY(log.lines().contains(logPrefix + value));
    QCOMPARE(vm->allRecentCalls()->rowCount(), 1);
    const RecentCallEntity *entry = vm->allRecentCalls()->entries().first();
    QCOMPARE(entry->callType(), kind);
    QCOMPARE(entry->contactID(), QStringLiteral("ana"));
    QCOMPARE(entry->destinationTag(), QStringLiteral("mobile"));
    QCOMPARE(vm->dialer(), Dialer());
}

void TestHomeWindowViewModel::relaunchOfMailEntryPlacesPhoneCall()
{
    auto vm = makeViewModel();
    vm->relaunchCall(QStringLiteral("600100200"), CallTypes::mail);
    QCOMPARE(m_platform->urlOpener->opened, QStringList { QStringLiteral("tel://600100200") });
    QCOMPARE(vm->allRecentCalls()->entries().first()->callType(), QStringLiteral("telephone"));

    vm->relaunchCall(QStringLiteral("https://acme.webex.com/meet/ana"), CallTypes::webex);
    QCOMPARE(m_platform->chromium->opened.size(), 1);
    QCOMPARE(vm->allRecentCalls()->entries().first()->callType(), QStringLiteral("webex"));
}

void TestHomeWindowViewModel::failedLaunchKeepsDialPadAndReportsEachFailure()
{
    auto vm = makeViewModel();
    QSignalSpy messages(vm.get(), &HomeWindowViewModel::callManagerErrorMessageChanged);
    QSignalSpy failures(vm.get(), &HomeWindowViewModel::launchFailed);
    m_platform->urlOpener->handledSchemes.remove(QStringLiteral("tel"));

    vm->setDialerDisplayText(QStringLiteral("600 100 200"));
    vm->makeCallFromDialer();
    const QString first
        = QStringLiteral("Error Creating call in Workspace with number: No "
                         "application on this desktop opens tel: links: 600 100 200");
    QCOMPARE(vm->callManagerErrorMessage(), first);
    QCOMPARE(vm->dialer().display, QStringLiteral("600 100 200"));
    QCOMPARE(vm->allRecentCalls()->rowCount(), 0);
    QCOMPARE(m_platform->clipboard->writes, 0);

    QCOMPARE(failures.size(), 1);
    QCOMPARE(failures.at(0).at(0).toString(), first);

    // The same failure again leaves the message as it was, yet is reported.
    vm->makeCallFromDialer();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(failures.size(), 2);
    QCOMPARE(failures.at(1).at(0).toString(), first);

    vm->setDialerDisplayText(QStringLiteral("600 100 201"));
    vm->makeCallFromDialer();
    QCOMPARE(messages.size(), 2);
    QCOMPARE(failures.size(), 3);
    QVERIFY(vm->callManagerErrorMessage().endsWith(QStringLiteral("600 100 201")));
    QCOMPARE(failures.at(2).at(0).toString(), vm->callManagerErrorMessage());
}

// Every launch waits for the desktop's answer: nothing is recorded or
// copied before it; a refusal alerts and records nothing.
void TestHomeWindowViewModel::launchIsRecordedOnlyOnceTheDesktopAnswers_data()
{
    QTest::addColumn<Start>("start");
    QTest::addColumn<QString>("recorded");
    QTest::addColumn<bool>("handedOver");

    const Start dialPad = [](HomeWindowViewModel &vm, FakePlatform &) {
        vm.setDialerDisplayText(QStringLiteral("600 100 200"));
        vm.makeCallFromDialer();
    };
    const Start clipboardNumber = [](HomeWindowViewModel &vm, FakePlatform &platform) {
        platform.clipboard->contents = QStringLiteral("600 100 200");
        vm.makeCallFromClipboard();
    };
    const Start clipboardMeeting = [](HomeWindowViewModel &vm, FakePlatform &platform) {
        platform.clipboard->contents = QStringLiteral("https://meet.jit.si/Team");
        vm.makeCallFromClipboard();
    };
    const Start contactMail = [](HomeWindowViewModel &vm, FakePlatform &) {
        vm.setDialerDisplayText(QStringLiteral("ana@example.com"));
        vm.sendFromContact(Contact(), QStringLiteral("home"), CallTypes::mail);
    };
    const Start relaunchNumber = [](HomeWindowViewModel &vm, FakePlatform &) {
        vm.relaunchCall(QStringLiteral("600 100 200"), CallTypes::telephone);
    };
    const Start relaunchMeeting = [](HomeWindowViewModel &vm, FakePlatform &) {
        vm.relaunchCall(QStringLiteral("https://meet.jit.si/Team"), CallTypes::jitsi);
    };
    const QString number = QStringLiteral("600 100 200");
    const QString meeting = QStringLiteral("https://meet.jit.si/Team");
    for (const bool handedOver : { true, false }) {
        const char *answer = handedOver ? "taken" : "refused";
        QTest::addRow("dial pad, %s", answer) << dialPad << number << handedOver;
        QTest::addRow("clipboard number, %s", answer) << clipboardNumber << number << handedOver;
        QTest::addRow("clipboard meeting, %s", answer) << clipboardMeeting << meeting << handedOver;
        QTest::addRow("contact mail, %s", answer)
            << contactMail << QStringLiteral("ana@example.com") << handedOver;
        QTest::addRow("relaunched number, %s", answer) << relaunchNumber << number << handedOver;
        QTest::addRow("relaunched meeting, %s", answer) << relaunchMeeting << meeting << handedOver;
    }
}

void TestHomeWindowViewModel::launchIsRecordedOnlyOnceTheDesktopAnswers()
{
    QFETCH(Start, start);
    QFETCH(QString, recorded);
    QFETCH(bool, handedOver);
    m_preferences.setUseChromeAsDefaultBrowser(false);
    m_platform->urlOpener->answerLater = true;

    auto vm = makeViewModel();
    QSignalSpy failures(vm.get(), &HomeWindowViewModel::launchFailed);
    start(*vm, *m_platform);
    const int clipboardWrites = m_platform->clipboard->writes;
    QCOMPARE(m_platform->urlOpener->pending.size(), 1);
    QCoreApplication::processEvents();
    QCOMPARE(vm->allRecentCalls()->rowCount(), 0);
    QCOMPARE(m_platform->clipboard->writes, clipboardWrites);
    QCOMPARE(failures.size(), 0);

    m_platform->urlOpener->answerPending(handedOver);
    if (handedOver) {
        QCOMPARE(vm->allRecentCalls()->rowCount(), 1);
        QCOMPARE(vm->allRecentCalls()->entries().first()->destinationValue(), recorded);
        QCOMPARE(m_platform->clipboard->writes, clipboardWrites + 1);
        QCOMPARE(m_platform->clipboard->contents, recorded);
        QCOMPARE(failures.size(), 0);
    } else {
        QCOMPARE(vm->allRecentCalls()->rowCount(), 0);
        QCOMPARE(m_platform->clipboard->writes, clipboardWrites);
        QCOMPARE(failures.size(), 1);
        QVERIFY(vm->callManagerErrorMessage().endsWith(recorded));
    }
}

void TestHomeWindowViewModel::answerAfterDestructionIsDropped()
{
    m_platform->urlOpener->answerLater = true;
    auto vm = makeViewModel();
    vm->setDialerDisplayText(QStringLiteral("600 100 200"));
    vm->makeCallFromDialer();
    vm.reset();
    m_platform->urlOpener->answerPending(true);
    QCOMPARE(m_platform->urlOpener->opened, QStringList { QStringLiteral("tel://600100200") });
    QCOMPARE(m_platform->clipboard->writes, 0);
}

void TestHomeWindowViewModel::newMeetingIsRecordedAsGoogleMeet()
{
    const QString meeting = QStringLiteral("https://meet.google.com/xyz-abcd-efg");
    m_platform->chromiumTabs->answer = ScanAnswer::fromWindows({ BrowserWindow {
        QStringLiteral("Window ID: 7"),
        { Tab { QStringLiteral("Inbox"), QStringLiteral("https://mail.example.com/") },
          Tab { QStringLiteral("Meet - ~new"), meeting } } } });
    auto vm = makeViewModel();
    vm->makeCallInBrowser(CallTypes::googleMeetNew);
    QCOMPARE(m_platform->chromium->opened,
             QList<QUrl> { QUrl(QStringLiteral("https://meet.google.com/new")) });
    QTRY_COMPARE(vm->allRecentCalls()->rowCount(), 1);
    QCOMPARE(vm->allRecentCalls()->entries().first()->destinationValue(), meeting);
    QCOMPARE(vm->allRecentCalls()->entries().first()->callType(), QStringLiteral("meet"));
    QCOMPARE(m_platform->clipboard->contents, meeting);
}

void TestHomeWindowViewModel::meetingResultAfterDestructionIsDropped()
{
    auto vm = makeViewModel();
    vm->makeCallInBrowser(CallTypes::googleMeetNew);
    vm.reset();
    DiagnosticsCapture log;
    QTRY_VERIFY(log.lines().contains(QStringLiteral("Chrome")));
    QTest::qWait(50);
}

void TestHomeWindowViewModel::welcomeTimerShowsDialPadOnSixthTick()
{
    HomeWindowViewModel::Options fast = options();
    fast.welcomeTimerInterval = 10ms;
    auto vm = makeViewModel(std::move(fast));
    QVERIFY(vm->isWelcomeTimerRunning());
    QSignalSpy ticks(vm.get(), &HomeWindowViewModel::countChanged);
    QTRY_VERIFY(vm->isDialerShown());
    QVERIFY(!vm->isWelcomeShown());
    QCOMPARE(vm->count(), 1);
    QVERIFY(!vm->isWelcomeTimerRunning());
    // Ticks 1-5 count up, the sixth sets 0 and then 1.
    QCOMPARE(ticks.size(), 7);
}

void TestHomeWindowViewModel::welcomeTimerLeavesAChosenSectionAlone()
{
    HomeWindowViewModel::Options fast = options();
    fast.welcomeTimerInterval = 10ms;
    auto vm = makeViewModel(std::move(fast));
    vm->setIsRecentsShown(true);
    QTRY_VERIFY(!vm->isWelcomeTimerRunning());
    QTest::qWait(100);
    QVERIFY(vm->isRecentsShown());
    QVERIFY(!vm->isDialerShown());
}

void TestHomeWindowViewModel::noWelcomeTimerWithFixedWelcomeScreen()
{
    m_preferences.setFixedQuoteOnStartup(true);
    auto vm = makeViewModel();
    QVERIFY(!vm->isWelcomeTimerRunning());
    QVERIFY(vm->isWelcomeShown());
}

void TestHomeWindowViewModel::weatherTimerFollowsPreference()
{
    m_preferences.setUpdateWeatherInfoEveryHour(false);
    auto vm = makeViewModel();
    QVERIFY(!vm->isWeatherTimerRunning());
    m_preferences.setUpdateWeatherInfoEveryHour(true);
    vm->startWeatherTimer();
    QVERIFY(vm->isWeatherTimerRunning());
}

void TestHomeWindowViewModel::navigationShowsOneSectionAtATime()
{
    auto vm = makeViewModel();
    vm->setIsRecentsShown(true);
    vm->setIsFavoritesShown(true);
    QVERIFY(vm->isFavoritesShown());
    QVERIFY(!vm->isRecentsShown());
    QVERIFY(!vm->isDialerShown());
    QVERIFY(!vm->isContactsShown());
    vm->setIsFavoritesShown(false);
    QVERIFY(!vm->isFavoritesShown());
}

void TestHomeWindowViewModel::contactsSearchWaitsForThePause()
{
    auto vm = makeViewModel();
    waitForContacts(*vm, 6);
    QCOMPARE(vm->filteredContacts()->rowCount(), 6);

    vm->setSearchTextForContacts(QStringLiteral("a"));
    vm->setSearchTextForContacts(QStringLiteral("an"));
    vm->setSearchTextForContacts(QStringLiteral("ana"));
    QTest::qWait(100);
    QVERIFY(!vm->shouldSearchForContacts());
    QCOMPARE(vm->filteredContacts()->rowCount(), 6);

    QTRY_VERIFY(vm->shouldSearchForContacts());
    QTRY_COMPARE(vm->filteredContacts()->rowCount(), 3);
    QStringList ids;
    for (const Contact &contact : vm->filteredContacts()->contacts())
        ids.append(contact.id());
    ids.sort();
    QCOMPARE(ids,
             (QStringList { QStringLiteral("ana"), QStringLiteral("ana-accent"),
                            QStringLiteral("ana-lower") }));
}

void TestHomeWindowViewModel::clearingTheSearchShowsEveryContact()
{
    auto vm = makeViewModel();
    waitForContacts(*vm, 6);
    vm->setSearchTextForContacts(QStringLiteral("evans"));
    QTRY_COMPARE(vm->filteredContacts()->rowCount(), 1);
    QCOMPARE(vm->contactsToShow(), QStringList { QStringLiteral("E") });

    vm->setSearchTextForContacts(QString());
    QTRY_VERIFY(!vm->shouldSearchForContacts());
    QCOMPARE(vm->filteredContacts()->rowCount(), 1);
    QCOMPARE(vm->contactsToShow().size(), 5); // #, A, E, G, R
}

void TestHomeWindowViewModel::staleSearchNeverReplacesNewerResult()
{
    HomeWindowViewModel::Options slow = options();
    slow.contactsSearchPause = 10ms;
    slow.beforeContactsSearch = [](const QString &text) {
        if (text == QLatin1String("a"))
            QThread::msleep(400);
    };
    auto vm = makeViewModel(std::move(slow));
    waitForContacts(*vm, 6);

    vm->setSearchTextForContacts(QStringLiteral("a"));
    QTRY_VERIFY(vm->shouldSearchForContacts()); // the slow search for "a" is running
    vm->setSearchTextForContacts(QStringLiteral("bob"));
    QTRY_COMPARE(vm->filteredContacts()->rowCount(), 1);
    QTest::qWait(600); // the search for "a" has finished by now
    QCOMPARE(vm->filteredContacts()->rowCount(), 1);
    QCOMPARE(vm->filteredContacts()->contacts().first().id(), QStringLiteral("bob"));
}

void TestHomeWindowViewModel::contactsSearchRunsDuringThePause()
{
    // The result is found while the pause runs, and shown only as it ends,
    // at once.
    HomeWindowViewModel::Options paused = options();
    paused.contactsSearchPause = 1500ms;
    auto searched = std::make_shared<std::atomic<int>>(0);
    paused.beforeContactsSearch = [searched](const QString &) { ++*searched; };
    auto shownAtPauseEnd = std::make_shared<int>(-1);
    HomeWindowViewModel *made = nullptr;
    paused.contactsSearchPauseEnded = [&made, shownAtPauseEnd](const QString &) {
        *shownAtPauseEnd = made->filteredContacts()->rowCount();
    };
    auto vm = makeViewModel(std::move(paused));
    made = vm.get();
    waitForContacts(*vm, 6);
    QSignalSpy prepared(vm.get(), &HomeWindowViewModel::contactsSearchPrepared);

    vm->setSearchTextForContacts(QStringLiteral("evans"));
    QTRY_COMPARE_WITH_TIMEOUT(prepared.size(), 1, 1000);
    QCOMPARE(searched->load(), 1);
    QVERIFY(!vm->shouldSearchForContacts());
    QCOMPARE(vm->filteredContacts()->rowCount(), 6);
    QVERIFY(vm->preparedContactsSearch());
    QCOMPARE(vm->preparedContactsSearch()->contacts().size(), 1);

    QTRY_VERIFY_WITH_TIMEOUT(vm->shouldSearchForContacts(), 3000);
    // Published in the same turn as the pause's end, not searched again.
    QCOMPARE(*shownAtPauseEnd, 6);
    QCOMPARE(vm->filteredContacts()->rowCount(), 1);
    QCOMPARE(vm->filteredContacts()->contacts().first().id(), QStringLiteral("bob"));
    QCOMPARE(searched->load(), 1);
    QVERIFY(!vm->preparedContactsSearch());

    // A result found for a text changed since is never shown.
    vm->setSearchTextForContacts(QStringLiteral("bob"));
    QTRY_COMPARE_WITH_TIMEOUT(prepared.size(), 2, 1000);
    vm->setSearchTextForContacts(QStringLiteral("ana"));
    QVERIFY(!vm->preparedContactsSearch());
    QTRY_VERIFY_WITH_TIMEOUT(vm->filteredContacts()->rowCount() == 3, 3000);
}

void TestHomeWindowViewModel::textTypedDuringASearchIsSearchedAfterIt()
{
    // One search at a time: the texts typed while one runs are searched
    // once, for the last of them, when it ends.
    HomeWindowViewModel::Options slow = options();
    slow.contactsSearchPause = 10ms;
    auto texts = std::make_shared<QStringList>();
    auto lock = std::make_shared<QMutex>();
    slow.beforeContactsSearch = [texts, lock](const QString &text) {
        {
            const QMutexLocker locked(lock.get());
            texts->append(text);
        }
        if (text == QLatin1String("a"))
            QThread::msleep(300);
    };
    auto vm = makeViewModel(std::move(slow));
    waitForContacts(*vm, 6);

    vm->setSearchTextForContacts(QStringLiteral("a"));
    QTest::qWait(50);
    vm->setSearchTextForContacts(QStringLiteral("an"));
    vm->setSearchTextForContacts(QStringLiteral("ana"));
    QTRY_COMPARE(vm->filteredContacts()->rowCount(), 3);
    QTest::qWait(100);
    const QMutexLocker locked(lock.get());
    QCOMPARE(*texts, (QStringList { QStringLiteral("a"), QStringLiteral("ana") }));
}

void TestHomeWindowViewModel::historySearch_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("found");

    QTest::newRow("everything") << QString()
                                << QStringList { QStringLiteral("https://meet.google.com/abc"),
                                                 QStringLiteral("600 100 200"),
                                                 QStringLiteral("+34 600 100 200") };
    QTest::newRow("+34") << QStringLiteral("+34")
                         << QStringList { QStringLiteral("+34 600 100 200") };
    QTest::newRow("MEET") << QStringLiteral("MEET")
                          << QStringList { QStringLiteral("https://meet.google.com/abc") };
    QTest::newRow("nothing") << QStringLiteral("zoom") << QStringList();
}

void TestHomeWindowViewModel::historySearch()
{
    QFETCH(QString, search);
    QFETCH(QStringList, found);

    auto vm = makeViewModel();
    RecentCallsDataService *history = vm->recentCallsDataService();
    history->addRecentCall(QStringLiteral("+34 600 100 200"), CallTypes::telephone, {}, {});
    history->addRecentCall(QStringLiteral("600 100 200"), CallTypes::telephone, {}, {});
    history->addRecentCall(QStringLiteral("https://meet.google.com/abc"), CallTypes::googleMeet, {},
                           {});
    history->fetchRecentCalls();

    vm->setSearchTextForRecents(search);
    QStringList values;
    for (const RecentCallEntity *entry : vm->filteredRecentCalls()->entries())
        values.append(entry->destinationValue());
    QCOMPARE(values, found);
}

void TestHomeWindowViewModel::contactSections()
{
    auto vm = makeViewModel();
    waitForContacts(*vm, 6);
    // 3M Europe under "#"; Émile under "E" with Evans; ana (no family name) under "A".
    QCOMPARE(vm->contactsToShow(),
             (QStringList { QStringLiteral("#"), QStringLiteral("A"), QStringLiteral("E"),
                            QStringLiteral("G"), QStringLiteral("R") }));
    QStringList underE;
    for (const Contact &contact : vm->contactsWithInitial(QStringLiteral("E")))
        underE.append(contact.id());
    underE.sort();
    QCOMPARE(underE, (QStringList { QStringLiteral("bob"), QStringLiteral("emile") }));
    QCOMPARE(vm->contactsWithInitial(QStringLiteral("#")).size(), 1);
}

void TestHomeWindowViewModel::favouriteContactsFollowTheAddressBook()
{
    auto vm = makeViewModel();
    waitForContacts(*vm, 6);
    Contact bob;
    for (const Contact &contact : vm->allContacts()->contacts()) {
        if (contact.id() == QLatin1String("bob"))
            bob = contact;
    }
    vm->addFavoriteContact(bob);
    vm->favoritesDataService()->fetchFavoriteContacts();
    QCOMPARE(vm->allFavoriteContacts()->rowCount(), 1);

    // Bob leaves the address book: his favourite goes with him.
    QVERIFY(QFile::remove(contactsFolder() + QStringLiteral("/bob.vcf")));
    QTRY_COMPARE_WITH_TIMEOUT(vm->allContacts()->rowCount(), 5, 10000);
    QTRY_COMPARE(vm->allFavoriteContacts()->rowCount(), 0);

    QVERIFY(RingloftTest::writeFile(contactsFolder() + QStringLiteral("/bob.vcf"),
                                    card("bob", "Evans", "Bob", "", "+44 20 7946 0000")));
    QTRY_COMPARE_WITH_TIMEOUT(vm->allContacts()->rowCount(), 6, 10000);
    QTRY_COMPARE(vm->allFavoriteContacts()->rowCount(), 1);
}

// The application's window starts without the contacts' load beside it:
// they load when it asks, once, however often it asks.
void TestHomeWindowViewModel::contactsWaitUntilAskedFor()
{
    HomeWindowViewModel::Options later = options();
    later.loadContactsWhenAsked = true;
    auto vm = makeViewModel(std::move(later));
    QTest::qWait(300);
    QCOMPARE(vm->allContacts()->rowCount(), 0);
    vm->startLoadingContacts();
    vm->startLoadingContacts();
    waitForContacts(*vm, 6);
}

// Nor does it wait for the weather key: the key is looked up when the
// application asks, once however often it asks (the lookup's line says so).
void TestHomeWindowViewModel::weatherKeyWaitsUntilAskedFor()
{
    HomeWindowViewModel::Options later = options();
    later.weather.lookUpKeyAtOnce = false;
    DiagnosticsCapture log;
    auto vm = makeViewModel(std::move(later));
    QTest::qWait(100);
    QVERIFY(!vm->weatherInfoService()->isWeatherApiKeyLoaded());
    const auto keyLines
        = [&log] { return log.lines().filter(QStringLiteral("Weather API SECRET KEY")); };
    QCOMPARE(keyLines(), QStringList());
    vm->startWelcomeServices();
    vm->startWelcomeServices();
    QTRY_VERIFY(vm->weatherInfoService()->isWeatherApiKeyLoaded());
    QTest::qWait(50);
    QCOMPARE(keyLines(), QStringList { QStringLiteral("Weather API SECRET KEY found on system.") });
}

void TestHomeWindowViewModel::locatingWaitsUntilAskedFor()
{
    HomeWindowViewModel::Options later = options();
    auto sources = std::make_shared<NmeaPositionSources>();
    sources->fixes = { QGeoCoordinate(40.4168, -3.7038) };
    later.location.positionSources = sources;
    later.location.checkAtOnce = false;
    auto vm = makeViewModel(std::move(later));
    QTest::qWait(100);
    QCOMPARE(sources->created, 0);
    QVERIFY(!vm->currentLocation().isValid());
    vm->startWelcomeServices();
    vm->startWelcomeServices();
    QTRY_VERIFY(vm->currentLocation().isValid());
    QCOMPARE(sources->created, 1);
}

void TestHomeWindowViewModel::addFavoriteContactOnlyOnce()
{
    auto vm = makeViewModel();
    waitForContacts(*vm, 6);
    const Contact someone = vm->allContacts()->contacts().first();
    vm->addFavoriteContact(someone);
    DiagnosticsCapture log;
    vm->addFavoriteContact(someone);
    QCOMPARE(
        log.lines(),
        QStringList { QStringLiteral("Contact not added to favorites since it already exists") });
    vm->favoritesDataService()->fetchFavoriteContacts();
    QCOMPARE(vm->favoritesDataService()->savedFavoriteContacts().size(), 1);
}

void TestHomeWindowViewModel::moveFavoriteTelcosRenumbersAndSurvivesReopening()
{
    const QString database = RingloftTest::home() + QStringLiteral("/reorder.sqlite");
    CoreDataManager::resetShared(database);
    {
        auto vm = makeViewModel();
        FavoritesDataService *favorites = vm->favoritesDataService();
        for (const char *name : { "Team", "Family", "Board" })
            favorites->addFavoriteTelco(QString::fromLatin1(name), QStringLiteral("zoom"),
                                        QStringLiteral("https://zoom.us/j/")
                                            + QString::fromLatin1(name));
        favorites->fetchFavoriteTelcos();
        QCOMPARE(vm->allFavoriteTelcos()->rowCount(), 3);

        vm->moveFavoriteTelcos({ 2 }, 0);
        QStringList names;
        for (const FavoriteTelcoEntity *telco : vm->allFavoriteTelcos()->telcos())
            names.append(telco->telcoName() + QString::number(telco->orderIndex()));
        QCOMPARE(names,
                 (QStringList { QStringLiteral("Board0"), QStringLiteral("Team1"),
                                QStringLiteral("Family2") }));
        vm->moveFavoriteTelcos({ 0 }, 3);
        names.clear();
        for (const FavoriteTelcoEntity *telco : vm->allFavoriteTelcos()->telcos())
            names.append(telco->telcoName());
        QCOMPARE(names,
                 (QStringList { QStringLiteral("Team"), QStringLiteral("Family"),
                                QStringLiteral("Board") }));
        vm->moveFavoriteTelcos({ 2 }, 0);
    }
    CoreDataManager::resetShared(database);
    auto reopened = makeViewModel();
    QCOMPARE(reopened->allFavoriteTelcos()->telcos().first()->telcoName(), QStringLiteral("Board"));
}

void TestHomeWindowViewModel::coordinatesLeadToOneWeatherRequestAndEmptyWeatherKeepsTheLast()
{
    HomeWindowViewModel::Options located = options();
    auto sources = std::make_shared<NmeaPositionSources>();
    sources->fixes = { QGeoCoordinate(40.4168, -3.7038) };
    located.location.positionSources = sources;
    located.location.geocoder = std::make_shared<NominatimGeocoder>(
        NominatimGeocoder::Parts { m_network.get(), m_server->baseUrl() });
    located.now = [] { return QDateTime(QDate(2024, 6, 10), QTime(12, 0)); };
    auto vm = makeViewModel(std::move(located));

    QTRY_VERIFY(vm->hasWeatherInfo());
    QCOMPARE(vm->weatherInfo()->description, QStringLiteral("clear sky"));
    QTRY_COMPARE(vm->cityName(), QStringLiteral("Madrid"));
    QCOMPARE(vm->countryName(), QStringLiteral("España"));
    QTRY_COMPARE(vm->randomQuote(), QStringLiteral("Poco a poco se anda lejos."));
    int weatherRequests = 0;
    for (const auto &request : m_server->requests())
        weatherRequests += request.target.startsWith("/data/3.0/onecall?") ? 1 : 0;
    QCOMPARE(weatherRequests, 1);

    // A document without a current condition changes nothing on the card.
    m_server->setHandler([](const LoopbackHttpServer::Request &request) {
        if (request.target.startsWith("/data/3.0/onecall?")) {
            QByteArray empty = weatherDocument("x");
            empty.replace(R"([{"id":800,"main":"Clear","description":"x","icon":"01d"}])", "[]");
            return LoopbackHttpServer::Response { 200, empty };
        }
        return LoopbackHttpServer::Response {
            200, R"({"address":{"city":"Madrid","country":"España"}})"
        };
    });
    QSignalSpy documents(vm->weatherInfoService(), &WeatherInfoDataService::weatherInfoChanged);
    vm->weatherInfoService()->fetchWeatherInfo(40.4168, -3.7038);
    QTRY_COMPARE(documents.size(), 1);
    QCOMPARE(vm->weatherInfo()->description, QStringLiteral("clear sky"));
}

void TestHomeWindowViewModel::preferredLanguage_data()
{
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QString>("expected");
    // What QLocale::system().uiLanguages() gives for LANG=es_ES.UTF-8,
    // LANGUAGE=fr:de and LANG=C.UTF-8 (or C, or POSIX).
    QTest::newRow("Spanish") << QStringList { QStringLiteral("es-ES"), QStringLiteral("es") }
                             << QStringLiteral("es-ES");
    QTest::newRow("a list of languages")
        << QStringList { QStringLiteral("fr"), QStringLiteral("fr-FR"), QStringLiteral("de") }
        << QStringLiteral("fr");
    QTest::newRow("the C locale") << QStringList { QStringLiteral("C") } << QString();
    QTest::newRow("POSIX") << QStringList { QStringLiteral("POSIX") } << QString();
    QTest::newRow("none") << QStringList {} << QString();
}

void TestHomeWindowViewModel::preferredLanguage()
{
    QFETCH(QStringList, uiLanguages);
    QFETCH(QString, expected);
    QCOMPARE(HomeWindowViewModel::preferredLanguage(uiLanguages), expected);
}

RINGLOFT_TEST_MAIN(TestHomeWindowViewModel)
#include "tst_homewindowviewmodel.moc"
