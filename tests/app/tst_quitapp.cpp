// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// "Quit app" of the sidebar's gear menu ends the process at once with
// status 0. The home window runs in a child process (this executable again,
// told so by its environment), where the test clicks the gear and then
// "Quit app"; this process reads how the child ended.
#include "HomeWindowFixture.h"
#include "LoopbackHttpServer.h"
#include "NoLocation.h"
#include "TestMain.h"
#include "app/RingloftApp.h"
#include "store/CoreDataManager.h"
#include "viewmodel/HomeWindowViewModel.h"
#include "welcome/PositionSourceProvider.h"

#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <cstdlib>

Q_IMPORT_QML_PLUGIN(RingloftPlugin)

using namespace std::chrono_literals;

namespace {

constexpr char childVariable[] = "RINGLOFT_QUIT_APP_CHILD";

// What the child writes on stdout, and what this test looks for.
constexpr char beforeQuit[] = "clicking Quit app";
constexpr char scheduledRan[] = "a scheduled call ran";
constexpr char exitHandlerRan[] = "an exit handler ran";
constexpr char stillRunning[] = "still running after Quit app";

class ReleaseWatcher : public QObject
{
    Q_OBJECT
public Q_SLOTS:
    void scheduleWork()
    {
        QTimer::singleShot(0, [] {
            std::puts(scheduledRan);
            std::fflush(stdout);
        });
    }
};

// The child's part: the home window over a view model of its own, then a
// click on the gear and one on "Quit app". Returns only if that did not end
// the process.
int runHomeWindowAndQuit(int argc, char **argv)
{
    RingloftTest::prepareIsolatedHome();
    QGuiApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Ringloft"));
    QCoreApplication::setApplicationName(QStringLiteral("Ringloft"));
    CoreDataManager::resetShared(RingloftTest::home() + QStringLiteral("/store.sqlite"));

    LoopbackHttpServer server;
    qputenv("WEATHER_API_KEY", "quit-test-key");
    HomeWindowViewModel::Options options;
    options.welcomeTimerInterval = 1h;
    options.weather.baseUrl = server.baseUrl();
    options.quote.baseUrl = server.baseUrl();
    options.location.positionSources = std::make_shared<NoLocation>();
    HomeWindowViewModel vm(std::move(options));

    QQmlApplicationEngine engine;
    RingloftApp::configureEngine(engine);
    QQuickWindow *window = RingloftTest::loadHomeWindow(engine, vm);
    if (!window)
        return 10;
    if (!QTest::qWaitForWindowExposed(window))
        return 11;

    auto click = [window](QQuickItem *item) {
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    };
    auto *gear = window->findChild<QQuickItem *>(QStringLiteral("configurationMenuButton"));
    if (!gear)
        return 12;
    click(gear);
    QObject *menu = window->findChild<QObject *>(QStringLiteral("configurationMenu"));
    if (!menu || !QTest::qWaitFor([menu] { return menu->property("opened").toBool(); }, 30000))
        return 13;
    auto *quitItem = window->findChild<QQuickItem *>(QStringLiteral("quitAppItem"));
    if (!quitItem || !quitItem->isVisible())
        return 14;

    // Work scheduled as the item is released, in the same press that
    // triggers it: none of it may run, nor any exit handler.
    ReleaseWatcher watcher;
    QObject::connect(quitItem, SIGNAL(released()), &watcher, SLOT(scheduleWork()));
    std::atexit([] {
        std::puts(exitHandlerRan);
        std::fflush(stdout);
    });
    // Still in the buffer, not yet written: Quit app must let it out.
    std::puts(beforeQuit);
    click(quitItem);

    std::puts(stillRunning);
    std::fflush(stdout);
    return 16;
}

} // namespace

class TestQuitApp : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void quitAppEndsTheProcessAtOnceWithStatusZero();
};

void TestQuitApp::quitAppEndsTheProcessAtOnceWithStatusZero()
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childVariable), QStringLiteral("1"));
    environment.insert(QStringLiteral("RINGLOFT_TEST_HOME"),
                       RingloftTest::home() + QStringLiteral("/child"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForStarted());
    if (!child.waitForFinished(90000)) {
        child.kill();
        child.waitForFinished();
        QFAIL("the child did not end");
    }
    const QByteArray output = child.readAllStandardOutput();
    const QByteArray errors = child.readAllStandardError();
    const QByteArray report = "stdout:\n" + output + "\nstderr:\n" + errors;

    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QVERIFY2(output.contains(beforeQuit), report.constData());
    QVERIFY2(!output.contains(stillRunning), report.constData());
    QVERIFY2(!output.contains(scheduledRan), report.constData());
    QVERIFY2(!output.contains(exitHandlerRan), report.constData());
    QCOMPARE(child.exitCode(), 0);
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(childVariable))
        return runHomeWindowAndQuit(argc, argv);
    return RingloftTest::run<TestQuitApp>(argc, argv);
}

#include "tst_quitapp.moc"
