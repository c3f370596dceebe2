// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the desktop's search finds in Ringloft, and what activating a result
// launches: the same calls, history entries and clipboard as the screens.
#include "FakeContactStore.h"
#include "FakePlatform.h"
#include "NoLocation.h"
#include "TestMain.h"
#include "calls/CallsManager.h"
#include "platform/StoredPreferences.h"
#include "store/CoreDataManager.h"
#include "store/FavoritesDataService.h"
#include "store/RecentCallEntity.h"
#include "store/RecentCallsDataService.h"
#include "viewmodel/DesktopSearch.h"
#include "viewmodel/HomeWindowViewModel.h"

#include <QSignalSpy>

using namespace std::chrono_literals;

class TestDesktopSearch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void search_data();
    void search();
    void resultsDescribeWhatIsCalled();
    void activationLaunchesAsTheScreensDo_data();
    void activationLaunchesAsTheScreensDo();
    void failedLaunchRecordsNothing();
    void goneResultsAreNotLaunched();

private:
    QStringList names(const QStringList &ids) const;

    std::shared_ptr<FakeContactStore> m_store;
    std::unique_ptr<FakeContactStoreInstaller> m_installer;
    std::unique_ptr<FakePlatform> m_platform;
    std::unique_ptr<HomeWindowViewModel> m_vm;
    std::unique_ptr<DesktopSearch> m_search;
    StoredPreferences m_preferences;
    int m_databases = 0;
};

void TestDesktopSearch::initTestCase()
{
    m_store = std::make_shared<FakeContactStore>();
    ContactRecord ada
        = makeRecord(QStringLiteral("ada"), QStringLiteral("Lovelace"), QStringLiteral("Ada"),
                     { { ContactLabels::mobile, QStringLiteral("600 123 456") },
                       { ContactLabels::work, QStringLiteral("+34 911 000 111") } });
    ada.setEmailAddresses({ { ContactLabels::work, QStringLiteral("ada@example.org") } });
    ContactRecord jose
        = makeRecord(QStringLiteral("jose"), QStringLiteral("Núñez"), QStringLiteral("José"),
                     { { ContactLabels::home, QStringLiteral("700-222-333") } });
    ContactRecord acme = makeRecord(QStringLiteral("acme"), {}, {},
                                    { { ContactLabels::main, QStringLiteral("800 900 100") } });
    acme.setOrganizationName(QStringLiteral("Acme Ibérica"));
    ContactRecord mailOnly
        = makeRecord(QStringLiteral("grace"), QStringLiteral("Hopper"), QStringLiteral("Grace"));
    mailOnly.setEmailAddresses({ { ContactLabels::home, QStringLiteral("grace@example.org") } });
    // Found by name but with nothing to call: not a result.
    const ContactRecord nothing
        = makeRecord(QStringLiteral("adalberto"), QStringLiteral("Nadie"), QStringLiteral("Ada"));
    m_store->setRecords({ ada, jose, acme, mailOnly, nothing });
}

void TestDesktopSearch::init()
{
    m_installer = std::make_unique<FakeContactStoreInstaller>(m_store);
    m_platform = std::make_unique<FakePlatform>();
    CoreDataManager::resetShared(RingloftTest::home() + QStringLiteral("/store-")
                                 + QString::number(++m_databases) + QStringLiteral(".sqlite"));
    m_preferences.setCopyNumberURLToClipBoard(true);
    m_preferences.setUseChromeAsDefaultBrowser(false);

    HomeWindowViewModel::Options options;
    options.welcomeTimerInterval = 1h;
    options.weather.baseUrl = QUrl(QStringLiteral("http://127.0.0.1:9"));
    options.quote.baseUrl = QUrl(QStringLiteral("http://127.0.0.1:9"));
    options.location.positionSources = std::make_shared<NoLocation>();
    m_vm = std::make_unique<HomeWindowViewModel>(std::move(options));
    QTRY_COMPARE(m_vm->allContactsIndex().contacts().size(), 5);
    m_vm->favoritesDataService()->addFavoriteTelco(
        QStringLiteral("Stand-up"), CallTypes(CallTypes::jitsi).rawValue(),
        QStringLiteral("https://meet.jit.si/ringloft-standup"));
    m_vm->favoritesDataService()->fetchFavoriteTelcos();
    QTRY_COMPARE(m_vm->favoritesDataService()->savedFavoriteTelcos().size(), 1);
    m_search = std::make_unique<DesktopSearch>(*m_vm);
}

