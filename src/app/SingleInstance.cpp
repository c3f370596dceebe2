// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SingleInstance.h"

#include "AppLog.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QLoggingCategory>

namespace {

const QString applicationInterface = QStringLiteral("org.freedesktop.Application");

// How long a second launch waits for the running one to answer.
constexpr int activateTimeoutMs = 5000;

// The keys of org.freedesktop.Application's platform data that carry the
// launcher's token for giving the raised window the focus.
const QString startupIdKey = QStringLiteral("desktop-startup-id");
const QString activationTokenKey = QStringLiteral("activation-token");

// The object exported on the bus: org.freedesktop.Application, of which
// Ringloft needs only Activate.
class ApplicationObject : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    explicit ApplicationObject(SingleInstance *owner)
        : QObject(owner)
        , m_owner(owner)
    {
    }

public Q_SLOTS:
    Q_SCRIPTABLE void Activate(const QVariantMap &platformData)
    {
        QString token = platformData.value(activationTokenKey).toString();
        if (token.isEmpty())
            token = platformData.value(startupIdKey).toString();
        qCDebug(lcSingleInstance) << "activation requested";
        Q_EMIT m_owner->activationRequested(token);
    }

    Q_SCRIPTABLE void Open(const QStringList &uris, const QVariantMap &platformData)
    {
        // Ringloft opens no files or URLs of its own; opening means showing.
        Q_UNUSED(uris)
        Activate(platformData);
    }

    Q_SCRIPTABLE void ActivateAction(const QString &name, const QVariantList &parameter,
                                     const QVariantMap &platformData)
    {
        Q_UNUSED(name)
        Q_UNUSED(parameter)
        Activate(platformData);
    }

private:
    SingleInstance *m_owner;
};

} // namespace

SingleInstance::SingleInstance(const QString &appId, const QDBusConnection &bus, QObject *parent)
    : QObject(parent)
    , m_appId(appId)
    , m_bus(bus)
{
}

SingleInstance::~SingleInstance()
{
    if (m_ownsName)
        m_bus.unregisterService(serviceName());
    if (m_exported)
        m_bus.unregisterObject(objectPath());
}

QString SingleInstance::objectPath() const
{
    // app.ringloft.Ringloft → /app/ringloft/Ringloft ('-' is not allowed in
    // a path element and becomes '_').
    QString path = QLatin1Char('/') + m_appId;
    path.replace(QLatin1Char('.'), QLatin1Char('/'));
    path.replace(QLatin1Char('-'), QLatin1Char('_'));
    return path;
}

SingleInstance::Outcome SingleInstance::start()
{
    if (!m_bus.isConnected() || !m_bus.interface()) {
        qCDebug(lcSingleInstance) << "no session bus; running on its own";
        return Outcome::standalone;
    }

    // Export the object before taking the name, so that a launch that sees
    // the name owned can always reach Activate.
    if (!m_exported) {
        auto *object = new ApplicationObject(this);
        if (!m_bus.registerObject(objectPath(), object, QDBusConnection::ExportScriptableSlots)) {
            qCWarning(lcSingleInstance) << "cannot export" << objectPath();
            delete object;
            return Outcome::standalone;
        }
        m_exported = object;
    }

    // Twice: the owner may quit between our request and our call.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply
            = m_bus.interface()->registerService(serviceName(),
                                                 QDBusConnectionInterface::DontQueueService,
                                                 QDBusConnectionInterface::DontAllowReplacement);
        if (!reply.isValid()) {
            qCWarning(lcSingleInstance) << "cannot request" << serviceName() << reply.error();
            return Outcome::standalone;
        }
        if (reply.value() == QDBusConnectionInterface::ServiceRegistered) {
            m_ownsName = true;
            qCDebug(lcSingleInstance) << "owning" << serviceName();
            return Outcome::primary;
        }
        if (activateOwner())
            return Outcome::activatedOther;
        if (m_bus.interface()->isServiceRegistered(serviceName()))
            return Outcome::failed;
    }
    return Outcome::failed;
}

bool SingleInstance::activateOwner()
{
    QVariantMap platformData;
    const QString token = qEnvironmentVariable("XDG_ACTIVATION_TOKEN");
    if (!token.isEmpty())
        platformData.insert(activationTokenKey, token);
    const QString startupId = qEnvironmentVariable("DESKTOP_STARTUP_ID");
    if (!startupId.isEmpty())
        platformData.insert(startupIdKey, startupId);

    QDBusMessage call = QDBusMessage::createMethodCall(
        serviceName(), objectPath(), applicationInterface, QStringLiteral("Activate"));
    call << platformData;
    const QDBusMessage answer = m_bus.call(call, QDBus::Block, activateTimeoutMs);
    if (answer.type() == QDBusMessage::ErrorMessage) {
        qCWarning(lcSingleInstance) << "the running Ringloft did not answer:" << answer.errorName()
                                    << answer.errorMessage();
        return false;
    }
    return true;
}

#include "SingleInstance.moc"
