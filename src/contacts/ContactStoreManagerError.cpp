// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ContactStoreManagerError.h"

QString ContactStoreManagerError::id() const
{
    switch (m_kind) {
    case Kind::fetchError:
        return QStringLiteral("FetchError");
    case Kind::containerError:
        return QStringLiteral("ContainerError");
    case Kind::contactWithContactIDNotFound:
        return QStringLiteral("ContactWithContactIDNotFound");
    case Kind::permissionError:
        return QStringLiteral("PermisionError");
    }
    return {};
}

QString ContactStoreManagerError::description() const
{
    const QString &underlying = m_error.localizedDescription;
    switch (m_kind) {
    case Kind::fetchError:
        return QStringLiteral("💥! Error fetching contacts: ") + underlying;
    case Kind::containerError:
        return QStringLiteral("💥! Error accessing container: ") + underlying
            + QStringLiteral(". Please go to settings and allow the app to access contacts.");
    case Kind::contactWithContactIDNotFound:
        return QStringLiteral("💥! Error trying to find contact with specific ContactID: ")
            + underlying + QLatin1Char('.');
    case Kind::permissionError:
        return QStringLiteral("💥! Permission error when attempting to access contact store. "
                              "Please go to settings and allow the app to access contacts.");
    }
    return {};
}
