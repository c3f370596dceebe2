// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Loading vCard address books of 1,000, 10,000 and 50,000 cards, side by
// side with the physical floor (reading every file and nothing else) and
// with khard, the tool a Linux user would otherwise reach for. The books are
// generated at run time by gen_vcards.py (fixed seed).
//
// The three are compared alike, as whole processes from fork to exit, each
// several times: the floor program, a small child of this program that
// loads the book through ContactsDataService and ends, and `khard list`.
// Besides, a child per cold load times inside itself the load (parse, sort
// and publish), the reload after one file changed (in place, and renamed
// over), contactForNumber for a number of the last contact, and the peak
// memory of that process, also net of the peak of a child that loads an
// empty book.
#include "BenchHome.h"
#include "contacts/ContactsDataService.h"
#include "contacts/VCardContactStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

// Runs a program; returns its wall time in ms and peak memory in MB.
struct Run
{
    bool ok = false;
    double ms = 0;
    double peakMb = 0;
    QByteArray output;
};

Run runProgram(const QString &program, const QStringList &arguments)
{
    Run run;
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    if (!process.waitForStarted())
        return run;
    process.waitForFinished(600000);
    run.ms = double(timer.nsecsElapsed()) / 1e6;
    run.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    run.output = process.readAllStandardOutput();
    return run;
}

// The child: one cold load of the book at `folder`, printed as
// "load_ms reload_ms lookup_us peak_mb contacts".
int coldLoad(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString root = QString::fromLocal8Bit(argv[2]);
    QElapsedTimer timer;
    timer.start();
    auto store = std::make_shared<VCardContactStore>([root] { return QStringList { root }; });
    ContactStoreManager::shared().setContactStore(store);
    ContactsDataService service;
    QSignalSpy published(&service, &ContactsDataService::allContactsChanged);
    if (!published.wait(120000))
        return 1;
    const double loadMs = double(timer.nsecsElapsed()) / 1e6;

    // One card changes: rewritten in place with a note of a different
    // length. The parent names it (from the generator's manifest): listing
    // the folder here would add its own memory to the peak measured.
    const QString changed = root + QStringLiteral("/book/") + QString::fromLocal8Bit(argv[3]);
    // The same again, written beside it and renamed over it, as sync tools
    // such as vdirsyncer do: the folder's entries change.
    // "-" names no card: the empty book that measures the harness itself.
    const bool edit = qstrcmp(argv[3], "-") != 0;
    QList<double> reloads, renameReloads;
    for (int i = 0; edit && i < 10; ++i) {
        const bool rename = i % 2 == 1;
        QFile file(changed);
        file.open(QIODevice::ReadOnly);
        QByteArray text = file.readAll();
        file.close();
        text.replace("END:VCARD",
                     QByteArray("NOTE:edited " + QByteArray::number(i) + "x\r\nEND:VCARD"));
        QFile out(rename ? changed + QStringLiteral(".tmp") : changed);
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        out.write(text);
        out.close();
        if (rename
            && std::rename(QFile::encodeName(out.fileName()).constData(),
                           QFile::encodeName(changed).constData())
                != 0)
            return 1;
        timer.restart();
        service.addressBookDidChange();
        if (!published.wait(60000))
            return 1;
        (rename ? renameReloads : reloads).append(double(timer.nsecsElapsed()) / 1e6);
    }

    QString number;
    for (const Contact &contact : service.allContacts()) {
        if (!contact.contact().phoneNumbers().isEmpty())
            number = contact.contact().phoneNumbers().first().value;
    }
    const int lookups = 2000;
    timer.restart();
    int found = 0;
    for (int i = 0; i < lookups; ++i)
        found += service.contactForNumber(number).contact.has_value();
    const double lookupUs = double(timer.nsecsElapsed()) / 1e3 / lookups;

    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%.2f %.2f %.3f %.1f %lld %d %.2f\n", loadMs, median(reloads), lookupUs,
                double(usage.ru_maxrss) / 1024.0,
                static_cast<long long>(service.allContacts().size()), found == lookups ? 1 : 0,
                median(renameReloads));
    return 0;
}

// The child of a whole-process load: the book at `folder` loaded and
// published, and nothing else.
int loadOnly(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString root = QString::fromLocal8Bit(argv[2]);
    auto store = std::make_shared<VCardContactStore>([root] { return QStringList { root }; });
    ContactStoreManager::shared().setContactStore(store);
    ContactsDataService service;
    QSignalSpy published(&service, &ContactsDataService::allContactsChanged);
    if (!published.wait(120000))
        return 1;
    return service.allContacts().isEmpty() ? 1 : 0;
}

