// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SearchProviders.h"

#include "AppLog.h"
#include "contacts/ContactsDataService.h"
#include "viewmodel/DesktopSearch.h"
#include "viewmodel/HomeWindowViewModel.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QImage>
#include <QLoggingCategory>

using namespace std::chrono_literals;

namespace {

// How long a search waits for the address book's first load.
constexpr auto readyTimeout = 3s;
// The size of a contact's photo in the results.
constexpr int iconSize = 64;

// An image as both searches take it: (iiibiiay), width, height, row stride,
// alpha, bits per sample, channels and the pixels.
struct IconData
{
    int width = 0;
    int height = 0;
    int rowStride = 0;
    bool hasAlpha = true;
    int bitsPerSample = 8;
    int channels = 4;
    QByteArray pixels;
};

QDBusArgument &operator<<(QDBusArgument &argument, const IconData &icon)
{
    argument.beginStructure();
    argument << icon.width << icon.height << icon.rowStride << icon.hasAlpha << icon.bitsPerSample
             << icon.channels << icon.pixels;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, IconData &icon)
{
    argument.beginStructure();
    argument >> icon.width >> icon.height >> icon.rowStride >> icon.hasAlpha >> icon.bitsPerSample
        >> icon.channels >> icon.pixels;
    argument.endStructure();
    return argument;
}

// One KRunner match: (sssida{sv}).
struct RunnerMatch
{
    QString id;
    QString text;
    QString iconName;
    int type = 30; // a possible match
    double relevance = 0;
    QVariantMap properties;
};

QDBusArgument &operator<<(QDBusArgument &argument, const RunnerMatch &match)
{
    argument.beginStructure();
    argument << match.id << match.text << match.iconName << match.type << match.relevance
             << match.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, RunnerMatch &match)
{
    argument.beginStructure();
    argument >> match.id >> match.text >> match.iconName >> match.type >> match.relevance
        >> match.properties;
    argument.endStructure();
    return argument;
}

// One KRunner action: (sss), its id, text and icon.
struct RunnerAction
{
    QString id;
    QString text;
    QString iconName;
};

QDBusArgument &operator<<(QDBusArgument &argument, const RunnerAction &action)
{
    argument.beginStructure();
    argument << action.id << action.text << action.iconName;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, RunnerAction &action)
{
    argument.beginStructure();
    argument >> action.id >> action.text >> action.iconName;
    argument.endStructure();
    return argument;
}

} // namespace

Q_DECLARE_METATYPE(IconData)
Q_DECLARE_METATYPE(RunnerMatch)
Q_DECLARE_METATYPE(RunnerAction)

namespace {

// The other kinds a KRunner result offers besides its default.
const QList<std::pair<CallTypes::Kind, RunnerAction>> &runnerActions()
{
    static const QList<std::pair<CallTypes::Kind, RunnerAction>> actions {
        { CallTypes::messages,
          { QStringLiteral("messages"), QStringLiteral("Send a text message"),
            QStringLiteral("mail-message-new") } },
        { CallTypes::mail,
          { QStringLiteral("mail"), QStringLiteral("Send an e-mail"),
            QStringLiteral("mail-send") } },
    };
    return actions;
}

std::optional<IconData> iconData(const QByteArray &photo)
{
    if (photo.isEmpty())
        return std::nullopt;
    QImage image = QImage::fromData(photo);
    if (image.isNull())
        return std::nullopt;
    image = image.scaled(iconSize, iconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_RGBA8888);
    IconData icon;
    icon.width = image.width();
    icon.height = image.height();
    icon.rowStride = int(image.bytesPerLine());
    icon.pixels = QByteArray(reinterpret_cast<const char *>(image.constBits()),
                             qsizetype(image.sizeInBytes()));
    return icon;
}

// The D-Bus objects. Each forwards to SearchProviders, which replies;
// their introspection is the interfaces' own, so that clients that read it
// (gdbus, qdbus) see the real signatures of the delayed replies.
class GnomeShellSearchProvider : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.Shell.SearchProvider2")
    Q_CLASSINFO("D-Bus Introspection",
                "<interface name=\"org.gnome.Shell.SearchProvider2\">"
                "<method name=\"GetInitialResultSet\">"
                "<arg type=\"as\" name=\"terms\" direction=\"in\"/>"
                "<arg type=\"as\" name=\"results\" direction=\"out\"/></method>"
                "<method name=\"GetSubsearchResultSet\">"
                "<arg type=\"as\" name=\"previous_results\" direction=\"in\"/>"
                "<arg type=\"as\" name=\"terms\" direction=\"in\"/>"
                "<arg type=\"as\" name=\"results\" direction=\"out\"/></method>"
                "<method name=\"GetResultMetas\">"
                "<arg type=\"as\" name=\"identifiers\" direction=\"in\"/>"
                "<arg type=\"aa{sv}\" name=\"metas\" direction=\"out\"/></method>"
                "<method name=\"ActivateResult\">"
                "<arg type=\"s\" name=\"identifier\" direction=\"in\"/>"
                "<arg type=\"as\" name=\"terms\" direction=\"in\"/>"
                "<arg type=\"u\" name=\"timestamp\" direction=\"in\"/></method>"
                "<method name=\"LaunchSearch\">"
                "<arg type=\"as\" name=\"terms\" direction=\"in\"/>"
                "<arg type=\"u\" name=\"timestamp\" direction=\"in\"/></method>"
                "</interface>")

public:
    explicit GnomeShellSearchProvider(SearchProviders *providers)
        : QObject(providers)
        , m_providers(providers)
    {
    }

public Q_SLOTS:
    Q_SCRIPTABLE void GetInitialResultSet(const QStringList &terms, const QDBusMessage &message)
    {
        m_providers->getInitialResultSet(terms, message);
    }
    Q_SCRIPTABLE void GetSubsearchResultSet(const QStringList &previous, const QStringList &terms,
                                            const QDBusMessage &message)
    {
        m_providers->getSubsearchResultSet(previous, terms, message);
    }
    Q_SCRIPTABLE void GetResultMetas(const QStringList &ids, const QDBusMessage &message)
    {
        m_providers->getResultMetas(ids, message);
    }
    Q_SCRIPTABLE void ActivateResult(const QString &id, const QStringList &terms, uint timestamp,
                                     const QDBusMessage &message)
    {
        Q_UNUSED(terms)
        Q_UNUSED(timestamp)
        m_providers->activateResult(id, message);
    }
    Q_SCRIPTABLE void LaunchSearch(const QStringList &terms, uint timestamp)
    {
        Q_UNUSED(timestamp)
        m_providers->launchSearch(terms);
    }

private:
    SearchProviders *m_providers;
};

