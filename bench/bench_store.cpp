// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the history and the favourites cost on a real SQLite file: recording
// calls one save each (as the view model does), fetching a long history
// newest first, deleting it (the window's wait and the commit), and saving a reordered
// favourites list. The raw SQLite loops beside them show the engine's own
// cost for the same commits, with the journal settings the store uses and
// with a flush to disk at every commit.
#include "store/CoreDataManager.h"
#include "store/FavoritesDataService.h"
#include "store/RecentCallsDataService.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// On the build folder's disk, not in memory: commits cost what they cost.
QString freshPath()
{
    static QTemporaryDir folder(QDir::currentPath() + QStringLiteral("/bench-store-XXXXXX"));
    static int counter = 0;
    return folder.path() + QStringLiteral("/db-%1.sqlite").arg(++counter);
}

// A database of `count` calls, one minute apart, written in one save.
QString historyOf(int count)
{
    const QString path = freshPath();
    CoreDataManager::resetShared(path);
    ManagedObjectContext &context = CoreDataManager::shared().viewContext();
    const QDateTime start = QDateTime::currentDateTime().addDays(-400);
    for (int i = 0; i < count; ++i) {
        auto *entry = context.insertNew<RecentCallEntity>();
        entry->setDate(start.addSecs(60 * i));
        entry->setCallType(QStringLiteral("telephone"));
        entry->setDestinationValue(QStringLiteral("+34 600 %1").arg(i, 6, 10, QLatin1Char('0')));
        entry->setUrl(QStringLiteral("tel://+34 600 %1").arg(i, 6, 10, QLatin1Char('0')));
        entry->setContactID(QStringLiteral("8C1E6D2A-%1").arg(i % 500));
        entry->setDestinationTag(QStringLiteral("mobile"));
        entry->setTelcoID(QStringLiteral(""));
    }
    CoreDataManager::shared().save();
    CoreDataManager::resetShared();
    return path;
}

} // namespace

