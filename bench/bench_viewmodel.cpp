// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The home window view model with 10,000 contacts: a settled contacts search
// until its result is applied, the sections of the contacts list, and a
// phone call from the dial pad end to end (number look-up, history entry
// saved to SQLite, history reloaded). Everything runs in a temporary home.
#include "BenchHome.h"
#include "calls/CallsManager.h"
#include "platform/Clipboard.h"
#include "platform/Diagnostics.h"
#include "platform/UrlOpener.h"
#include "store/CoreDataManager.h"
#include "viewmodel/HomeWindowViewModel.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int contactCount = 10000;

class NullUrlOpener final : public UrlOpener
{
public:
    bool hasHandler(const QString &) const override { return true; }
    // Takes every URL at once, so that a call is recorded before
    // makeCallFromDialer() returns.
    void open(const QString &, Answer answer) override { answer(true); }
};

class NullClipboard final : public Clipboard
{
public:
    void setText(const QString &text) override { m_text = text; }
    QString text() const override { return m_text; }

private:
    QString m_text;
};

QString numberOf(int i)
{
    return QStringLiteral("+34 6%1").arg(i, 8, 10, QLatin1Char('0'));
}

void writeAddressBook(const QString &folder)
{
    static const char *given[]
        = { "Ana", "Émile", "José", "Zoë", "Marta", "Łukasz", "Chloé", "Iñigo" };
    static const char *family[] = { "García",   "Ábalos",  "Müller", "Evans",    "Østergaard",
                                    "Nakamura", "O'Brien", "Zamora", "van Dijk", "Çelik" };
    QDir().mkpath(folder);
    for (int i = 0; i < contactCount; ++i) {
        QFile file(folder + QStringLiteral("/%1.vcf").arg(i, 5, 10, QLatin1Char('0')));
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write the address book");
        const QByteArray g = given[i % 8];
        const QByteArray f = QByteArray(family[(i / 8) % 10]) + QByteArray::number(i);
        file.write("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:c" + QByteArray::number(i) + "\r\nN:" + f
                   + ";" + g + ";;;\r\nFN:" + g + " " + f
                   + "\r\nTEL;TYPE=CELL:" + numberOf(i).toUtf8() + "\r\nEND:VCARD\r\n");
    }
}

// One view model over the generated book, shared by every benchmark.
HomeWindowViewModel &viewModel()
{
    static HomeWindowViewModel *vm = [] {
        HomeWindowViewModel::Options options;
        options.welcomeTimerInterval = std::chrono::hours(1);
        options.contactsSearchPause = std::chrono::milliseconds(0);
        auto *model = new HomeWindowViewModel(std::move(options));
        QSignalSpy loaded(model->allContacts(), &ContactsListModel::countChanged);
        while (model->allContacts()->rowCount() < contactCount)
            loaded.wait(10000);
        return model;
    }();
    return *vm;
}

void BM_contactsSearchUntilApplied(benchmark::State &state)
{
    HomeWindowViewModel &vm = viewModel();
    const QStringList searches { QStringLiteral("ana"), QStringLiteral("garc"),
                                 QStringLiteral("zoe"), QStringLiteral("mull") };
    qsizetype i = 0;
    for (auto _ : state) {
        // The field's text settles; the search runs off the main thread and
        // its result is applied back on it.
        vm.setSearchTextForContacts(searches.at(i++ % searches.size()));
        QSignalSpy applied(&vm, &HomeWindowViewModel::contactsToShowChanged);
        vm.filterContacts();
        while (!applied.wait(1000)) { }
    }
}
BENCHMARK(BM_contactsSearchUntilApplied)->Unit(benchmark::kMillisecond);

void BM_contactsToShowAndEverySection(benchmark::State &state)
{
    HomeWindowViewModel &vm = viewModel();
    vm.setSearchTextForContacts(QString());
    for (auto _ : state) {
        qsizetype listed = 0;
        for (const QString &initial : vm.contactsToShow())
            listed += vm.contactsWithInitial(initial).size();
        benchmark::DoNotOptimize(listed);
    }
}
BENCHMARK(BM_contactsToShowAndEverySection)->Unit(benchmark::kMillisecond);

void BM_phoneCallFromDialPad(benchmark::State &state)
{
    HomeWindowViewModel &vm = viewModel();
    const QString lastContactsNumber = numberOf(contactCount - 1);
    for (auto _ : state) {
        vm.setDialerDisplayText(lastContactsNumber);
        vm.makeCallFromDialer();
    }
    state.counters["history"] = double(vm.allRecentCalls()->rowCount());
}
// The history grows by one entry a call, and each call reloads it.
BENCHMARK(BM_phoneCallFromDialPad)->Unit(benchmark::kMillisecond)->Iterations(500);

} // namespace

int main(int argc, char **argv)
{
    const BenchHome home;
    QGuiApplication app(argc, argv);
    BenchHome::configureApplication();
    writeAddressBook(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                     + QStringLiteral("/contacts/bench"));
    CoreDataManager::resetShared(home.path() + QStringLiteral("/bench.sqlite"));
    CallsManager::shared().setUrlOpener(std::make_shared<NullUrlOpener>());
    CallsManager::shared().setClipboard(std::make_shared<NullClipboard>());

    // Every call writes its log lines; they are not what is measured.
    Diagnostics::setSink([](const QString &) {});

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
