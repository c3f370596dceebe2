// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "CallHandlersModel.h"

#include "platform/ChromiumBrowser.h"
#include "platform/SchemeHandlerLookup.h"
#include "platform/StoredPreferences.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace {

struct Kind
{
    const char *name;
    const char *scheme;
};

constexpr Kind kinds[] = {
    { "Phone calls", "tel" },
    { "Text messages", "sms" },
    { "E-mail", "mailto" },
    { "Meetings", "https" },
};

} // namespace

CallHandlersModel::CallHandlersModel(QObject *parent)
    : CallHandlersModel(QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation),
                        QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation),
                        parent)
{
}

CallHandlersModel::CallHandlersModel(QStringList configDirectories,
                                     QStringList applicationDirectories, QObject *parent)
    : QAbstractListModel(parent)
    , m_configDirectories(std::move(configDirectories))
    , m_applicationDirectories(std::move(applicationDirectories))
    , m_rows(lookUp())
{
}

QString CallHandlersModel::installHint(const QString &scheme)
{
    if (scheme == QLatin1String("tel"))
        return tr("Install KDE Connect or GNOME Calls to make phone calls.");
    if (scheme == QLatin1String("sms"))
        return tr("Install KDE Connect or GNOME Calls to send text messages.");
    if (scheme == QLatin1String("mailto"))
        return tr("Install a mail client, such as Thunderbird or Evolution, to send e-mail.");
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return tr("Install a web browser, such as Firefox or Chromium, to join meetings.");
    return {};
}

std::optional<DesktopApplication>
CallHandlersModel::applicationOf(const SchemeHandlerLookup &lookup, const QString &scheme)
{
    // Web links go to Ringloft's Chromium-family browser when the user
    // chose it and it is installed, as the launch does.
    const bool web = scheme == QLatin1String("https") || scheme == QLatin1String("http");
    if (web && StoredPreferences().useChromeAsDefaultBrowser()) {
        const QString browser = findChromiumExecutable(StoredPreferences().browserExecutable());
        if (!browser.isEmpty()) {
            const QString name = QFileInfo(browser).fileName();
            if (std::optional<DesktopApplication> entry
                = lookup.application(name + QStringLiteral(".desktop")))
                return entry;
            return DesktopApplication { name, name, name };
        }
    }
    return lookup.applicationFor(scheme);
}

QString CallHandlersModel::applicationName(const QString &scheme)
{
    const std::optional<DesktopApplication> application
        = applicationOf(SchemeHandlerLookup(), scheme);
    return application ? application->name : QString();
}

QList<CallHandlersModel::Row> CallHandlersModel::lookUp() const
{
    const SchemeHandlerLookup lookup(m_configDirectories, m_applicationDirectories);
    QList<Row> rows;
    for (const Kind &kind : kinds) {
        Row row { tr(kind.name), QString::fromLatin1(kind.scheme), {}, {} };
        if (const std::optional<DesktopApplication> application
            = applicationOf(lookup, row.scheme)) {
            row.application = application->name;
            row.icon = application->icon;
        }
        rows.append(row);
    }
    return rows;
}

void CallHandlersModel::refresh()
{
    const QList<Row> rows = lookUp();
    for (qsizetype i = 0; i < rows.size() && i < m_rows.size(); ++i) {
        if (rows.at(i) == m_rows.at(i))
            continue;
        m_rows[i] = rows.at(i);
        Q_EMIT dataChanged(index(int(i)), index(int(i)));
    }
}

int CallHandlersModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant CallHandlersModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case KindRole:
        return row.kind;
    case SchemeRole:
        return row.scheme;
    case AvailableRole:
        return !row.application.isEmpty();
    case ApplicationRole:
        return row.application.isEmpty() ? tr("none") : row.application;
    case IconRole:
        return row.icon;
    case InstallHintRole:
        return row.application.isEmpty() ? installHint(row.scheme) : QString();
    default:
        return {};
    }
}

QHash<int, QByteArray> CallHandlersModel::roleNames() const
{
    return { { KindRole, "kind" },           { SchemeRole, "scheme" },
             { AvailableRole, "available" }, { ApplicationRole, "application" },
             { IconRole, "icon" },           { InstallHintRole, "installHint" } };
}
