// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppLog.h"

Q_LOGGING_CATEGORY(lcApp, "ringloft.app")
Q_LOGGING_CATEGORY(lcSingleInstance, "ringloft.app.singleinstance")
// Quiet unless asked for (QT_LOGGING_RULES="ringloft.app.startup.debug=true").
Q_LOGGING_CATEGORY(lcStartup, "ringloft.app.startup", QtInfoMsg)
