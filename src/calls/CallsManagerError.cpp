// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "CallsManagerError.h"

QString CallsManagerError::localizedDescription() const
{
    switch (m_kind) {
    case Kind::invalidNumber:
        return QStringLiteral("Invalid Number used for CallManager API with number: ") + m_text;
    case Kind::invalidTelcoType:
        return QStringLiteral("Telco not supported: ") + m_text;
    case Kind::errorCreatingCall:
        return QStringLiteral("Error Creating call in Workspace with number: ") + m_text;
    case Kind::errorCreatingTelco:
        return QStringLiteral("Error Creating telco in browser: ") + m_text;
    case Kind::errorCreatingeMail:
        return QStringLiteral("Error Creating eMail: ") + m_text;
    }
    Q_UNREACHABLE();
    return m_text;
}
