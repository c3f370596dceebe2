// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TabScanSource.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

// The windows and tabs of Firefox, the usual default browser, read from the
// session its default profile keeps on disk
// (sessionstore-backups/recovery.jsonlz4). Firefox rewrites that file every
// 15 seconds or so, so a tab opened just before the scan may be missing.
class FirefoxSessionScanSource final : public TabScanSource
{
public:
    // Folders that may hold Firefox's profiles.ini, most likely first.
    static QStringList defaultProfileRoots();

    explicit FirefoxSessionScanSource(QStringList profileRoots = defaultProfileRoots());
    ScanAnswer scan() override;

    // The default profile's session file under the first root that names a
    // profile, or empty.
    QString sessionFile() const;

private:
    QStringList m_profileRoots;
};

namespace FirefoxSession {

// Session files larger than these are refused rather than read into memory
// on the main thread.
constexpr qsizetype maximumFileSize = 32 * 1024 * 1024;
constexpr qsizetype maximumDecodedSize = 64 * 1024 * 1024;

// mozLz4: the magic "mozLz40\0", the decoded size as a little-endian
// 32-bit number, then one raw LZ4 block. Nothing when the data is not
// that, is truncated, or would decode to more than `maximumSize`.
std::optional<QByteArray> decodeMozLz4(const QByteArray &data,
                                       qsizetype maximumSize = maximumDecodedSize);

// The open windows of a session document in Firefox's order, each tab at
// its current history entry.
ScanAnswer readSession(const QByteArray &json);

} // namespace FirefoxSession
