// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to Firefox's session reading: bytes that start like
// a mozLz4 file go through the decoder and then, decoded, to the session
// reader; any other bytes go to the session reader as they are.
//
// A decoded file holds exactly the size its header gives, never more than
// the limit asked for, is refused under a limit one byte smaller, and is
// decoded again from an LZ4 block made anew. The session reader's answer is
// well formed: one window per entry of the session's "windows", named by its
// place, with at most one tab per tab of the session.
#include "calls/FirefoxSessionScanSource.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QtEndian>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <lz4.h>

namespace {

const QByteArray magic("mozLz40\0", 8);

QByteArray mozLz4(const QByteArray &decoded)
{
    QByteArray block(LZ4_compressBound(int(decoded.size())), Qt::Uninitialized);
    block.truncate(LZ4_compress_default(decoded.constData(), block.data(), int(decoded.size()),
                                        int(block.size())));
    char length[4];
    qToLittleEndian<quint32>(quint32(decoded.size()), length);
    return magic + QByteArray(length, 4) + block;
}

void checkDecoding(const QByteArray &file, const std::optional<QByteArray> &decoded)
{
    if (!decoded)
        return;
    const qsizetype declared = qFromLittleEndian<quint32>(file.constData() + 8);
    if (decoded->size() != declared || declared > FirefoxSession::maximumDecodedSize)
        std::abort();
    if (FirefoxSession::decodeMozLz4(file, declared) != decoded)
        std::abort();
    if (declared > 0 && FirefoxSession::decodeMozLz4(file, declared - 1))
        std::abort();
    if (FirefoxSession::decodeMozLz4(mozLz4(*decoded)) != decoded)
        std::abort();
}

void checkSession(const QByteArray &json)
{
    const QList<BrowserWindow> windows = readScanAnswer(FirefoxSession::readSession(json));
    const QJsonArray session
        = QJsonDocument::fromJson(json).object().value(QLatin1String("windows")).toArray();
    if (windows.size() != session.size())
        std::abort();
    for (qsizetype w = 0; w < windows.size(); ++w) {
        if (windows.at(w).name != QLatin1String("Window ID: ") + QString::number(w + 1))
            std::abort();
        const qsizetype tabs
            = session.at(w).toObject().value(QLatin1String("tabs")).toArray().size();
        if (windows.at(w).tabs.size() > tabs)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!bytes.startsWith(magic)) {
        checkSession(bytes);
        return 0;
    }
    // A limit of the input's own order, so that a declared size above it
    // is common.
    const qsizetype limit = bytes.size() * 8;
    const std::optional<QByteArray> bounded = FirefoxSession::decodeMozLz4(bytes, limit);
    if (bounded && bounded->size() > limit)
        std::abort();
    const std::optional<QByteArray> decoded = FirefoxSession::decodeMozLz4(bytes);
    if (bounded && bounded != decoded)
        std::abort();
    checkDecoding(bytes, decoded);
    if (decoded)
        checkSession(*decoded);
    return 0;
}
