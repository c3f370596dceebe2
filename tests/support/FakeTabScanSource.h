// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calls/TabScanSource.h"

// A browser whose windows and tabs are whatever the test says.
class FakeTabScanSource final : public TabScanSource
{
public:
    ScanAnswer answer;
    int scans = 0;

    ScanAnswer scan() override
    {
        ++scans;
        return answer;
    }
};
