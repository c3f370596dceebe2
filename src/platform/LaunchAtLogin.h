// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>

// The desktop's launch-at-login service: whether Ringloft starts when the
// user logs in, and switching that on or off.
class LaunchAtLogin
{
public:
    virtual ~LaunchAtLogin() = default;

    virtual bool isEnabled() const = 0;

    // False when the change could not be made; isEnabled() then still says
    // what the desktop will do.
    virtual bool setEnabled(bool enabled) = 0;

    // The instance the settings window uses: XdgAutostart for Ringloft's
    // own executable unless a test put another one in place. Passing null
    // restores it.
    static std::shared_ptr<LaunchAtLogin> shared();
    static void setShared(std::shared_ptr<LaunchAtLogin> service);
};

// XDG autostart: an entry named after the application id in
// $XDG_CONFIG_HOME/autostart starts the application at login; an entry of
// the same name in any $XDG_CONFIG_DIRS/autostart (installed by the system
// or an administrator) does too, unless the user's own entry hides it.
//
// Switching on writes the user's entry (Type, Name, Exec with the absolute
// path of the executable). Switching off removes that entry, or, when a
// system entry would still start the application, writes one that says
// Hidden=true.
class XdgAutostart final : public LaunchAtLogin
{
public:
    explicit XdgAutostart(const QString &appId, const QString &executable);

    bool isEnabled() const override;
    bool setEnabled(bool enabled) override;

    // $XDG_CONFIG_HOME/autostart/<app id>.desktop
    QString userEntryPath() const;

    // The Exec value that runs `executable` with no arguments, quoted and
    // escaped as desktop entries need; empty for a path no entry can hold
    // (a relative path, control characters).
    static QString execValue(const QString &executable);

private:
    QString systemEntryPath() const;
    bool writeUserEntry(bool hidden) const;

    QString m_appId;
    QString m_executable;
};