static void BM_recordCalls(benchmark::State &state)
{
    const int calls = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        CoreDataManager::resetShared(freshPath());
        auto recents = std::make_unique<RecentCallsDataService>();
        state.ResumeTiming();
        for (int i = 0; i < calls; ++i)
            recents->addRecentCall(QStringLiteral("+34 600 123 456"), CallTypes::telephone,
                                   QStringLiteral("8C1E6D2A"), QStringLiteral("mobile"));
        state.PauseTiming();
        recents.reset();
        CoreDataManager::resetShared();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * calls);
}
BENCHMARK(BM_recordCalls)->Arg(10'000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The first fetch after start: every record becomes a live object.
static void BM_fetchNewestFirst(benchmark::State &state)
{
    const QString path = historyOf(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        CoreDataManager::resetShared(path);
        CoreDataManager::shared();
        state.ResumeTiming();
        RecentCallsDataService recents;
        benchmark::DoNotOptimize(recents.savedRecents().size());
        if (recents.savedRecents().size() != state.range(0))
            state.SkipWithError("wrong count");
        state.PauseTiming();
        CoreDataManager::resetShared();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_fetchNewestFirst)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(5);

// A reload while the objects are live already (after each call).
static void BM_refetchNewestFirst(benchmark::State &state)
{
    CoreDataManager::resetShared(historyOf(int(state.range(0))));
    RecentCallsDataService recents;
    for (auto _ : state) {
        recents.fetchRecentCalls();
        benchmark::DoNotOptimize(recents.savedRecents().size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    CoreDataManager::resetShared();
}
BENCHMARK(BM_refetchNewestFirst)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(10);

// The reset of a long history: how long the window waits (the call
// returns once the deletion has been handed to its thread) and how long
// until the list shows it committed.
static void BM_deleteAllRecentCalls(benchmark::State &state)
{
    const bool untilCommitted = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        CoreDataManager::resetShared(historyOf(int(state.range(0))));
        auto recents = std::make_unique<RecentCallsDataService>();
        QEventLoop loop;
        QObject::connect(recents.get(), &RecentCallsDataService::savedRecentsChanged, &loop,
                         &QEventLoop::quit);
        state.ResumeTiming();
        recents->deleteAllRecentCalls();
        if (untilCommitted)
            loop.exec();
        state.PauseTiming();
        if (!untilCommitted)
            loop.exec();
        if (!recents->savedRecents().isEmpty())
            state.SkipWithError("records left");
        recents.reset();
        CoreDataManager::resetShared();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_deleteAllRecentCalls)
    ->ArgNames({ "records", "untilCommitted" })
    ->Args({ 200'000, 0 })
    ->Args({ 200'000, 1 })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

static void BM_reorderFavoriteTelcos(benchmark::State &state)
{
    CoreDataManager::resetShared(freshPath());
    {
        ManagedObjectContext &context = CoreDataManager::shared().viewContext();
        for (int i = 0; i < state.range(0); ++i) {
            auto *telco = context.insertNew<FavoriteTelcoEntity>();
            telco->setTelcoName(QStringLiteral("Room %1").arg(i));
            telco->setTelcoValue(QStringLiteral("https://meet.jit.si/room-%1").arg(i));
            telco->setOrderIndex(i);
        }
        CoreDataManager::shared().save();
    }
    FavoritesDataService favorites;
    for (auto _ : state) {
        // Drag the last to the top: every telco moves one place.
        QList<FavoriteTelcoEntity *> telcos = favorites.savedFavoriteTelcos();
        telcos.move(telcos.size() - 1, 0);
        FavoritesDataService::saveFavoriteTelcoOrder(telcos);
        favorites.fetchFavoriteTelcos();
    }
    CoreDataManager::resetShared();
}
BENCHMARK(BM_reorderFavoriteTelcos)->Arg(1'000)->Unit(benchmark::kMillisecond);

// The engine alone: one prepared insert and one commit per row. Argument 1
// selects synchronous=NORMAL (the store's setting), 2 synchronous=FULL.
static void BM_rawSqliteCommitEach(benchmark::State &state)
{
    const int rows = 10'000;
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3 *db = nullptr;
        sqlite3_open(QFile::encodeName(freshPath()).constData(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db,
                     state.range(0) == 1 ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL",
                     nullptr, nullptr, nullptr);
        sqlite3_exec(db, "CREATE TABLE t (id INTEGER PRIMARY KEY, a TEXT, b TEXT, c INTEGER)",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt *insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO t (a, b, c) VALUES (?, ?, ?)", -1, &insert, nullptr);
        state.ResumeTiming();
        for (int i = 0; i < rows; ++i) {
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            sqlite3_bind_text(insert, 1, "+34 600 123 456", -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 2, "tel://+34 600 123 456", -1, SQLITE_STATIC);
            sqlite3_bind_int64(insert, 3, i);
            sqlite3_step(insert);
            sqlite3_reset(insert);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }
        state.PauseTiming();
        sqlite3_finalize(insert);
        sqlite3_close(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_rawSqliteCommitEach)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(2);

// The engine alone: the same newest-first scan, each text read into a
// QString, without making objects.
static void BM_rawSqliteScanNewestFirst(benchmark::State &state)
{
    const QString path = historyOf(int(state.range(0)));
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    sqlite3_stmt *scan = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT id, callType, contactID, date, destinationTag, destinationValue, "
                       "telcoID, url FROM RecentCallEntity ORDER BY date DESC, id DESC",
                       -1, &scan, nullptr);
    for (auto _ : state) {
        qint64 rows = 0;
        while (sqlite3_step(scan) == SQLITE_ROW) {
            for (int column : { 1, 2, 4, 5, 6, 7 }) {
                const QString text = QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(scan, column)),
                    sqlite3_column_bytes(scan, column));
                benchmark::DoNotOptimize(text.size());
            }
            benchmark::DoNotOptimize(sqlite3_column_int64(scan, 3));
            ++rows;
        }
        sqlite3_reset(scan);
        if (rows != state.range(0))
            state.SkipWithError("wrong count");
    }
    sqlite3_finalize(scan);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_rawSqliteScanNewestFirst)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    // The reset reports its commit through the event loop.
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