void TestDesktopSearch::cleanup()
{
    m_search.reset();
    m_vm.reset();
    m_platform.reset();
    m_installer.reset();
}

QStringList TestDesktopSearch::names(const QStringList &ids) const
{
    QStringList shown;
    for (const QString &id : ids) {
        const std::optional<DesktopSearch::Result> result = m_search->result(id);
        shown.append(result ? result->name + QStringLiteral(" | ") + result->description
                            : QStringLiteral("<gone>"));
    }
    return shown;
}

void TestDesktopSearch::search_data()
{
    QTest::addColumn<QStringList>("terms");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("one letter finds nothing")
        << QStringList { QStringLiteral("a") } << QStringList {};
    QTest::newRow("one digit finds nothing")
        << QStringList { QStringLiteral("6") } << QStringList {};
    QTest::newRow("part of a name") << QStringList { QStringLiteral("ove") }
                                    << QStringList { QStringLiteral("Ada Lovelace | 600 123 456") };
    QTest::newRow("two words of a name")
        << QStringList { QStringLiteral("ada"), QStringLiteral("love") }
        << QStringList { QStringLiteral("Ada Lovelace | 600 123 456") };
    QTest::newRow("accents not typed")
        << QStringList { QStringLiteral("jose nunez") }
        << QStringList { QStringLiteral("José Núñez | 700-222-333") };
    QTest::newRow("organization") << QStringList { QStringLiteral("iberica") }
                                  << QStringList { QStringLiteral("Acme Ibérica | 800 900 100") };
    QTest::newRow("only an e-mail address")
        << QStringList { QStringLiteral("hopper") }
        << QStringList { QStringLiteral("Grace Hopper | grace@example.org") };
    QTest::newRow("digits of a second number, written otherwise")
        << QStringList { QStringLiteral("911-000") }
        << QStringList { QStringLiteral("Call 911-000 | 911-000"),
                         QStringLiteral("Ada Lovelace | +34 911 000 111") };
    QTest::newRow("a whole number is also called as typed")
        << QStringList { QStringLiteral("700222333") }
        << QStringList { QStringLiteral("Call 700222333 | 700222333"),
                         QStringLiteral("José Núñez | 700-222-333") };
    QTest::newRow("a number nobody has")
        << QStringList { QStringLiteral("+44 20 7946") }
        << QStringList { QStringLiteral("Call +44 20 7946 | +44 20 7946") };
    QTest::newRow("a favourite link by name")
        << QStringList { QStringLiteral("stand") }
        << QStringList { QStringLiteral("Stand-up | https://meet.jit.si/ringloft-standup") };
    QTest::newRow("nothing") << QStringList { QStringLiteral("zzz") } << QStringList {};
}

void TestDesktopSearch::search()
{
    QFETCH(QStringList, terms);
    QFETCH(QStringList, expected);
    QCOMPARE(names(m_search->search(terms)), expected);
}

void TestDesktopSearch::resultsDescribeWhatIsCalled()
{
    const QStringList ada = m_search->search({ QStringLiteral("lovelace") });
    QCOMPARE(ada.size(), 1);
    const std::optional<DesktopSearch::Result> result = m_search->result(ada.front());
    QVERIFY(result);
    QCOMPARE(
        result->kinds,
        QList<CallTypes::Kind>({ CallTypes::telephone, CallTypes::messages, CallTypes::mail }));
    QCOMPARE(result->iconName, QStringLiteral("avatar-default"));

    const QStringList link = m_search->search({ QStringLiteral("standup") });
    QCOMPARE(link.size(), 1);
    QCOMPARE(m_search->result(link.front())->kinds, QList<CallTypes::Kind>({ CallTypes::jitsi }));
    QCOMPARE(m_search->result(link.front())->iconName, QStringLiteral("camera-web"));
}

