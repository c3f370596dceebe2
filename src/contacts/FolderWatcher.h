// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QStringList>

class QSocketNotifier;

// Tells when anything changes in a set of folders: entries created,
// removed, renamed, or files rewritten in place. One inotify watch per
// folder covers every file in it, so an address book of 50,000 cards costs
// one watch, not 50,000 (QFileSystemWatcher sees in-place rewrites only
// through a watch per file, and adding many of them is quadratic).
//
// It also keeps, per folder, a journal of the names that changed, so that
// a reader can look again at only those files instead of all of them.
// Lives on the thread that created it; setFolders, folders and takeJournal
// may be called from any.
class FolderWatcher final : public QObject
{
    Q_OBJECT

public:
    explicit FolderWatcher(QObject *parent = nullptr);
    ~FolderWatcher() override;

    // From now on watches exactly these folders. A folder that is removed
    // or renamed away stops being watched; naming it again watches it anew.
    void setFolders(const QStringList &folders);
    QStringList folders() const;

    // The entries of a folder that changed between two takes.
    struct Journal
    {
        // Whether `names` holds every entry changed since the take that
        // returned `previousSequence`: the folder was watched, without a
        // break or a lost event, all that time.
        bool complete = false;
        quint64 previousSequence = 0;
        quint64 sequence = 0; // of this take; unique within the watcher
        QSet<QByteArray> names;
    };
    // The journal of `folder` since its last take, started afresh. Reads
    // the events waiting in the kernel first, so every change completed
    // before the call is in it. `device` and `inode` identify the folder
    // the caller reads; a watch on another one (a link changed its target)
    // gives an incomplete journal.
    Journal takeJournal(const QString &folder, quint64 device, quint64 inode);

Q_SIGNALS:
    // At least one event arrived; once per batch read from the kernel. May
    // be emitted on the thread of takeJournal.
    void changed();

private:
    struct Watch
    {
        int descriptor = -1;
        quint64 device = 0;
        quint64 inode = 0;
        quint64 lastTake = 0; // sequence of the last take, 0 before the first
        bool unbroken = true; // no event lost since the last take
        QSet<QByteArray> names;
    };

    void readEvents();
    // Reads what the kernel has; whether any change came. Needs m_mutex.
    bool drainEvents();
    void unwatch(const QString &folder);

    int m_inotify = -1;
    QSocketNotifier *m_notifier = nullptr;
    mutable QMutex m_mutex; // guards what follows, and reads of m_inotify
    QHash<QString, Watch> m_watches; // by folder
    quint64 m_sequence = 0;
};
