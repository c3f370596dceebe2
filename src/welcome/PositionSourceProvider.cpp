// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "PositionSourceProvider.h"

#include "WelcomeLog.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QGeoPositionInfoSource>
#include <QVariantMap>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString geoclueSourceName = u"geoclue2"_s;
const QString geoclueServiceName = u"org.freedesktop.GeoClue2"_s;

bool geoclueReachable()
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    QDBusConnectionInterface *daemon = bus.interface();
    if (daemon->isServiceRegistered(geoclueServiceName))
        return true;
    const QDBusReply<QStringList> activatable = daemon->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(geoclueServiceName);
}

} // namespace

DesktopPositionSourceProvider::DesktopPositionSourceProvider(const QString &desktopId)
    : m_desktopId(desktopId)
{
}

bool DesktopPositionSourceProvider::locationServicesEnabled() const
{
    const QStringList sources = QGeoPositionInfoSource::availableSources();
    // The default source is the first plugin that accepts our parameters;
    // GeoClue2 accepts them all, so its presence decides.
    if (sources.contains(geoclueSourceName))
        return geoclueReachable();
    return !sources.isEmpty();
}

QGeoPositionInfoSource *DesktopPositionSourceProvider::createSource(QObject *parent)
{
    const QVariantMap parameters { { u"desktopId"_s, m_desktopId } };
    QGeoPositionInfoSource *source
        = QGeoPositionInfoSource::createDefaultSource(parameters, parent);
    qCDebug(lcWelcome) << "position source:" << (source ? source->sourceName() : u"none"_s);
    return source;
}