class KRunnerRunner : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.krunner1")
    Q_CLASSINFO("D-Bus Introspection",
                "<interface name=\"org.kde.krunner1\">"
                "<method name=\"Actions\">"
                "<arg type=\"a(sss)\" name=\"matches\" direction=\"out\"/></method>"
                "<method name=\"Match\">"
                "<arg type=\"s\" name=\"query\" direction=\"in\"/>"
                "<arg type=\"a(sssida{sv})\" name=\"matches\" direction=\"out\"/></method>"
                "<method name=\"Run\">"
                "<arg type=\"s\" name=\"matchId\" direction=\"in\"/>"
                "<arg type=\"s\" name=\"actionId\" direction=\"in\"/></method>"
                "</interface>")

public:
    explicit KRunnerRunner(SearchProviders *providers)
        : QObject(providers)
        , m_providers(providers)
    {
    }

public Q_SLOTS:
    Q_SCRIPTABLE QList<RunnerAction> Actions()
    {
        QList<RunnerAction> actions;
        for (const auto &[kind, action] : runnerActions())
            actions.append(action);
        return actions;
    }
    Q_SCRIPTABLE void Match(const QString &query, const QDBusMessage &message)
    {
        m_providers->krunnerMatch(query, message);
    }
    Q_SCRIPTABLE void Run(const QString &id, const QString &action)
    {
        m_providers->krunnerRun(id, action);
    }

private:
    SearchProviders *m_providers;
};

} // namespace

