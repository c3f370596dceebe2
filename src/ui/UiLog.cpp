// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "UiLog.h"

Q_LOGGING_CATEGORY(lcSettings, "ringloft.ui.settings")
Q_LOGGING_CATEGORY(lcSymbols, "ringloft.ui.symbols")
