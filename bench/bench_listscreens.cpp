// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The list screens with 10,000 items each, offscreen: the time from
// creating a screen to its first frame and the memory it takes, and the
// frame times while the contacts list is scrolled from top to bottom.
// Everything runs in a temporary home.
#include "BenchHome.h"
#include "app/RingloftApp.h"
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
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <numeric>
#include <unistd.h>
#include <vector>

Q_IMPORT_QML_PLUGIN(RingloftPlugin)

namespace {

constexpr int itemCount = 10000;

void writeAddressBook(const QString &folder)
{
    static const char *given[] = { "Ana", "Émile", "José", "Zoë", "Marta", "Łukasz", "Chloé" };
    static const char *family[]
        = { "García", "Ábalos", "Müller", "Evans", "Østergaard", "Nakamura", "Zamora" };
    QDir().mkpath(folder);
    for (int i = 0; i < itemCount; ++i) {
        QFile file(folder + QStringLiteral("/%1.vcf").arg(i, 5, 10, QLatin1Char('0')));
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write the address book");
        const QByteArray g = given[i % 7];
        const QByteArray f = QByteArray(family[(i / 7) % 7]) + QByteArray::number(i);
        file.write("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:c" + QByteArray::number(i) + "\r\nN:" + f
                   + ";" + g + ";;;\r\nFN:" + g + " " + f + "\r\nTEL;TYPE=CELL:+34 6"
                   + QByteArray::number(10000000 + i) + "\r\nEND:VCARD\r\n");
    }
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

HomeWindowViewModel &viewModel()
{
    static HomeWindowViewModel *vm = [] {
        HomeWindowViewModel::Options options;
        options.welcomeTimerInterval = std::chrono::hours(1);
        auto *model = new HomeWindowViewModel(std::move(options));
        QSignalSpy loaded(model->allContacts(), &ContactsListModel::countChanged);
        while (model->allContacts()->rowCount() < itemCount)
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

// Scrolls the contacts list a screen's third per frame to its end. Besides
// the mean and the longest frame it reports the 99th percentile, how many
// frames went over 32 ms, and the first scrolled frame on its own so that a
// one-off warm-up can be told from a recurring stall.
void BM_scrollContacts(benchmark::State &state)
{
    Screen screen = openScreen(QStringLiteral("AllContactsView"));
    screen.window->show();
    waitForFrame(*screen.window);
    auto *list = screen.item->findChild<QQuickItem *>(QStringLiteral("contactsList"));
    if (!list)
        qFatal("no contacts list");
    std::vector<double> frames;
    double first = 0;
    qsizetype longestAt = -1;
    for (auto _ : state) {
        list->setProperty("contentY", 0);
        waitForFrame(*screen.window);
        QElapsedTimer frame;
        bool firstOfPass = true;
        while (!list->property("atYEnd").toBool()) {
            frame.start();
            list->setProperty("contentY", list->property("contentY").toDouble() + 200);
            waitForFrame(*screen.window);
            const double ms = double(frame.nsecsElapsed()) / 1e6;
            if (firstOfPass && frames.empty())
                first = ms;
            firstOfPass = false;
            if (longestAt < 0 || ms > frames.at(size_t(longestAt)))
                longestAt = qsizetype(frames.size());
            frames.push_back(ms);
        }
    }
    if (frames.empty())
        return;
    const double longest = frames.at(size_t(longestAt));
    const double total = std::accumulate(frames.cbegin(), frames.cend(), 0.0);
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    const size_t p99 = std::min(sorted.size() - 1, size_t(double(sorted.size()) * 0.99));
    state.counters["frames"] = double(frames.size());
    state.counters["mean_frame_ms"] = total / double(frames.size());
    state.counters["p99_frame_ms"] = sorted.at(p99);
    state.counters["longest_frame_ms"] = longest;
    state.counters["longest_at_frame"] = double(longestAt);
    state.counters["first_frame_ms"] = first;
    state.counters["frames_over_32ms"]
        = double(std::count_if(frames.cbegin(), frames.cend(), [](double ms) { return ms > 32; }));
}
BENCHMARK(BM_scrollContacts)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    const BenchHome home;
    qputenv("QT_QUICK_CONTROLS_STYLE", "Fusion");
    QGuiApplication app(argc, argv);
    BenchHome::configureApplication();
    // The cards' appearance lines would drown the figures.
    Diagnostics::setSink([](const QString &) {});
    writeAddressBook(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                     + QStringLiteral("/contacts/bench"));
    CoreDataManager::resetShared(home.path() + QStringLiteral("/bench.sqlite"));
    fillStore();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