void TestDesktopSearch::activationLaunchesAsTheScreensDo_data()
{
    QTest::addColumn<QStringList>("terms");
    QTest::addColumn<int>("pick"); // which of the results
    QTest::addColumn<int>("kind"); // -1 for the default
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("recorded"); // type, value, contact, tag

    QTest::newRow("contact, default")
        << QStringList { QStringLiteral("lovelace") } << 0 << -1
        << QStringLiteral("tel://600123456") << QStringLiteral("telephone 600 123 456 ada mobile");
    QTest::newRow("contact, second number found by its digits")
        << QStringList { QStringLiteral("911000111") } << 1 << -1
        << QStringLiteral("tel://+34911000111")
        << QStringLiteral("telephone +34 911 000 111 ada work");
    QTest::newRow("contact, text message")
        << QStringList { QStringLiteral("lovelace") } << 0 << int(CallTypes::messages)
        << QStringLiteral("sms:600123456") << QStringLiteral("messages 600 123 456 ada mobile");
    QTest::newRow("contact, e-mail")
        << QStringList { QStringLiteral("lovelace") } << 0 << int(CallTypes::mail)
        << QStringLiteral("mailto:ada@example.org")
        << QStringLiteral("mail ada@example.org ada work");
    QTest::newRow("bare number") << QStringList { QStringLiteral("+44 20 7946") } << 0 << -1
                                 << QStringLiteral("tel://+44207946")
                                 << QStringLiteral("telephone +44 20 7946  ");
}

void TestDesktopSearch::activationLaunchesAsTheScreensDo()
{
    QFETCH(QStringList, terms);
    QFETCH(int, pick);
    QFETCH(int, kind);
    QFETCH(QString, opened);
    QFETCH(QString, recorded);

    const QStringList found = m_search->search(terms);
    QVERIFY(found.size() > pick);
    QVERIFY(m_search->activate(found.at(pick),
                               kind < 0 ? std::nullopt : std::optional(CallTypes::Kind(kind))));
    QCOMPARE(m_platform->urlOpener->opened, QStringList { opened });
    RecentCallsDataService *recents = m_vm->recentCallsDataService();
    QTRY_COMPARE(recents->savedRecents().size(), 1);
    const RecentCallEntity *entry = recents->savedRecents().front();
    QCOMPARE(QStringList({ entry->callType(), entry->destinationValue(), entry->contactID(),
                           entry->destinationTag() })
                 .join(u' '),
             recorded);
    QCOMPARE(m_platform->clipboard->contents,
             opened.startsWith(QLatin1String("mailto:")) ? QStringLiteral("ada@example.org")
                                                         : entry->destinationValue());
}

void TestDesktopSearch::failedLaunchRecordsNothing()
{
    m_platform->urlOpener->handledSchemes.remove(QStringLiteral("tel"));
    QSignalSpy failed(m_vm.get(), &HomeWindowViewModel::launchFailed);
    QVERIFY(m_search->activate(m_search->search({ QStringLiteral("lovelace") }).front()));
    QCOMPARE(failed.size(), 1);
    QVERIFY(m_platform->urlOpener->opened.isEmpty());
    QTest::qWait(50);
    QVERIFY(m_vm->recentCallsDataService()->savedRecents().isEmpty());
    QCOMPARE(m_platform->clipboard->writes, 0);
}

void TestDesktopSearch::goneResultsAreNotLaunched()
{
    const QStringList found = m_search->search({ QStringLiteral("lovelace") });
    QVERIFY(!m_search->activate(found.front(), CallTypes::facetime));
    QVERIFY(!m_search->activate(QStringLiteral("contact:0:nobody")));
    QVERIFY(!m_search->activate(QStringLiteral("contact:7:ada")));
    QVERIFY(!m_search->activate(QStringLiteral("link:https://meet.jit.si/gone")));
    QVERIFY(!m_search->activate(QStringLiteral("something else")));
    QVERIFY(m_platform->urlOpener->opened.isEmpty());
}

RINGLOFT_TEST_MAIN(TestDesktopSearch)

#include "tst_desktopsearch.moc"
