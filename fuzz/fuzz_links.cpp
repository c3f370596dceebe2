// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary text to the rules for links: which text is a meeting,
// what is kept of a link, and how a text is shown. A meeting is a strict
// https URL whose host is a service's own; leaving out the user
// information changes no meeting's kind and is done once for all; the text shown
// holds no embedding, override or isolate control but the pair around it.
#include "calls/CallsManager.h"
#include "calls/StrictUrl.h"
#include "platform/LinkText.h"

#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

bool isUnder(const QString &host, QLatin1String domain)
{
    return host == domain || host.endsWith(QLatin1String(".") + domain);
}

bool isBidiControl(char32_t c)
{
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    const CallTypes kind = CallsManager::recognizeTelcoType(text);
    if (kind != CallTypes::notRecognized) {
        const std::optional<StrictUrl> url = parseStrictUrl(text);
        if (!url || url->scheme != QLatin1String("https"))
            std::abort();
        const QString host = webHost(text);
        const bool known
            = (kind == CallTypes::googleMeet && host == QLatin1String("meet.google.com"))
            || (kind == CallTypes::jitsi && host == QLatin1String("meet.jit.si"))
            || (kind == CallTypes::zoom && isUnder(host, QLatin1String("zoom.us")))
            || (kind == CallTypes::webex && isUnder(host, QLatin1String("webex.com")));
        if (!known)
            std::abort();
    }

    const QString kept = LinkText::withoutUserInfo(text);
    if (LinkText::withoutUserInfo(kept) != kept)
        std::abort();
    if (kind != CallTypes::notRecognized && CallsManager::recognizeTelcoType(kept) != kind)
        std::abort();

    const QString shown = LinkText::isolatedForDisplay(text);
    if (shown != text) {
        if (shown.size() != text.size() + 2 || shown.front() != QChar(0x2068)
            || shown.back() != QChar(0x2069))
            std::abort();
        for (const char32_t c : QStringView(shown).sliced(1, shown.size() - 2).toUcs4()) {
            if (isBidiControl(c))
                std::abort();
        }
    }
    return 0;
}
