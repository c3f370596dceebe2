// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChromiumBridgeScanSource.h"

#include "BrowserBridgeClient.h"
#include "CallsLog.h"
#include "platform/Diagnostics.h"

#include <QLoggingCategory>

ChromiumBridgeScanSource::ChromiumBridgeScanSource(std::chrono::milliseconds timeout)
    : m_timeout(timeout)
{
}

ScanAnswer ChromiumBridgeScanSource::scan()
{
    QString refusal;
    const std::optional<QJsonObject> answer = BrowserBridgeClient::request(
        { { QStringLiteral("list"), true } }, QDeadlineTimer(m_timeout), &refusal);
    if (!refusal.isEmpty())
        Diagnostics::print(refusal);
    if (!answer) {
        qCDebug(lcMeetingCapture) << "no answer from the browser bridge";
        return {};
    }
    return ScanAnswer::fromJson(answer->value(QStringLiteral("windows")));
}
