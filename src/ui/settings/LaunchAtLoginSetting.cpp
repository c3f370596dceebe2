// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "LaunchAtLoginSetting.h"

#include "platform/LaunchAtLogin.h"

LaunchAtLoginSetting::LaunchAtLoginSetting(QObject *parent)
    : QObject(parent)
    , m_enabled(LaunchAtLogin::shared()->isEnabled())
{
}

void LaunchAtLoginSetting::setEnabled(bool enabled)
{
    LaunchAtLogin::shared()->setEnabled(enabled);
    refresh();
    // A toggle that asked for a state it did not get must show the real one
    // again, so it hears of it even when nothing changed.
    if (m_enabled != enabled)
        Q_EMIT enabledChanged();
}

void LaunchAtLoginSetting::refresh()
{
    const bool enabled = LaunchAtLogin::shared()->isEnabled();
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    Q_EMIT enabledChanged();
}
