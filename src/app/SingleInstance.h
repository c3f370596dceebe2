// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>

// One Ringloft per session. The first process owns a well-known name on the
// session bus, derived from the application id, and serves the
// org.freedesktop.Application interface at the matching object path. A
// process started while that name has an owner asks the owner to Activate
// (raise its window) and goes no further, so there is never a second copy
// working on the same store. Without a session bus every process runs on
// its own.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Outcome {
        // This process owns the name: run, and raise the window on
        // activationRequested().
        primary,
        // Another process owns the name and was asked to activate: exit.
        activatedOther,
        // No session bus, or it refused the name: run on its own.
        standalone,
        // Another process owns the name but did not answer: exit, and say so.
        failed,
    };
    Q_ENUM(Outcome)

    explicit SingleInstance(const QString &appId,
                            const QDBusConnection &bus = QDBusConnection::sessionBus(),
                            QObject *parent = nullptr);
    ~SingleInstance() override;

    Outcome start();

    // The bus name and object path derived from the application id.
    QString serviceName() const { return m_appId; }
    QString objectPath() const;

Q_SIGNALS:
    // Another launch asked for the window. `startupId` is the launcher's
    // startup-notification or activation token, empty when it had none.
    void activationRequested(const QString &startupId);

private:
    bool activateOwner();

    QString m_appId;
    QDBusConnection m_bus;
    QObject *m_exported = nullptr;
    bool m_ownsName = false;
};
