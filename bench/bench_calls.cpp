// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a keystroke in the dial pad and a launch cost before any process is
// started: the number check, the URL check, the handler look-up.
#include "calls/CallsManager.h"
#include "calls/StrictUrl.h"
#include "platform/SchemeHandlerLookup.h"
#include "viewmodel/Dialer.h"

#include <benchmark/benchmark.h>

static void BM_validateNumber(benchmark::State &state)
{
    Dialer dialer;
    const QString number = QStringLiteral("+34 600-123.123/45");
    for (auto _ : state)
        benchmark::DoNotOptimize(dialer.validateNumber(number));
}
BENCHMARK(BM_validateNumber);

static void BM_buildAndCheckCallUrl(benchmark::State &state)
{
    const QString number = QStringLiteral("+34 (91) 123-45.67");
    for (auto _ : state) {
        const QString text = QStringLiteral("tel://") + CallsManager::cleanNumber(number);
        benchmark::DoNotOptimize(parseStrictUrl(text));
    }
}
BENCHMARK(BM_buildAndCheckCallUrl);

// This machine's real applications folders: the cost of asking which
// application takes tel: links before every launch.
static void BM_schemeHandlerLookup(benchmark::State &state)
{
    const SchemeHandlerLookup lookup;
    for (auto _ : state)
        benchmark::DoNotOptimize(lookup.handlerFor(QStringLiteral("tel")));
}
BENCHMARK(BM_schemeHandlerLookup)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
