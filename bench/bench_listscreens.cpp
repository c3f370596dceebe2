// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The list screens with 10,000 items each (the address book's size is
// --cards=N), offscreen: the time from creating a screen to its first frame
// and the memory it takes, the frame times while the contacts list is
// scrolled, a name typed letter by letter into the contacts search and one
// card edited on disk, each timed to the frame that shows it. Everything
// runs in a temporary home.
#include "BenchHome.h"
#include "app/RingloftApp.h"
#include "contacts/ContactSearch.h"
#include "platform/Diagnostics.h"
#include "store/CoreDataManager.h"
#include "store/FavoriteTelcoEntity.h"
#include "store/RecentCallEntity.h"
#include "viewmodel/HomeWindowViewModel.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <ctime>
#include <memory>
#include <numeric>
#include <unistd.h>
#include <vector>

Q_IMPORT_QML_PLUGIN(RingloftPlugin)

namespace {

constexpr int itemCount = 10000; // history entries and favourites
int cardCount = 10000;

QString addressBookFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/contacts/bench");
}

QByteArray card(int i, int version)
{
    static const char *given[] = { "Ana", "Émile", "José", "Zoë", "Marta", "Łukasz", "Chloé" };
    static const char *family[]
        = { "García", "Ábalos", "Müller", "Evans", "Østergaard", "Nakamura", "Zamora" };
    const QByteArray g = given[i % 7];
    const QByteArray f = QByteArray(family[(i / 7) % 7]) + QByteArray::number(i);
    return "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:c" + QByteArray::number(i) + "\r\nN:" + f + ";" + g
        + ";;;\r\nFN:" + g + " " + f + "\r\nTEL;TYPE=CELL:+34 6"
        + QByteArray::number(10000000 + i + version * 7) + "\r\nEND:VCARD\r\n";
}

void writeCard(int i, int version)
{
    QFile file(addressBookFolder() + QStringLiteral("/%1.vcf").arg(i, 6, 10, QLatin1Char('0')));
    if (!file.open(QIODevice::WriteOnly) || file.write(card(i, version)) < 0)
        qFatal("cannot write the address book");
}

void writeAddressBook()
{
    QDir().mkpath(addressBookFolder());
    for (int i = 0; i < cardCount; ++i)
        writeCard(i, 0);
}

// CPU time of the calling thread, in milliseconds.
double threadCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

void fillStore()
{
    CoreDataManager &store = CoreDataManager::shared();
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < itemCount; ++i) {
        auto *entry = store.viewContext().insertNew<RecentCallEntity>();
        const bool meeting = i % 3 == 0;
        entry->setCallType(meeting ? QStringLiteral("zoom") : QStringLiteral("telephone"));
        entry->setDestinationValue(meeting ? QStringLiteral("https://zoom.us/j/%1").arg(i)
                                           : QStringLiteral("+34 6%1").arg(10000000 + i));
        entry->setContactID(meeting ? QString() : QStringLiteral("c%1").arg(i));
        entry->setDestinationTag(meeting ? QString() : QStringLiteral("mobile"));
        entry->setDate(now.addSecs(-60 * i));
        auto *telco = store.viewContext().insertNew<FavoriteTelcoEntity>();
        telco->setTelcoName(QStringLiteral("Team %1").arg(i));
        telco->setTelcoType(QStringLiteral("zoom"));
        telco->setTelcoValue(QStringLiteral("https://zoom.us/j/%1").arg(i));
        telco->setOrderIndex(i);
    }
    store.save();
}

// When the contacts search last started: the end of its pause.
std::atomic<qint64> searchStartedNs { 0 };
QElapsedTimer &clock()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return timer;
}

HomeWindowViewModel &viewModel()
{
    static HomeWindowViewModel *vm = [] {
        HomeWindowViewModel::Options options;
        options.welcomeTimerInterval = std::chrono::hours(1);
        clock();
        options.contactsSearchPauseEnded
            = [](const QString &) { searchStartedNs.store(clock().nsecsElapsed()); };
        auto *model = new HomeWindowViewModel(std::move(options));
        QSignalSpy loaded(model->allContacts(), &ContactsListModel::countChanged);
        while (model->allContacts()->rowCount() < cardCount)
            loaded.wait(10000);
        return model;
    }();
    return *vm;
}

