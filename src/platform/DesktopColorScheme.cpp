// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesktopColorScheme.h"

#include "KeyFile.h"
#include "PlatformLog.h"

#include <QColor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearance = QStringLiteral("org.freedesktop.appearance");
const QString colorScheme = QStringLiteral("color-scheme");
const QString dconfPath = QStringLiteral("/ca/desrt/dconf/Writer/user");
const QString dconfInterface = QStringLiteral("ca.desrt.dconf.Writer");
const QString gnomeColorSchemeKey = QStringLiteral("/org/gnome/desktop/interface/color-scheme");

// The portal wraps the value in as many variants as its version does.
QVariant unwrapped(QVariant value)
{
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

QDBusMessage portalReadCall()
{
    QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface,
                                                       QStringLiteral("Read"));
    call << appearance << colorScheme;
    return call;
}

std::optional<bool> portalAnswer(const QDBusMessage &reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    bool number = false;
    const uint value = unwrapped(reply.arguments().constFirst()).toUInt(&number);
    return number ? DesktopColorScheme::parsePortalValue(value) : std::nullopt;
}

// `gsettings get` of GNOME's key, started, or none without gsettings.
QProcess *startGSettings(QObject *parent)
{
    const QString gsettings = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    if (gsettings.isEmpty())
        return nullptr;
    auto *process = new QProcess(parent);
    process->start(
        gsettings,
        { QStringLiteral("get"), QStringLiteral("org.gnome.desktop.interface"), colorScheme });
    return process;
}

// What the process printed, once it has ended (waited for, up to 2 s).
std::optional<bool> gsettingsAnswer(QProcess &process)
{
    if (process.state() != QProcess::NotRunning && !process.waitForFinished(2000)) {
        process.kill();
        process.waitForFinished(1000);
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return DesktopColorScheme::parseGSettingsValue(
        QString::fromUtf8(process.readAllStandardOutput()));
}

} // namespace

DesktopColorScheme::DesktopColorScheme(QObject *parent)
    : QObject(parent)
    , m_kdeGlobals(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                   + QStringLiteral("/kdeglobals"))
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    m_portalCall = bus.asyncCall(portalReadCall(), 1000);
    // GSettings is asked at once too, as it decides when the portal states
    // nothing; a desktop with the portal pays one short process for it.
    m_gsettings = startGSettings(this);
    m_kde = fromKdeGlobals(m_kdeGlobals);
    // Taken as they come in if the event loop runs before they are needed.
    auto *portalAnswer = new QDBusPendingCallWatcher(*m_portalCall, this);
    connect(portalAnswer, &QDBusPendingCallWatcher::finished, this, [this, portalAnswer] {
        portalAnswer->deleteLater();
        takeFirstAnswers(false);
    });
    if (m_gsettings)
        connect(m_gsettings, &QProcess::finished, this, [this] { takeFirstAnswers(false); });

    bus.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"),
                this, SLOT(portalSettingChanged(QString, QString, QDBusVariant)));
    // From whichever process writes dconf's user database.
    bus.connect(QString(), dconfPath, dconfInterface, QStringLiteral("Notify"), this,
                SLOT(dconfNotified(QString, QStringList, QString)));
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this,
            &DesktopColorScheme::kdeGlobalsTouched);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this,
            &DesktopColorScheme::kdeGlobalsTouched);
    watchKdeGlobals();
}

bool DesktopColorScheme::prefersDark()
{
    takeFirstAnswers(true);
    return m_dark;
}

void DesktopColorScheme::takeFirstAnswers(bool wait)
{
    if (m_answered)
        return;
    if (m_portalCall) {
        if (!m_portalCall->isFinished() && !wait)
            return;
        m_portalCall->waitForFinished();
        m_portal = portalAnswer(m_portalCall->reply());
        m_portalCall.reset();
    }
    if (m_gsettings) {
        if (!m_portal && m_gsettings->state() != QProcess::NotRunning && !wait)
            return;
        // Taken now, once: its own signals, which waiting for it can send,
        // must not take it again.
        QProcess *process = std::exchange(m_gsettings, nullptr);
        process->disconnect(this);
        if (m_portal) {
            // Not needed: forgotten once it has ended by itself.
            connect(process, &QProcess::finished, process, &QObject::deleteLater);
            if (process->state() == QProcess::NotRunning)
                process->deleteLater();
        } else {
            m_gnome = gsettingsAnswer(*process);
            m_gnomeRead = true;
            process->deleteLater();
        }
    }
    m_answered = true;
    settle();
    qCDebug(lcAppearance) << "desktop colour scheme:" << (m_dark ? "dark" : "light");
}

void DesktopColorScheme::settle()
{
    if (!m_answered)
        return;
    std::optional<bool> stated = m_portal;
    if (!stated) {
        if (!m_gnomeRead) {
            m_gnome = fromGSettings();
            m_gnomeRead = true;
        }
        stated = m_gnome ? m_gnome : m_kde;
    }
    const bool dark = stated.value_or(false);
    if (dark == m_dark)
        return;
    m_dark = dark;
    qCDebug(lcAppearance) << "desktop colour scheme now:" << (m_dark ? "dark" : "light");
    Q_EMIT prefersDarkChanged();
}

void DesktopColorScheme::portalSettingChanged(const QString &group, const QString &key,
                                              const QDBusVariant &value)
{
    if (group != appearance || key != colorScheme)
        return;
    m_portal = parsePortalValue(unwrapped(value.variant()).toUInt());
    settle();
}

void DesktopColorScheme::dconfNotified(const QString &prefix, const QStringList &changes,
                                       const QString &tag)
{
    Q_UNUSED(tag)
    if (!touchesColorScheme(prefix, changes))
        return;
    // Read again when it next matters, which is now unless the portal speaks.
    m_gnomeRead = false;
    settle();
}

void DesktopColorScheme::kdeGlobalsTouched()
{
    // A file replaced is no longer the one watched.
    watchKdeGlobals();
    const std::optional<bool> kde = fromKdeGlobals(m_kdeGlobals);
    if (kde == m_kde)
        return;
    m_kde = kde;
    settle();
}

void DesktopColorScheme::watchKdeGlobals()
{
    const QString folder = QFileInfo(m_kdeGlobals).absolutePath();
    if (!m_watcher.directories().contains(folder) && QFileInfo(folder).isDir())
        m_watcher.addPath(folder);
    if (!m_watcher.files().contains(m_kdeGlobals) && QFileInfo::exists(m_kdeGlobals))
        m_watcher.addPath(m_kdeGlobals);
}

std::optional<bool> DesktopColorScheme::fromPortal()
{
    // A desktop without the portal answers at once that it has none.
    return portalAnswer(QDBusConnection::sessionBus().call(portalReadCall(), QDBus::Block, 1000));
}

std::optional<bool> DesktopColorScheme::fromGSettings()
{
    QProcess *process = startGSettings(nullptr);
    if (!process)
        return std::nullopt;
    const std::unique_ptr<QProcess> owned(process);
    return gsettingsAnswer(*process);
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

bool DesktopColorScheme::touchesColorScheme(const QString &prefix, const QStringList &changes)
{
    // One key changed comes as the key with the change "".
    const QStringList paths = changes.isEmpty() ? QStringList { QString() } : changes;
    return std::ranges::any_of(paths, [&prefix](const QString &change) {
        const QString path = prefix + change;
        return path == gnomeColorSchemeKey
            || (path.endsWith(u'/') && gnomeColorSchemeKey.startsWith(path));
    });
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
