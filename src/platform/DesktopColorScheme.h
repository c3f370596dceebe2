// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QFileSystemWatcher>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <optional>

// Whether the desktop asks applications for a dark appearance. Qt 6.4 on
// Debian 12 has no platform theme that says so, so Ringloft asks itself:
// the settings portal's org.freedesktop.appearance color-scheme, else
// GNOME's color-scheme in GSettings, else the window colour of KDE's
// kdeglobals. All three are followed while running: the portal's
// SettingChanged, dconf's Notify of the GNOME key on the session bus, and
// the kdeglobals file (watched with its folder, since editors and KDE's own
// tools replace the file rather than write into it).
//
// The portal and GSettings are asked as the object is made, without
// waiting: Ringloft goes on with its start meanwhile, and the first call of
// prefersDark() waits for the answers still out, if any.
class DesktopColorScheme : public QObject
{
    Q_OBJECT

public:
    explicit DesktopColorScheme(QObject *parent = nullptr);

    bool prefersDark();

    // Each source on its own: no value when it states no preference.
    static std::optional<bool> fromPortal();
    static std::optional<bool> fromGSettings();
    static std::optional<bool> fromKdeGlobals(const QString &path);

    // The portal's color-scheme value: 1 dark, 2 light, 0 no preference.
    static std::optional<bool> parsePortalValue(uint value);
    // What `gsettings get org.gnome.desktop.interface color-scheme` prints.
    static std::optional<bool> parseGSettingsValue(const QString &printed);
    // A kdeglobals file: dark when [Colors:Window] BackgroundNormal is.
    static std::optional<bool> parseKdeGlobals(const QByteArray &contents);
    // Whether dconf's Notify(prefix, changes) covers GNOME's color-scheme:
    // the key itself, or a folder above it that was reset.
    static bool touchesColorScheme(const QString &prefix, const QStringList &changes);

Q_SIGNALS:
    void prefersDarkChanged();

private Q_SLOTS:
    void portalSettingChanged(const QString &group, const QString &key, const QDBusVariant &value);
    void dconfNotified(const QString &prefix, const QStringList &changes, const QString &tag);

private:
    // Takes the first answers of the portal and GSettings once they are in,
    // or, with `wait`, waits for them.
    void takeFirstAnswers(bool wait);
    // The sources by rank, the first that states a preference deciding.
    void settle();
    void kdeGlobalsTouched();
    void watchKdeGlobals();

    // The first questions, until their answers are taken.
    std::optional<QDBusPendingCall> m_portalCall;
    QProcess *m_gsettings = nullptr;
    bool m_answered = false;
    std::optional<bool> m_portal;
    std::optional<bool> m_gnome;
    // GSettings is asked (a process) only while the portal states nothing.
    bool m_gnomeRead = false;
    std::optional<bool> m_kde;
    QString m_kdeGlobals;
    QFileSystemWatcher m_watcher;
    bool m_dark = false;
};
