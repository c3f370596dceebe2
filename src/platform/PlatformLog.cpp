// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformLog.h"

Q_LOGGING_CATEGORY(lcAppearance, "ringloft.platform.appearance")
Q_LOGGING_CATEGORY(lcClipboard, "ringloft.platform.clipboard")
Q_LOGGING_CATEGORY(lcLaunchAtLogin, "ringloft.platform.launchatlogin")
Q_LOGGING_CATEGORY(lcPreferences, "ringloft.platform.preferences")
Q_LOGGING_CATEGORY(lcUrlOpener, "ringloft.platform.urlopener")
