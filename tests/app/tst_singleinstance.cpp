// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "GraphicalSession.h"
#include "PrivateSessionBus.h"
#include "TestMain.h"
#include "app/SingleInstance.h"

#include <QDBusConnectionInterface>
#include <QProcess>
#include <QSignalSpy>

namespace {

const QString appId = QStringLiteral(RINGLOFT_APP_ID);

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void withoutSessionBusRunsOnItsOwn();
    void firstProcessOwnsTheNameUntilItGoes();
    void secondLaunchOfRingloftActivatesTheFirstAndExits_data();
    void secondLaunchOfRingloftActivatesTheFirstAndExits();
    void runningRingloftRaisesItsWindowWhenLaunchedAgain();
    void ownerThatDoesNotAnswerIsAFailure();
    void ringloftWithoutSessionBusKeepsRunning();

private:
    // A connection of its own to the private bus, as another process has.
    QDBusConnection connect();
    // The real executable, with the private bus as its session bus.
    void startRingloft(QProcess &process, const QStringList &extraEnvironment = {});
    void stopRingloft(QProcess &process);

    // Offscreen, unless the run asks for a Wayland session.
    GraphicalSession m_session;
    PrivateSessionBus m_bus;
    QStringList m_connections;
};

void TestSingleInstance::initTestCase()
{
    QVERIFY(m_bus.start(RingloftTest::home() + QStringLiteral("/bus")));
    if (m_session.isWayland())
        QVERIFY2(m_session.start(RingloftTest::home()), qPrintable(m_session.error()));
}

void TestSingleInstance::cleanup()
{
    for (const QString &name : std::as_const(m_connections))
        QDBusConnection::disconnectFromBus(name);
    m_connections.clear();
}

QDBusConnection TestSingleInstance::connect()
{
    const QString name = QStringLiteral("test-%1").arg(m_connections.size());
    m_connections.append(name);
    QDBusConnection connection = QDBusConnection::connectToBus(m_bus.address(), name);
    if (!connection.isConnected())
        qWarning() << "cannot reach the private bus" << connection.lastError();
    return connection;
}

void TestSingleInstance::startRingloft(QProcess &process, const QStringList &extraEnvironment)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_bus.address());
    if (m_session.isWayland())
        m_session.addToApplication(environment);
    else
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("ringloft.app*=true"));
    for (const QString &assignment : extraEnvironment) {
        const qsizetype equals = assignment.indexOf(QLatin1Char('='));
        environment.insert(assignment.left(equals), assignment.mid(equals + 1));
    }
    process.setProcessEnvironment(environment);
    process.setProgram(QStringLiteral(RINGLOFT_BINARY));
    process.start();
}

void TestSingleInstance::stopRingloft(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(10000))
        process.kill();
    process.waitForFinished(5000);
}

void TestSingleInstance::withoutSessionBusRunsOnItsOwn()
{
    const QDBusConnection none = QDBusConnection::connectToBus(
        QStringLiteral("unix:path=") + RingloftTest::home() + QStringLiteral("/no-bus"),
        QStringLiteral("none"));
    SingleInstance instance(appId, none);
    QCOMPARE(instance.start(), SingleInstance::Outcome::standalone);
    QDBusConnection::disconnectFromBus(QStringLiteral("none"));
}

void TestSingleInstance::firstProcessOwnsTheNameUntilItGoes()
{
    const QDBusConnection observer = connect();
    {
        SingleInstance first(appId, connect());
        QCOMPARE(first.objectPath(), QStringLiteral("/app/ringloft/Ringloft"));
        QCOMPARE(first.start(), SingleInstance::Outcome::primary);
        QVERIFY(observer.interface()->isServiceRegistered(appId));
    }
    QVERIFY(!observer.interface()->isServiceRegistered(appId));

    SingleInstance next(appId, connect());
    QCOMPARE(next.start(), SingleInstance::Outcome::primary);
}

