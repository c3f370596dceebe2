// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Why an operation of the persistent store failed. `code` is SQLite's
// extended result code, or one of the store's own codes below.
class StoreError
{
public:
    // The store's own failures, outside SQLite's range of codes.
    static constexpr int unknownAttribute = 100001;
    static constexpr int invalidValue = 100002;
    static constexpr int newerSchema = 100003;
    // The file's tables are not the ones this code's migrations leave.
    static constexpr int foreignSchema = 100004;
    // A text longer than StoreDatabase::maximumTextLength.
    static constexpr int textTooLong = 100005;

    StoreError(int code, QString description)
        : m_code(code)
        , m_description(std::move(description))
    {
    }

    int code() const { return m_code; }
    // One sentence for the diagnostic lines, e.g. "database or disk is full".
    const QString &localizedDescription() const { return m_description; }

    // The file exists but holds no readable database (not a database,
    // damaged beyond use, or a database that is not ours).
    bool isUnreadableFile() const;

    bool operator==(const StoreError &) const = default;

private:
    int m_code;
    QString m_description;
};
