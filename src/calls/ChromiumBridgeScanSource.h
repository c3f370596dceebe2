// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TabScanSource.h"

#include <chrono>

// The windows and tabs of the browser that ringloft-browser-bridge holds.
// Never starts a browser: with no bridge running there is nothing to scan.
class ChromiumBridgeScanSource final : public TabScanSource
{
public:
    // The bridge answers in milliseconds; one that takes longer than
    // `timeout` counts as gone, so the window never freezes for longer.
    explicit ChromiumBridgeScanSource(std::chrono::milliseconds timeout = std::chrono::seconds(2));
    ScanAnswer scan() override;

private:
    std::chrono::milliseconds m_timeout;
};
