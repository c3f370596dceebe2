// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

// Developer diagnostics of the application and its single instance.
Q_DECLARE_LOGGING_CATEGORY(lcApp)
Q_DECLARE_LOGGING_CATEGORY(lcSingleInstance)
// Milestones of the start, such as the main window's first frame.
Q_DECLARE_LOGGING_CATEGORY(lcStartup)
