// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

// Developer diagnostics of the weather, location and quote services. Never
// given a secret, nor a URL that carries one.
Q_DECLARE_LOGGING_CATEGORY(lcWelcome)
