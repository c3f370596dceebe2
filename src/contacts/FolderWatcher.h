// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>

class QSocketNotifier;

// Tells when anything changes in a set of folders: entries created,
// removed, renamed, or files rewritten in place. One inotify watch per
// folder covers every file in it, so an address book of 50,000 cards costs
// one watch, not 50,000 (QFileSystemWatcher sees in-place rewrites only
// through a watch per file, and adding many of them is quadratic).
// Lives on the thread that created it.
class FolderWatcher final : public QObject
{
    Q_OBJECT

public:
    explicit FolderWatcher(QObject *parent = nullptr);
    ~FolderWatcher() override;

    // From now on watches exactly these folders. A folder that is removed
    // or renamed away stops being watched; naming it again watches it anew.
    void setFolders(const QStringList &folders);
    QStringList folders() const { return m_watches.keys(); }

Q_SIGNALS:
    // At least one event arrived; once per batch read from the kernel.
    void changed();

private:
    void readEvents();
    void unwatch(const QString &folder);

    int m_inotify = -1;
    QSocketNotifier *m_notifier = nullptr;
    QHash<QString, int> m_watches; // folder -> watch descriptor
};
