// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A Ringloft killed at any moment loses no call whose save had returned,
// and leaves a sound file. The test runs itself as the child: with
// RINGLOFT_SAVE_LOOP_DATABASE set it records calls until it is killed,
// printing the number of each one once its save has returned.
#include "StoreFixture.h"
#include "TestMain.h"
#include "store/CoreDataManager.h"
#include "store/RecentCallsDataService.h"
#include "store/StoreDatabase.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

#include <cstdio>

namespace {

constexpr char childVariable[] = "RINGLOFT_SAVE_LOOP_DATABASE";

int runSaveLoop(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    CoreDataManager::resetShared(qEnvironmentVariable(childVariable));
    if (!CoreDataManager::shared().isPersistent())
        return 3;
    RecentCallsDataService recents;
    for (qint64 number = qEnvironmentVariableIntValue("RINGLOFT_SAVE_LOOP_FIRST");; ++number) {
        recents.addRecentCall(QString::number(number), CallTypes::telephone,
                              QStringLiteral("contact"), QStringLiteral("mobile"));
        if (CoreDataManager::shared().viewContext().hasChanges())
            return 4; // the save failed: nothing to promise
        std::printf("%lld\n", static_cast<long long>(number));
        std::fflush(stdout);
    }
}

} // namespace

class TestCrashSafety : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void savedCallsSurviveSigkill()
    {
        const QString path = StoreFixture::freshDatabasePath();
        QSet<qint64> confirmed;
        qint64 next = 1;
        for (int round = 0; round < 5; ++round) {
            // Somewhere between the first records and a few thousand.
            const int killAfter = QRandomGenerator::global()->bounded(1, 3000);
            QProcess child;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QString::fromLatin1(childVariable), path);
            environment.insert(QStringLiteral("RINGLOFT_SAVE_LOOP_FIRST"), QString::number(next));
            child.setProcessEnvironment(environment);
            child.setProgram(QCoreApplication::applicationFilePath());
            child.setProcessChannelMode(QProcess::SeparateChannels);
            child.start();
            QVERIFY(child.waitForStarted());

            QByteArray output;
            int lines = 0;
            while (lines < killAfter && child.state() == QProcess::Running) {
                child.waitForReadyRead(100);
                const QByteArray chunk = child.readAllStandardOutput();
                lines += int(chunk.count('\n'));
                output += chunk;
            }
            QCOMPARE(child.state(), QProcess::Running);
            child.kill(); // SIGKILL
            QVERIFY(child.waitForFinished());
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);
            output += child.readAllStandardOutput();

            for (const QByteArray &line : output.split('\n')) {
                if (line.isEmpty())
                    continue;
                confirmed.insert(line.toLongLong());
                next = std::max(next, line.toLongLong() + 1);
            }
            // The one being saved when the kill came may or may not be there.
            ++next;

            CoreDataManager::resetShared(path);
            CoreDataManager &manager = CoreDataManager::shared();
            QVERIFY(manager.isPersistent());
            QCOMPARE(manager.database().integrityCheck(), QStringLiteral("ok"));
            RecentCallsDataService recents;
            QSet<qint64> stored;
            for (const RecentCallEntity *entry : recents.savedRecents())
                stored.insert(entry->destinationValue().toLongLong());
            const QSet<qint64> missing = confirmed - stored;
            QVERIFY2(missing.isEmpty(),
                     qPrintable(QStringLiteral("round %1: %2 saved records lost")
                                    .arg(round)
                                    .arg(missing.size())));
            QVERIFY(stored.size() <= confirmed.size() + round + 1);
            CoreDataManager::resetShared();
        }
        QVERIFY(confirmed.size() >= 5);
    }
};

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(childVariable))
        return runSaveLoop(argc, argv);
    return RingloftTest::run<TestCrashSafety>(argc, argv);
}

#include "tst_crashsafety.moc"
