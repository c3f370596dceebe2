// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/SchemeHandlerLookup.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Where each kind of call goes on this desktop: the application the desktop
// hands phone calls, text messages, e-mail and meetings to, found with the
// same look-up as the launch, or what to install when there is none.
class CallHandlersModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        KindRole = Qt::UserRole + 1, // "Phone calls", ...
        SchemeRole, // "tel", ...
        AvailableRole,
        ApplicationRole, // its name, or "none"
        IconRole, // a theme icon name or an absolute path; empty without one
        InstallHintRole, // empty when an application is there
    };
    Q_ENUM(Role)

    // The look-up's folders; by default those of the desktop.
    explicit CallHandlersModel(QObject *parent = nullptr);
    CallHandlersModel(QStringList configDirectories, QStringList applicationDirectories,
                      QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Looks again: the user may have installed or chosen an application
    // since. Rows whose answer changed announce it.
    Q_INVOKABLE void refresh();

    // What to install to open links of `scheme`, one sentence; empty for a
    // scheme Ringloft has no advice for.
    static QString installHint(const QString &scheme);
    // The name of the application that opens links of `scheme` on this
    // desktop, as the launch finds it; empty when there is none.
    static QString applicationName(const QString &scheme);

private:
    struct Row
    {
        QString kind;
        QString scheme;
        QString application;
        QString icon;
        bool operator==(const Row &) const = default;
    };
    QList<Row> lookUp() const;
    static std::optional<DesktopApplication> applicationOf(const SchemeHandlerLookup &lookup,
                                                           const QString &scheme);

    QStringList m_configDirectories;
    QStringList m_applicationDirectories;
    QList<Row> m_rows;
};