// A whole process, from fork to its exit, its output thrown away: its wall
// time and peak memory (from its rusage).
Run runWhole(const QStringList &command)
{
    std::vector<QByteArray> bytes;
    for (const QString &argument : command)
        bytes.push_back(QFile::encodeName(argument));
    std::vector<char *> argv;
    for (QByteArray &argument : bytes)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    Run run;
    QElapsedTimer timer;
    timer.start();
    const pid_t child = fork();
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execvp(argv.front(), argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage {};
    wait4(child, &status, 0, &usage);
    run.ms = double(timer.nsecsElapsed()) / 1e6;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.peakMb = double(usage.ru_maxrss) / 1024.0;
    return run;
}

// The median wall time and peak of `runs` whole runs of `command`; not ok
// when one failed.
Run medianOfWhole(const QStringList &command, int runs)
{
    QList<double> times, peaks;
    Run result;
    result.ok = true;
    for (int i = 0; i < runs; ++i) {
        const Run run = runWhole(command);
        result.ok = result.ok && run.ok;
        times.append(run.ms);
        peaks.append(run.peakMb);
    }
    result.ms = median(times);
    result.peakMb = median(peaks);
    return result;
}

// In-process: the lookup by number on a 10,000-card book.
QString g_root10k;

void BM_contactForNumber10k(benchmark::State &state)
{
    auto store = std::make_shared<VCardContactStore>([] { return QStringList { g_root10k }; });
    ContactStoreManager::shared().setContactStore(store);
    ContactsDataService service;
    QSignalSpy published(&service, &ContactsDataService::allContactsChanged);
    published.wait(60000);
    QString number;
    for (const Contact &contact : service.allContacts()) {
        if (!contact.contact().phoneNumbers().isEmpty())
            number = contact.contact().phoneNumbers().first().value;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(service.contactForNumber(number));
    ContactStoreManager::shared().setContactStore(nullptr);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 4 && qstrcmp(argv[1], "--cold-load") == 0)
        return coldLoad(argc, argv);
    if (argc >= 3 && qstrcmp(argv[1], "--load-only") == 0)
        return loadOnly(argc, argv);

    QCoreApplication app(argc, argv);
    const QString shared
        = findSharedBench({ QStringLiteral("gen_vcards.py"), QStringLiteral("read_floor.c") });
    if (shared.isEmpty()) {
        std::fprintf(stderr,
                     "bench_contacts: gen_vcards.py and read_floor.c not found (looked in "
                     "$RINGLOFT_SHARED_BENCH, <repo>/../shared/bench and /work/shared/bench); "
                     "skipping the contacts benchmark.\n");
        return 0;
    }
    QTemporaryDir work;
    const QString floorProgram = work.filePath(QStringLiteral("read_floor"));
    if (!runProgram(QStringLiteral("cc"),
                    { QStringLiteral("-O2"), QStringLiteral("-pthread"),
                      shared + QStringLiteral("/read_floor.c"), QStringLiteral("-o"),
                      floorProgram })
             .ok) {
        std::fprintf(stderr, "bench_contacts: cannot build read_floor.c\n");
        return 1;
    }
    const bool haveKhard = !QStandardPaths::findExecutable(QStringLiteral("khard")).isEmpty();

    // The peak of a child that loads an empty book: what this program's own
    // libraries (Qt, QtTest, Google Benchmark) take, whatever the book.
    const QString emptyRoot = work.filePath(QStringLiteral("empty"));
    QDir().mkpath(emptyRoot + QStringLiteral("/book"));
    QList<double> baselines;
    for (int i = 0; i < 3; ++i) {
        const Run run
            = runProgram(QCoreApplication::applicationFilePath(),
                         { QStringLiteral("--cold-load"), emptyRoot, QStringLiteral("-") });
        const QList<QByteArray> fields = run.output.trimmed().split(' ');
        if (!run.ok || fields.size() < 7) {
            std::fprintf(stderr, "bench_contacts: empty load failed: %s\n", run.output.constData());
            return 1;
        }
        baselines.append(fields.at(3).toDouble());
    }
    const double baselineMb = median(baselines);
    std::printf("Peak of a child that loads an empty book: %.1f MB; \"net MB\" is the peak "
                "less that.\n\n",
                baselineMb);

    const int wholeRuns = 5;
    bool khardRunsOk = false;
    const int khardRuns = qEnvironmentVariableIntValue("RINGLOFT_BENCH_KHARD_RUNS", &khardRunsOk);
    // khard takes half a minute a run at 50,000 cards: once there unless
    // asked for more.
    const auto khardRunsFor = [&](int size) {
        return khardRunsOk && khardRuns > 0 ? khardRuns : (size >= 50000 ? 1 : 3);
    };
    std::printf("Whole processes, fork to exit, warm cache: the floor (read_floor), Ringloft (a "
                "child that loads the book through ContactsDataService and ends) and khard "
                "(`khard list`); medians of %d, %d and the khard runs given. \"In-process\": "
                "timed inside a child, medians of 3.\n\n"
                "| book | floor ms | Ringloft ms | Ringloft / floor | khard ms (runs) | khard / "
                "Ringloft | in-process load ms | in-process / floor | reload ms | reload after "
                "rename ms | contactForNumber us | peak MB | net MB | khard MB |\n"
                "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n",
                wholeRuns, wholeRuns);
    for (const int size : { 1000, 10000, 50000 }) {
        const QString root = work.filePath(QStringLiteral("book%1").arg(size));
        const QString book = root + QStringLiteral("/book");
        const QString manifest = root + QStringLiteral("/manifest.tsv");
        if (!runProgram(QStringLiteral("python3"),
                        { shared + QStringLiteral("/gen_vcards.py"), QString::number(size), book,
                          QStringLiteral("--seed"), QStringLiteral("42"),
                          QStringLiteral("--manifest"), manifest })
                 .ok) {
            std::fprintf(stderr, "bench_contacts: gen_vcards.py failed\n");
            return 1;
        }
        // Written out before anything is timed, so that the kernel's
        // writeback of the new files does not run beside the first reads.
        ::sync();
        // The card rewritten for the reload: one in the middle of the book.
        QFile manifestFile(manifest);
        manifestFile.open(QIODevice::ReadOnly);
        const QList<QByteArray> rows = manifestFile.readAll().trimmed().split('\n');
        const QString changedFile
            = QString::fromUtf8(rows.at(1 + (rows.size() - 1) / 2).split('\t').first());
        if (size == 10000)
            g_root10k = root;
        // khard first: besides being measured it leaves the freshly written
        // folder a few seconds to settle, as a book that is not being
        // written to at the moment is (a folder changed in the last two
        // seconds is always listed again).
        Run khard;
        if (haveKhard) {
            const QString config = work.filePath(QStringLiteral("khard%1.conf").arg(size));
            QFile file(config);
            file.open(QIODevice::WriteOnly);
            file.write("[addressbooks]\n[[bench]]\npath = " + QFile::encodeName(book)
                       + "\n[general]\ndefault_action = list\n");
            file.close();
            khard = medianOfWhole(
                { QStringLiteral("khard"), QStringLiteral("-c"), config, QStringLiteral("list") },
                khardRunsFor(size));
        }
        runWhole({ floorProgram, book }); // warm the cache
        const Run floor = medianOfWhole({ floorProgram, book }, wholeRuns);
        const Run whole = medianOfWhole(
            { QCoreApplication::applicationFilePath(), QStringLiteral("--load-only"), root },
            wholeRuns);
        if (!floor.ok || !whole.ok) {
            std::fprintf(stderr, "bench_contacts: a whole-process load failed\n");
            return 1;
        }
        QList<double> loads, reloads, renameReloads, lookups, peaks;
        for (int i = 0; i < 3; ++i) {
            const Run run = runProgram(QCoreApplication::applicationFilePath(),
                                       { QStringLiteral("--cold-load"), root, changedFile });
            const QList<QByteArray> fields = run.output.trimmed().split(' ');
            if (!run.ok || fields.size() < 7 || fields.at(5) != "1") {
                std::fprintf(stderr, "bench_contacts: cold load failed: %s\n",
                             run.output.constData());
                return 1;
            }
            loads.append(fields.at(0).toDouble());
            reloads.append(fields.at(1).toDouble());
            lookups.append(fields.at(2).toDouble());
            peaks.append(fields.at(3).toDouble());
            renameReloads.append(fields.at(6).toDouble());
        }
        const double load = median(loads);
        const auto khardText
            = [&](const QString &text) { return khard.ok ? text : QStringLiteral("n/a"); };
        std::printf(
            "| %d | %.1f | %.1f | %.2f× | %s | %s | %.1f | %.2f× | %.2f | %.2f | %.2f | "
            "%.0f | %.0f | %s |\n",
            size, floor.ms, whole.ms, whole.ms / floor.ms,
            qPrintable(khardText(QString::number(khard.ms, 'f', 0) + QStringLiteral(" (")
                                 + QString::number(khardRunsFor(size)) + QStringLiteral(")"))),
            qPrintable(
                khardText(QString::number(khard.ms / whole.ms, 'f', 0) + QStringLiteral("×"))),
            load, load / floor.ms, median(reloads), median(renameReloads), median(lookups),
            median(peaks), median(peaks) - baselineMb,
            qPrintable(khardText(QString::number(khard.peakMb, 'f', 0))));
        std::fflush(stdout);
    }

    benchmark::RegisterBenchmark("BM_contactForNumber10k", BM_contactForNumber10k)
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
