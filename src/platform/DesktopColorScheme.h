// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDBusVariant>
#include <QObject>
#include <QString>

#include <optional>

// Whether the desktop asks applications for a dark appearance. Qt 6.4 on
// Debian 12 has no platform theme that says so, so Ringloft asks itself:
// the settings portal's org.freedesktop.appearance color-scheme, else
// GNOME's color-scheme in GSettings, else the window colour of KDE's
// kdeglobals. The portal's changes are followed while running.
class DesktopColorScheme : public QObject
{
    Q_OBJECT

public:
    explicit DesktopColorScheme(QObject *parent = nullptr);

    bool prefersDark() const { return m_dark; }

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

Q_SIGNALS:
    void prefersDarkChanged();

private Q_SLOTS:
    void portalSettingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
    bool m_dark = false;
};
