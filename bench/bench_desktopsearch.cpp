// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's search (GNOME Shell, KRunner) at 50,000 contacts: what one
// call of the shell costs Ringloft, the results and the metas of the first
// five. The target is 20 ms a call. Everything runs in a temporary home.
#include "BenchHome.h"
#include "platform/Diagnostics.h"
#include "store/CoreDataManager.h"
#include "viewmodel/DesktopSearch.h"
#include "viewmodel/HomeWindowViewModel.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

namespace {

constexpr int contactCount = 50000;

// One book of generated cards, with accented names and two numbers each.
void writeAddressBook(const QString &folder)
{
    static const char *given[]
        = { "Ana", "Émile", "José", "Zoë", "Marta", "Łukasz", "Chloé", "Iñigo" };
    static const char *family[] = { "García",   "Ábalos",  "Müller", "Evans",    "Østergaard",
                                    "Nakamura", "O'Brien", "Zamora", "van Dijk", "Çelik" };
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/book.vcf"));
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the address book");
    for (int i = 0; i < contactCount; ++i) {
        const QByteArray g = given[i % 8];
        const QByteArray f = QByteArray(family[(i / 8) % 10]) + QByteArray::number(i);
        const QByteArray n = QByteArray::number(i).rightJustified(8, '0');
        file.write("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:c" + QByteArray::number(i) + "\r\nN:" + f
                   + ";" + g + ";;;\r\nFN:" + g + " " + f + "\r\nORG:Company "
                   + QByteArray::number(i % 500) + "\r\nTEL;TYPE=CELL:+34 6" + n
                   + "\r\nTEL;TYPE=WORK:+34 91" + n + "\r\nEND:VCARD\r\n");
    }
}

HomeWindowViewModel &viewModel()
{
    static HomeWindowViewModel *vm = [] {
        HomeWindowViewModel::Options options;
        options.welcomeTimerInterval = std::chrono::hours(1);
        options.weather.baseUrl = QUrl(QStringLiteral("http://127.0.0.1:9"));
        options.quote.baseUrl = QUrl(QStringLiteral("http://127.0.0.1:9"));
        auto *model = new HomeWindowViewModel(std::move(options));
        QSignalSpy loaded(model->allContacts(), &ContactsListModel::countChanged);
        while (model->allContactsIndex().contacts().size() < contactCount)
            loaded.wait(10000);
        return model;
    }();
    return *vm;
}

void BM_desktopSearchCall(benchmark::State &state, const QStringList &terms)
{
    DesktopSearch search(viewModel());
    qsizetype found = 0;
    for (auto _ : state) {
        const QStringList ids = search.search(terms);
        found = ids.size();
        for (const QString &id : ids.mid(0, 5))
            benchmark::DoNotOptimize(search.result(id));
    }
    state.counters["results"] = double(found);
}
BENCHMARK_CAPTURE(BM_desktopSearchCall, commonName, QStringList { QStringLiteral("ana") })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_desktopSearchCall, accentedFamily, QStringList { QStringLiteral("mull") })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_desktopSearchCall, rareName,
                  QStringList { QStringLiteral("inigo"), QStringLiteral("zamora4999") })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_desktopSearchCall, noMatch, QStringList { QStringLiteral("xyzzy") })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_desktopSearchCall, digits, QStringList { QStringLiteral("91000499") })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_desktopSearchCall, digitsNobodyHas, QStringList { QStringLiteral("555 0199") })
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    const BenchHome home;
    QGuiApplication app(argc, argv);
    BenchHome::configureApplication();
    writeAddressBook(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                     + QStringLiteral("/contacts/bench"));
    CoreDataManager::resetShared(home.path() + QStringLiteral("/bench.sqlite"));
    Diagnostics::setSink([](const QString &) {});

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
