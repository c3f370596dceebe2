// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Diagnostics.h"

#include <QStringList>

// Collects the diagnostic lines printed while it lives.
class DiagnosticsCapture
{
public:
    DiagnosticsCapture()
        : m_previous(Diagnostics::setSink([this](const QString &line) { m_lines.append(line); }))
    {
    }
    ~DiagnosticsCapture() { Diagnostics::setSink(m_previous); }
    DiagnosticsCapture(const DiagnosticsCapture &) = delete;
    DiagnosticsCapture &operator=(const DiagnosticsCapture &) = delete;

    const QStringList &lines() const { return m_lines; }
    void clear() { m_lines.clear(); }

private:
    QStringList m_lines;
    Diagnostics::Sink m_previous;
};
