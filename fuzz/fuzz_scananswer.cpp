// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary JSON to the scan answer reader, the way the bridge's
// answer arrives: an object's "windows", or a list as it is. The answer
// must keep every text and list of the JSON and nothing else, survive its
// own JSON form, and read as windows that the well-formed answer written
// for them gives back.
#include "calls/ScanAnswer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// The JSON with every value that is neither a text nor a list made null.
QJsonValue textsAndLists(const QJsonValue &value)
{
    if (value.isString())
        return value;
    if (!value.isArray())
        return QJsonValue::Null;
    QJsonArray kept;
    for (const QJsonValue &item : value.toArray())
        kept.append(textsAndLists(item));
    return kept;
}

bool hasMarker(const QString &text)
{
    return text.contains(QLatin1String("Title: ")) || text.contains(QLatin1String("URL: "));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    const QJsonValue json = document.isArray() ? QJsonValue(document.array())
                                               : document.object().value(QLatin1String("windows"));
    const ScanAnswer answer = ScanAnswer::fromJson(json);
    if (answer.toJson() != textsAndLists(json))
        std::abort();
    if (ScanAnswer::fromJson(answer.toJson()) != answer)
        std::abort();

    // Titles and addresses that hold a marker lose it on every reading, so
    // they alone may read back otherwise.
    const QList<BrowserWindow> windows = readScanAnswer(answer);
    const QList<BrowserWindow> again = readScanAnswer(ScanAnswer::fromWindows(windows));
    if (again.size() != windows.size())
        std::abort();
    for (qsizetype w = 0; w < windows.size(); ++w) {
        const BrowserWindow &window = windows.at(w);
        if (again.at(w).name != window.name || again.at(w).tabs.size() != window.tabs.size())
            std::abort();
        if (!window.name.isEmpty() && !window.name.contains(QLatin1String("Window ID:")))
            std::abort();
        for (qsizetype t = 0; t < window.tabs.size(); ++t) {
            const Tab &tab = window.tabs.at(t);
            if (!hasMarker(tab.title) && !hasMarker(tab.url) && again.at(w).tabs.at(t) != tab)
                std::abort();
        }
    }
    return debugRendering(windows).isEmpty() ? 1 : 0;
}