QQmlEngine &engine()
{
    static QQmlEngine *engine = [] {
        auto *made = new QQmlEngine;
        RingloftApp::configureEngine(*made);
        return made;
    }();
    return *engine;
}

long residentKilobytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

// One screen in its own offscreen window, 620 by 600.
struct Screen
{
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQuickItem> item;
};

Screen openScreen(const QString &type)
{
    Screen screen;
    screen.window = std::make_unique<QQuickWindow>();
    screen.window->resize(620, 600);
    QQmlComponent component(&engine());
    const QString source = QStringLiteral("import Ringloft\n") + type
        + QStringLiteral(" { width: 620; height: 600 }");
    component.setData(source.toUtf8(), QUrl());
    QObject *made = component.createWithInitialProperties(
        { { QStringLiteral("vm"), QVariant::fromValue(&viewModel()) } });
    if (!made)
        qFatal("%s", qPrintable(component.errorString()));
    screen.item.reset(qobject_cast<QQuickItem *>(made));
    screen.item->setParentItem(screen.window->contentItem());
    return screen;
}

void waitForFrame(QQuickWindow &window)
{
    QSignalSpy swapped(&window, &QQuickWindow::frameSwapped);
    // A window with nothing new to draw draws nothing: a change of its
    // background no one can see makes sure the frame comes, with whatever
    // else changed.
    const QColor background = window.color();
    window.setColor(background.red() == 254 ? QColor(255, 255, 255) : QColor(254, 255, 255));
    window.requestUpdate();
    while (swapped.isEmpty())
        swapped.wait(1000);
}

