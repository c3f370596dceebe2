// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The "Launch at login" toggle's state: whatever the desktop's
// launch-at-login service (LaunchAtLogin::shared()) says, read when the
// object is made and after each change. It keeps no preference of its own.
class LaunchAtLoginSetting : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged FINAL)

public:
    explicit LaunchAtLoginSetting(QObject *parent = nullptr);

    bool isEnabled() const { return m_enabled; }
    // Registers or unregisters Ringloft with the service. When that fails,
    // `enabled` keeps saying what the service will do.
    void setEnabled(bool enabled);

    // Reads the service's state again (the user may change it elsewhere).
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void enabledChanged();

private:
    bool m_enabled = false;
};
