// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "LocationPermission.h"

#include "WelcomeLog.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QMap>

using namespace Qt::Literals::StringLiterals;

namespace {

using Permissions = QMap<QString, QStringList>;

const QString locationTable = u"location"_s;
const QString locationEntry = u"location"_s;

// The a{sas} of the store's answers, or nothing when it is not one.
std::optional<Permissions> permissionsFrom(const QVariant &value)
{
    if (!value.canConvert<QDBusArgument>())
        return std::nullopt;
    const auto argument = value.value<QDBusArgument>();
    if (argument.currentSignature() != "a{sas}"_L1)
        return std::nullopt;
    return qdbus_cast<Permissions>(argument);
}

} // namespace

PermissionStoreLocationChanges::PermissionStoreLocationChanges(const QString &appId,
                                                               QDBusConnection bus, QObject *parent)
    : LocationPermissionChanges(parent)
    , m_appId(appId)
    , m_bus(std::move(bus))
{
    qDBusRegisterMetaType<Permissions>();
    if (!m_bus.isConnected())
        return;
    // Only the store's own signals: the service name makes the bus check
    // the sender.
    m_bus.connect(QString::fromLatin1(serviceName), QString::fromLatin1(objectPath),
                  QString::fromLatin1(interfaceName), u"Changed"_s, this,
                  SLOT(storeChanged(QDBusMessage)));

    // What the store holds now, so that only a change counts; the store is
    // started on demand and may not exist at all.
    QDBusMessage lookup = QDBusMessage::createMethodCall(
        QString::fromLatin1(serviceName), QString::fromLatin1(objectPath),
        QString::fromLatin1(interfaceName), u"Lookup"_s);
    lookup << locationTable << locationEntry;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(lookup), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        // A Changed signal that came first already told the newer grant.
        if (m_toldChange)
            return;
        const QDBusMessage reply = w->reply();
        std::optional<QStringList> grant;
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
            if (const auto permissions = permissionsFrom(reply.arguments().constFirst());
                permissions && permissions->contains(m_appId))
                grant = permissions->value(m_appId);
        }
        m_grant = grant;
        qCDebug(lcWelcome) << "location grant in the permission store:"
                           << (grant ? grant->join(u',') : u"none"_s);
    });
}

void PermissionStoreLocationChanges::storeChanged(const QDBusMessage &message)
{
    // Changed(s table, s id, b deleted, v data, a{sas} permissions)
    const QVariantList arguments = message.arguments();
    if (arguments.size() != 5 || arguments.at(0).toString() != locationTable
        || arguments.at(1).toString() != locationEntry)
        return;
    if (arguments.at(2).toBool()) {
        take(std::nullopt);
        return;
    }
    const auto permissions = permissionsFrom(arguments.at(4));
    if (!permissions)
        return;
    take(permissions->contains(m_appId) ? std::optional(permissions->value(m_appId))
                                        : std::nullopt);
}

void PermissionStoreLocationChanges::take(std::optional<QStringList> grant)
{
    m_toldChange = true;
    if (m_grant == grant)
        return;
    m_grant = std::move(grant);
    qCDebug(lcWelcome) << "location grant changed:" << (m_grant ? m_grant->join(u',') : u"none"_s);
    Q_EMIT changed();
}
