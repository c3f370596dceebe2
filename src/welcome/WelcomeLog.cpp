// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WelcomeLog.h"

Q_LOGGING_CATEGORY(lcWelcome, "ringloft.welcome")