// What the launcher gave the second launch reaches the first: the Wayland
// activation token before an X11 startup id.
void TestSingleInstance::secondLaunchOfRingloftActivatesTheFirstAndExits_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("token");
    QTest::newRow("startup id") << QStringList { QStringLiteral("DESKTOP_STARTUP_ID=startup-1") }
                                << QStringLiteral("startup-1");
    QTest::newRow("activation token")
        << QStringList { QStringLiteral("XDG_ACTIVATION_TOKEN=activation-1") }
        << QStringLiteral("activation-1");
    QTest::newRow("both") << QStringList { QStringLiteral("DESKTOP_STARTUP_ID=startup-2"),
                                           QStringLiteral("XDG_ACTIVATION_TOKEN=activation-2") }
                          << QStringLiteral("activation-2");
    QTest::newRow("none") << QStringList {} << QString();
}

void TestSingleInstance::secondLaunchOfRingloftActivatesTheFirstAndExits()
{
    QFETCH(const QStringList, environment);
    QFETCH(const QString, token);
    SingleInstance first(appId, connect());
    QCOMPARE(first.start(), SingleInstance::Outcome::primary);
    QSignalSpy activations(&first, &SingleInstance::activationRequested);

    QProcess second;
    QSignalSpy finished(&second, &QProcess::finished);
    startRingloft(second, environment);
    // The event loop must run while waiting: it answers the second's call.
    QVERIFY2(finished.wait(20000), "the second Ringloft kept running");

    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(activations.size(), 1);
    QCOMPARE(activations.first().first().toString(), token);
}

void TestSingleInstance::runningRingloftRaisesItsWindowWhenLaunchedAgain()
{
    QProcess running;
    startRingloft(running);
    const QDBusConnection observer = connect();
    QTRY_VERIFY_WITH_TIMEOUT(observer.interface()->isServiceRegistered(appId), 20000);
    QByteArray log;
    // Under weston, the window is mapped and has the keyboard first: with
    // neither DISPLAY nor QT_QPA_PLATFORM, only as a Wayland client.
    if (m_session.isWayland())
        QTRY_VERIFY_WITH_TIMEOUT(
            (log += running.readAllStandardError()).contains("focus in \"Ringloft\""), 20000);

    // A second launch, given a token by its launcher: the running one raises
    // its window with that token, and the second leaves.
    QProcess second;
    QSignalSpy finished(&second, &QProcess::finished);
    startRingloft(second, { QStringLiteral("XDG_ACTIVATION_TOKEN=launcher-token-2") });
    QVERIFY2(finished.wait(20000), "the second Ringloft kept running");
    QCOMPARE(second.exitCode(), 0);

    QTRY_VERIFY_WITH_TIMEOUT((log += running.readAllStandardError())
                                 .contains("raising \"Ringloft\" with token \"launcher-token-2\""),
                             10000);
    QCOMPARE(running.state(), QProcess::Running);
    stopRingloft(running);
}

void TestSingleInstance::ownerThatDoesNotAnswerIsAFailure()
{
    // Something owns the name but serves no Activate: a second copy must not
    // start beside it.
    const QDBusConnection squatter = connect();
    QCOMPARE(squatter.interface()->registerService(appId).value(),
             QDBusConnectionInterface::ServiceRegistered);

    SingleInstance second(appId, connect());
    QCOMPARE(second.start(), SingleInstance::Outcome::failed);
}

void TestSingleInstance::ringloftWithoutSessionBusKeepsRunning()
{
    QProcess alone;
    QSignalSpy finished(&alone, &QProcess::finished);
    startRingloft(alone,
                  { QStringLiteral("DBUS_SESSION_BUS_ADDRESS=unix:path=") + RingloftTest::home()
                    + QStringLiteral("/no-bus") });
    QVERIFY(alone.waitForStarted(10000));
    QVERIFY2(!finished.wait(3000), alone.readAllStandardError().constData());
    stopRingloft(alone);
}

RINGLOFT_TEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
