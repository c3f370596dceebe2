// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Diagnostics.h"

#include "LinkText.h"

#include <cstdio>
#include <mutex>

namespace {

std::mutex &sinkMutex()
{
    static std::mutex mutex;
    return mutex;
}

Diagnostics::Sink &currentSink()
{
    static Diagnostics::Sink sink;
    return sink;
}

} // namespace

namespace Diagnostics {

void print(const QString &line)
{
    // A link's password never reaches the output, whichever line holds it.
    const QString shown = LinkText::withoutUserInfo(line);
    std::lock_guard lock(sinkMutex());
    if (const auto &sink = currentSink()) {
        sink(shown);
        return;
    }
    const QByteArray bytes = shown.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

Sink setSink(Sink sink)
{
    std::lock_guard lock(sinkMutex());
    return std::exchange(currentSink(), std::move(sink));
}

} // namespace Diagnostics
