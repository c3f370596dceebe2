// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class DesktopSearch;
class HomeWindowViewModel;

// Ringloft's results in the desktop's search: a GNOME Shell search provider
// (org.gnome.Shell.SearchProvider2) and a KRunner runner (org.kde.krunner1),
// served on the session bus under Ringloft's own name. Both answer from the
// view model's contacts and favourites, through DesktopSearch.
//
// The objects are exported before the name is taken, so that a call that
// started Ringloft by D-Bus activation finds them; the view model comes
// later (attach()). Searches that arrive before the address book's first
// load are answered when it arrives, or after a short wait.
class SearchProviders : public QObject
{
    Q_OBJECT

public:
    static inline const QString gnomeShellPath
        = QStringLiteral("/app/ringloft/Ringloft/SearchProvider");
    static inline const QString krunnerPath = QStringLiteral("/app/ringloft/Ringloft/krunner");

    explicit SearchProviders(const QDBusConnection &bus = QDBusConnection::sessionBus(),
                             QObject *parent = nullptr);
    ~SearchProviders() override;

    // Exports both objects; false when the bus refuses them.
    bool exportObjects();
    // Starts answering from `vm`, which must outlive this object.
    void attach(HomeWindowViewModel &vm);

    // Implementation of the two interfaces, called by their adaptors. Each
    // answers `message` itself, now or once the contacts are in.
    void getInitialResultSet(const QStringList &terms, const QDBusMessage &message);
    void getSubsearchResultSet(const QStringList &previous, const QStringList &terms,
                               const QDBusMessage &message);
    void getResultMetas(const QStringList &ids, const QDBusMessage &message);
    void activateResult(const QString &id, const QDBusMessage &message);
    void launchSearch(const QStringList &terms);
    void krunnerMatch(const QString &query, const QDBusMessage &message);
    void krunnerRun(const QString &id, const QString &action);

Q_SIGNALS:
    // The user asked for the window, with `terms` typed in its contacts
    // search (GNOME Shell's "search in the application").
    void windowRequested(const QStringList &terms);

private:
    // Runs `answer` now if the contacts are in, otherwise once they are.
    void whenReady(const QDBusMessage &message, std::function<void()> answer);
    void becomeReady();

    QDBusConnection m_bus;
    HomeWindowViewModel *m_vm = nullptr;
    std::unique_ptr<DesktopSearch> m_search;
    bool m_ready = false;
    QList<std::function<void()>> m_waiting;
    QTimer m_readyDeadline;
    QList<QObject *> m_exported;
};
