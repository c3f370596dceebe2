// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ScanAnswer.h"

// Asks a browser for its windows and tabs. scan() runs on the main thread
// and returns within a bounded time; a browser that is not running, does
// not answer in time or answers nonsense gives an answer with no windows.
class TabScanSource
{
public:
    virtual ~TabScanSource() = default;
    virtual ScanAnswer scan() = 0;
};
