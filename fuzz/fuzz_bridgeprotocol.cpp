// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to each reader of the browser bridge: as a request
// line the bridge reads, as an answer Ringloft reads, and as the stream of
// NUL-ended messages the browser writes to the DevTools pipe.
//
// A request reads the same once written anew in the protocol's own form;
// an answer depends on its first line only; the messages of a stream do not
// depend on how it was cut into reads, and what stays behind is one
// unfinished message.
#include "calls/bridge/BridgeProtocol.h"
#include "calls/bridge/DevToolsPipe.h"

#include <QJsonDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using BrowserBridge::Request;

QByteArray line(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

void checkRequest(const QByteArray &bytes)
{
    const Request request = BrowserBridge::readRequest(bytes);
    switch (request.kind) {
    case Request::open:
        if (BrowserBridge::readRequest(line({ { QStringLiteral("open"), request.url },
                                              { QStringLiteral("newWindow"), request.newWindow } }))
            != request)
            std::abort();
        break;
    case Request::list:
        if (request != Request { Request::list, {}, false }
            || BrowserBridge::readRequest(line({ { QStringLiteral("list"), true } })) != request)
            std::abort();
        break;
    case Request::unknown:
        if (request != Request())
            std::abort();
        break;
    }
}

void checkAnswer(const QByteArray &bytes)
{
    const std::optional<QJsonObject> answer = BrowserBridge::readAnswer(bytes);
    const qsizetype end = bytes.indexOf('\n');
    if (end >= 0 && BrowserBridge::readAnswer(bytes.left(end + 1) + "{}\n") != answer)
        std::abort();
    if (answer && BrowserBridge::readAnswer(line(*answer)) != answer)
        std::abort();
}

QList<DevToolsPipe::Message> takeAll(QByteArray &buffer)
{
    QList<DevToolsPipe::Message> messages;
    while (const std::optional<DevToolsPipe::Message> message = DevToolsPipe::takeMessage(buffer))
        messages.append(*message);
    return messages;
}

bool same(const QList<DevToolsPipe::Message> &a, const QList<DevToolsPipe::Message> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a.at(i).id != b.at(i).id || a.at(i).result != b.at(i).result
            || a.at(i).error != b.at(i).error)
            return false;
    }
    return true;
}

void checkDevToolsStream(const QByteArray &bytes)
{
    QByteArray whole = bytes;
    const QList<DevToolsPipe::Message> atOnce = takeAll(whole);
    if (atOnce.size() != bytes.count('\0') || whole.contains('\0') || !bytes.endsWith(whole))
        std::abort();
    for (const DevToolsPipe::Message &message : atOnce) {
        if (!message.error.isEmpty() && !message.result.isEmpty())
            std::abort();
    }

    // The same stream in two reads, cut where its first byte says.
    const qsizetype cut = bytes.isEmpty() ? 0 : quint8(bytes.at(0)) % (bytes.size() + 1);
    QByteArray buffer = bytes.left(cut);
    QList<DevToolsPipe::Message> inReads = takeAll(buffer);
    buffer.append(bytes.mid(cut));
    inReads += takeAll(buffer);
    if (!same(inReads, atOnce) || buffer != whole)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    checkRequest(bytes);
    checkAnswer(bytes);
    checkDevToolsStream(bytes);
    return 0;
}
