// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "UrlOpener.h"

#include "PlatformLog.h"
#include "SchemeHandlerLookup.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QVariantMap>

namespace {

bool insideFlatpak()
{
    return QFileInfo::exists(QStringLiteral("/.flatpak-info"));
}

} // namespace

bool DesktopUrlOpener::hasHandler(const QString &scheme) const
{
    // The portal decides inside the sandbox; it offers a chooser when needed.
    if (insideFlatpak())
        return true;
    const QString handler = SchemeHandlerLookup().handlerFor(scheme);
    qCDebug(lcUrlOpener) << scheme << "links open with" << handler;
    return !handler.isEmpty();
}

bool DesktopUrlOpener::open(const QString &url)
{
    if (insideFlatpak()) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.portal.Desktop"),
            QStringLiteral("/org/freedesktop/portal/desktop"),
            QStringLiteral("org.freedesktop.portal.OpenURI"), QStringLiteral("OpenURI"));
        call << QString() << url << QVariantMap();
        return QDBusConnection::sessionBus().send(call);
    }
    const bool started = QProcess::startDetached(QStringLiteral("xdg-open"), { url });
    if (!started)
        qCWarning(lcUrlOpener) << "could not start xdg-open";
    return started;
}