void BM_firstFrame(benchmark::State &state, const QString &type)
{
    viewModel();
    long memory = 0;
    for (auto _ : state) {
        const long before = residentKilobytes();
        Screen screen = openScreen(type);
        screen.window->show();
        waitForFrame(*screen.window);
        state.PauseTiming();
        memory = std::max(memory, residentKilobytes() - before);
        screen.item.reset();
        screen.window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["memory_kB"] = double(memory);
}
BENCHMARK_CAPTURE(BM_firstFrame, recents, QStringLiteral("RecentsView"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_firstFrame, favorites, QStringLiteral("FavoritesView"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_firstFrame, contacts, QStringLiteral("AllContactsView"))
    ->Unit(benchmark::kMillisecond);

// The rows the contacts list shows for `text`: a header for each section
// and the contacts listed in it.
int expectedRows(const QString &text)
{
    const ContactSearch::Index &all = viewModel().allContactsIndex();
    const ContactSearch::Index shown = text.isEmpty() ? all : all.filter(text);
    int rows = 0;
    for (const QString &initial : shown.initials())
        rows += 1 + int(shown.contactsWithInitial(initial).size());
    return rows;
}

// Runs the main thread's events until `done` holds, sleeping while there
// are none.
template<typename Done> void runUntil(Done done)
{
    // Wakes the wait now and then, so that the limit is looked at even
    // when no event comes.
    QTimer wake;
    wake.start(100);
    QElapsedTimer limit;
    limit.start();
    while (!done()) {
        if (limit.elapsed() > 60000)
            qFatal("the screen never showed what was asked");
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

// Scrolls the contacts list a screen's third per frame, 300 frames each from
// its top, from its middle and towards its end (a whole pass over 50,000
// contacts would take minutes). Besides the median, the mean and the
// longest frame it reports the 99th percentile, how many frames went over
// 16 and over 32 ms, and the first scrolled frame on its own so that a
// one-off warm-up can be told from a recurring stall.
void BM_scrollContacts(benchmark::State &state)
{
    constexpr int framesPerStretch = 300;
    constexpr double step = 200;
    Screen screen = openScreen(QStringLiteral("AllContactsView"));
    screen.window->show();
    waitForFrame(*screen.window);
    auto *list = screen.item->findChild<QQuickItem *>(QStringLiteral("contactsList"));
    if (!list)
        qFatal("no contacts list");
    // The list fills in once its sections are worked out, off the main
    // thread.
    const int everyone = expectedRows(QString());
    runUntil([&] { return list->property("count").toInt() == everyone; });
    waitForFrame(*screen.window);
    std::vector<double> frames;
    double first = 0;
    qsizetype longestAt = -1;
    for (auto _ : state) {
        const double height = list->property("contentHeight").toDouble();
        for (const double start :
             { 0.0, height / 2, std::max(0.0, height - step * (framesPerStretch + 3)) }) {
            list->setProperty("contentY", start);
            waitForFrame(*screen.window);
            QElapsedTimer frame;
            for (int i = 0; i < framesPerStretch && !list->property("atYEnd").toBool(); ++i) {
                frame.start();
                list->setProperty("contentY", list->property("contentY").toDouble() + step);
                waitForFrame(*screen.window);
                const double ms = double(frame.nsecsElapsed()) / 1e6;
                if (frames.empty())
                    first = ms;
                if (longestAt < 0 || ms > frames.at(size_t(longestAt)))
                    longestAt = qsizetype(frames.size());
                frames.push_back(ms);
            }
        }
    }
    if (frames.empty())
        return;
    const double longest = frames.at(size_t(longestAt));
    const double total = std::accumulate(frames.cbegin(), frames.cend(), 0.0);
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    const size_t p99 = std::min(sorted.size() - 1, size_t(double(sorted.size()) * 0.99));
    const auto over = [&frames](double limit) {
        return double(std::count_if(frames.cbegin(), frames.cend(),
                                    [limit](double ms) { return ms > limit; }));
    };
    state.counters["cards"] = double(cardCount);
    state.counters["frames"] = double(frames.size());
    state.counters["median_frame_ms"] = median(frames);
    state.counters["mean_frame_ms"] = total / double(frames.size());
    state.counters["p99_frame_ms"] = sorted.at(p99);
    state.counters["longest_frame_ms"] = longest;
    state.counters["longest_at_frame"] = double(longestAt);
    state.counters["first_frame_ms"] = first;
    state.counters["frames_over_16ms"] = over(16);
    state.counters["frames_over_32ms"] = over(32);
}
BENCHMARK(BM_scrollContacts)->Unit(benchmark::kMillisecond)->Iterations(1);

// A person types a name letter by letter into the contacts search, one
// letter once the list shows the last one's result. Reports, per letter,
// the main thread's CPU time from the keystroke to the frame showing the
// filtered list, and the wall time from the end of the search's pause to
// that frame.
void BM_typeName(benchmark::State &state)
{
    Screen screen = openScreen(QStringLiteral("AllContactsView"));
    screen.window->show();
    waitForFrame(*screen.window);
    auto *list = screen.item->findChild<QQuickItem *>(QStringLiteral("contactsList"));
    if (!list)
        qFatal("no contacts list");
    const QString name = QStringLiteral("Müller4");
    std::vector<int> expected;
    for (qsizetype length = 1; length <= name.size(); ++length)
        expected.push_back(expectedRows(name.left(length)));
    const int everyone = expectedRows(QString());
    // The list's rows are worked out apart and come after the first frame:
    // the typing starts on the list as a person sees it, filled.
    runUntil([&] { return list->property("count").toInt() == everyone; });
    waitForFrame(*screen.window);
    std::vector<double> cpu;
    std::vector<double> toFrame;
    for (auto _ : state) {
        for (qsizetype length = 1; length <= name.size(); ++length) {
            const double cpuBefore = threadCpuMs();
            searchStartedNs.store(0);
            viewModel().setSearchTextForContacts(name.left(length));
            runUntil([&] {
                return searchStartedNs.load() != 0
                    && list->property("count").toInt() == expected.at(size_t(length - 1));
            });
            waitForFrame(*screen.window);
            const qint64 shownNs = clock().nsecsElapsed();
            cpu.push_back(threadCpuMs() - cpuBefore);
            toFrame.push_back(double(shownNs - searchStartedNs.load()) / 1e6);
        }
        state.PauseTiming();
        viewModel().setSearchTextForContacts(QString());
        runUntil([&] { return list->property("count").toInt() == everyone; });
        waitForFrame(*screen.window);
        state.ResumeTiming();
    }
    state.counters["cards"] = double(cardCount);
    state.counters["median_main_cpu_ms"] = median(cpu);
    state.counters["longest_main_cpu_ms"] = *std::max_element(cpu.cbegin(), cpu.cend());
    state.counters["median_pause_to_frame_ms"] = median(toFrame);
    state.counters["longest_pause_to_frame_ms"]
        = *std::max_element(toFrame.cbegin(), toFrame.cend());
}
BENCHMARK(BM_typeName)->Unit(benchmark::kMillisecond)->Iterations(3);

// One card of the middle of the book is edited on disk (its number) while
// the list shows the middle of the book: the main thread's CPU time from
// the write to the frame that shows the new card, and whether the list
// kept its place.
void BM_editCard(benchmark::State &state)
{
    Screen screen = openScreen(QStringLiteral("AllContactsView"));
    screen.window->show();
    waitForFrame(*screen.window);
    auto *list = screen.item->findChild<QQuickItem *>(QStringLiteral("contactsList"));
    auto *rows = qobject_cast<QAbstractItemModel *>(list->property("model").value<QObject *>());
    if (!list || !rows)
        qFatal("no contacts list");
    // The middle of the filled list, not of the rows come by the first frame.
    const int everyone = expectedRows(QString());
    runUntil([&] { return list->property("count").toInt() == everyone; });
    waitForFrame(*screen.window);
    list->setProperty("contentY", list->property("contentHeight").toDouble() / 2);
    waitForFrame(*screen.window);
    std::vector<double> cpu;
    std::vector<double> wall;
    int kept = 0;
    int version = 0;
    for (auto _ : state) {
        const double contentY = list->property("contentY").toDouble();
        bool changed = false;
        const auto seen = [&] { changed = true; };
        const QMetaObject::Connection inserted
            = QObject::connect(rows, &QAbstractItemModel::rowsInserted, seen);
        const QMetaObject::Connection updated
            = QObject::connect(rows, &QAbstractItemModel::dataChanged, seen);
        QElapsedTimer elapsed;
        elapsed.start();
        const double cpuBefore = threadCpuMs();
        writeCard(cardCount / 2, ++version);
        runUntil([&] { return changed; });
        waitForFrame(*screen.window);
        cpu.push_back(threadCpuMs() - cpuBefore);
        wall.push_back(double(elapsed.nsecsElapsed()) / 1e6);
        QObject::disconnect(inserted);
        QObject::disconnect(updated);
        if (qFuzzyCompare(list->property("contentY").toDouble(), contentY))
            ++kept;
    }
    state.counters["cards"] = double(cardCount);
    state.counters["median_main_cpu_ms"] = median(cpu);
    state.counters["longest_main_cpu_ms"] = *std::max_element(cpu.cbegin(), cpu.cend());
    state.counters["median_write_to_frame_ms"] = median(wall);
    state.counters["kept_place"] = double(kept) / double(cpu.size());
}
BENCHMARK(BM_editCard)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    // --cards=N: the address book's size; the other arguments are Google
    // Benchmark's.
    std::vector<char *> arguments;
    for (int i = 0; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument.startsWith("--cards="))
            cardCount = argument.mid(8).toInt();
        else
            arguments.push_back(argv[i]);
    }
    argc = int(arguments.size());
    argv = arguments.data();
    const BenchHome home;
    qputenv("QT_QUICK_CONTROLS_STYLE", "Fusion");
    QGuiApplication app(argc, argv);
    BenchHome::configureApplication();
    // The cards' appearance lines would drown the figures.
    Diagnostics::setSink([](const QString &) {});
    writeAddressBook();
    CoreDataManager::resetShared(home.path() + QStringLiteral("/bench.sqlite"));
    fillStore();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
