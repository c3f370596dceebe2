// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class QDBusMessage;

// Says when the desktop's answer to "may Ringloft know where the user is"
// may have changed, so that a refusal is not kept after the user allowed it.
class LocationPermissionChanges : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    void changed();
};

// GNOME Shell's location agent and xdg-desktop-portal keep each
// application's location grant in the permission store of the session
// bus, in the "location" table, under the entry "location", keyed by the
// application's desktop id. GeoClue itself tells a refused client
// nothing, so the store's Changed signal is how a later grant is seen.
// Only a change of this application's own grant counts.
class PermissionStoreLocationChanges final : public LocationPermissionChanges
{
    Q_OBJECT

public:
    static constexpr const char *serviceName = "org.freedesktop.impl.portal.PermissionStore";
    static constexpr const char *objectPath = "/org/freedesktop/impl/portal/PermissionStore";
    static constexpr const char *interfaceName = "org.freedesktop.impl.portal.PermissionStore";

    explicit PermissionStoreLocationChanges(const QString &appId,
                                            QDBusConnection bus = QDBusConnection::sessionBus(),
                                            QObject *parent = nullptr);

private Q_SLOTS:
    void storeChanged(const QDBusMessage &message);

private:
    // The grant as the store last said it: absent when it holds none.
    void take(std::optional<QStringList> grant);

    QString m_appId;
    QDBusConnection m_bus;
    // None until the store says otherwise.
    std::optional<QStringList> m_grant;
    // Whether a Changed signal came before the answer to the first look-up.
    bool m_toldChange = false;
};
