// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesktopColorScheme.h"

#include "KeyFile.h"
#include "PlatformLog.h"

#include <QColor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearance = QStringLiteral("org.freedesktop.appearance");
const QString colorScheme = QStringLiteral("color-scheme");

// The portal wraps the value in as many variants as its version does.
QVariant unwrapped(QVariant value)
{
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

} // namespace

DesktopColorScheme::DesktopColorScheme(QObject *parent)
    : QObject(parent)
{
    const std::optional<bool> stated = [] {
        if (const auto portal = fromPortal())
            return portal;
        if (const auto gnome = fromGSettings())
            return gnome;
        return fromKdeGlobals(
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            + QStringLiteral("/kdeglobals"));
    }();
    m_dark = stated.value_or(false);
    qCDebug(lcAppearance) << "desktop colour scheme:" << (m_dark ? "dark" : "light");
    QDBusConnection::sessionBus().connect(
        portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
        SLOT(portalSettingChanged(QString, QString, QDBusVariant)));
}

void DesktopColorScheme::portalSettingChanged(const QString &group, const QString &key,
                                              const QDBusVariant &value)
{
    if (group != appearance || key != colorScheme)
        return;
    const bool dark = parsePortalValue(unwrapped(value.variant()).toUInt()).value_or(false);
    if (dark == m_dark)
        return;
    m_dark = dark;
    Q_EMIT prefersDarkChanged();
}

std::optional<bool> DesktopColorScheme::fromPortal()
{
    QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface,
                                                       QStringLiteral("Read"));
    call << appearance << colorScheme;
    // A desktop without the portal answers at once that it has none.
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 1000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    bool number = false;
    const uint value = unwrapped(reply.arguments().constFirst()).toUInt(&number);
    return number ? parsePortalValue(value) : std::nullopt;
}

std::optional<bool> DesktopColorScheme::fromGSettings()
{
    const QString gsettings = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    if (gsettings.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(
        gsettings,
        { QStringLiteral("get"), QStringLiteral("org.gnome.desktop.interface"), colorScheme });
    if (!process.waitForFinished(2000) || process.exitCode() != 0) {
        process.kill();
        process.waitForFinished(1000);
        return std::nullopt;
    }
    return parseGSettingsValue(QString::fromUtf8(process.readAllStandardOutput()));
}

std::optional<bool> DesktopColorScheme::fromKdeGlobals(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parseKdeGlobals(file.readAll());
}

std::optional<bool> DesktopColorScheme::parsePortalValue(uint value)
{
    switch (value) {
    case 1:
        return true;
    case 2:
        return false;
    default:
        return std::nullopt;
    }
}

std::optional<bool> DesktopColorScheme::parseGSettingsValue(const QString &printed)
{
    const QString value = printed.trimmed().remove(u'\'');
    if (value == QStringLiteral("prefer-dark"))
        return true;
    if (value == QStringLiteral("prefer-light"))
        return false;
    return std::nullopt;
}

std::optional<bool> DesktopColorScheme::parseKdeGlobals(const QByteArray &contents)
{
    const QString background = KeyFile::parse(contents).value(QStringLiteral("Colors:Window"),
                                                              QStringLiteral("BackgroundNormal"));
    const QStringList channels = background.split(u',');
    if (channels.size() < 3)
        return std::nullopt;
    bool ok[3] = {};
    const QColor color(channels.at(0).trimmed().toInt(&ok[0]),
                       channels.at(1).trimmed().toInt(&ok[1]),
                       channels.at(2).trimmed().toInt(&ok[2]));
    if (!ok[0] || !ok[1] || !ok[2] || !color.isValid())
        return std::nullopt;
    return color.lightnessF() < 0.5;
}