SearchProviders::SearchProviders(const QDBusConnection &bus, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
{
    qDBusRegisterMetaType<IconData>();
    qDBusRegisterMetaType<RunnerMatch>();
    qDBusRegisterMetaType<QList<RunnerMatch>>();
    qDBusRegisterMetaType<RunnerAction>();
    qDBusRegisterMetaType<QList<RunnerAction>>();
    qDBusRegisterMetaType<QList<QVariantMap>>();
    m_readyDeadline.setSingleShot(true);
    m_readyDeadline.setInterval(readyTimeout);
    connect(&m_readyDeadline, &QTimer::timeout, this, &SearchProviders::becomeReady);
}

SearchProviders::~SearchProviders()
{
    if (!m_exported.isEmpty()) {
        m_bus.unregisterObject(gnomeShellPath);
        m_bus.unregisterObject(krunnerPath);
    }
}

bool SearchProviders::exportObjects()
{
    if (!m_bus.isConnected())
        return false;
    auto *shell = new GnomeShellSearchProvider(this);
    auto *runner = new KRunnerRunner(this);
    const auto options = QDBusConnection::ExportScriptableSlots;
    if (!m_bus.registerObject(gnomeShellPath, shell, options)
        || !m_bus.registerObject(krunnerPath, runner, options)) {
        qCWarning(lcApp) << "cannot export the search providers";
        m_bus.unregisterObject(gnomeShellPath);
        delete shell;
        delete runner;
        return false;
    }
    m_exported = { shell, runner };
    return true;
}

void SearchProviders::attach(HomeWindowViewModel &vm)
{
    m_vm = &vm;
    m_search = std::make_unique<DesktopSearch>(vm);
    if (!vm.allContactsIndex().contacts().isEmpty()) {
        becomeReady();
        return;
    }
    ContactsDataService *contacts = vm.contactsDataService();
    connect(contacts, &ContactsDataService::allContactsChanged, this, &SearchProviders::becomeReady,
            Qt::SingleShotConnection);
    connect(contacts, &ContactsDataService::permissionErrorChanged, this,
            &SearchProviders::becomeReady, Qt::SingleShotConnection);
    m_readyDeadline.start();
}

void SearchProviders::becomeReady()
{
    if (m_ready)
        return;
    m_ready = true;
    m_readyDeadline.stop();
    const QList<std::function<void()>> waiting = std::exchange(m_waiting, {});
    for (const std::function<void()> &answer : waiting)
        answer();
}

void SearchProviders::whenReady(const QDBusMessage &message, std::function<void()> answer)
{
    if (m_ready) {
        answer();
        return;
    }
    message.setDelayedReply(true);
    m_waiting.append(std::move(answer));
}

void SearchProviders::getInitialResultSet(const QStringList &terms, const QDBusMessage &message)
{
    whenReady(message, [this, terms, message] {
        m_bus.send(message.createReply(m_search ? m_search->search(terms) : QStringList()));
    });
}

void SearchProviders::getSubsearchResultSet(const QStringList &previous, const QStringList &terms,
                                            const QDBusMessage &message)
{
    // The index answers a whole search quicker than the previous results
    // could be checked one by one.
    Q_UNUSED(previous)
    getInitialResultSet(terms, message);
}

void SearchProviders::getResultMetas(const QStringList &ids, const QDBusMessage &message)
{
    whenReady(message, [this, ids, message] {
        QList<QVariantMap> metas;
        for (const QString &id : ids) {
            const std::optional<DesktopSearch::Result> result
                = m_search ? m_search->result(id) : std::nullopt;
            if (!result)
                continue;
            QVariantMap meta { { QStringLiteral("id"), result->id },
                               { QStringLiteral("name"), result->name },
                               { QStringLiteral("description"), result->description },
                               { QStringLiteral("clipboardText"), result->description } };
            if (const std::optional<IconData> icon = iconData(result->photo))
                meta.insert(QStringLiteral("icon-data"), QVariant::fromValue(*icon));
            else
                meta.insert(QStringLiteral("gicon"), result->iconName);
            metas.append(meta);
        }
        m_bus.send(message.createReply(QVariant::fromValue(metas)));
    });
}

void SearchProviders::activateResult(const QString &id, const QDBusMessage &message)
{
    whenReady(message, [this, id, message] {
        if (!m_search || !m_search->activate(id))
            qCInfo(lcApp) << "the search result" << id << "is gone";
        if (message.isDelayedReply())
            m_bus.send(message.createReply());
    });
}

void SearchProviders::launchSearch(const QStringList &terms)
{
    Q_EMIT windowRequested(terms);
}

void SearchProviders::krunnerMatch(const QString &query, const QDBusMessage &message)
{
    whenReady(message, [this, query, message] {
        QList<RunnerMatch> matches;
        const QStringList ids = m_search ? m_search->search({ query }) : QStringList();
        for (qsizetype rank = 0; rank < ids.size(); ++rank) {
            const std::optional<DesktopSearch::Result> result = m_search->result(ids.at(rank));
            if (!result)
                continue;
            RunnerMatch match { result->id,
                                result->name,
                                result->iconName,
                                30,
                                1.0 - 0.5 * double(rank) / double(ids.size()),
                                {} };
            match.properties.insert(QStringLiteral("subtext"), result->description);
            if (const std::optional<IconData> icon = iconData(result->photo))
                match.properties.insert(QStringLiteral("icon-data"), QVariant::fromValue(*icon));
            QStringList actions;
            for (const auto &[kind, action] : runnerActions()) {
                if (result->kinds.contains(kind) && result->kinds.front() != kind)
                    actions.append(action.id);
            }
            match.properties.insert(QStringLiteral("actions"), actions);
            matches.append(match);
        }
        m_bus.send(message.createReply(QVariant::fromValue(matches)));
    });
}

void SearchProviders::krunnerRun(const QString &id, const QString &action)
{
    std::optional<CallTypes::Kind> kind;
    for (const auto &[actionKind, known] : runnerActions()) {
        if (known.id == action)
            kind = actionKind;
    }
    if (!m_search || !m_search->activate(id, kind))
        qCInfo(lcApp) << "the search result" << id << "is gone";
}

#include "SearchProviders.moc"
