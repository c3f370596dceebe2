// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ChromiumBrowser.h"

#include <QStringList>

// Opens addresses in the Chromium-family browser held by
// ringloft-browser-bridge: a new tab when the bridge runs, otherwise the
// bridge is started (and with it the browser, in Ringloft's own profile)
// and the address opened once it listens. The bridge outlives Ringloft, so
// a meeting goes on after Ringloft quits.
class BridgeChromiumBrowser final : public ChromiumBrowser
{
public:
    // `configuredExecutable` as in findChromiumExecutable(); an empty
    // `bridgeExecutable` means findBridgeExecutable().
    explicit BridgeChromiumBrowser(QString configuredExecutable = {},
                                   QString bridgeExecutable = {});

    // Added to the browser's command line when this starts it.
    void setExtraBrowserArguments(QStringList arguments);

    void open(const QUrl &url, Completion completion) override;

    // ringloft-browser-bridge next to the running program, else on PATH.
    static QString findBridgeExecutable();

private:
    QString m_configuredExecutable;
    QString m_bridgeExecutable;
    QStringList m_extraArguments;
};
