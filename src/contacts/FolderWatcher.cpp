// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FolderWatcher.h"

#include "ContactsLog.h"

#include <QFile>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every change to the folder's entries and to the files in it; a file
// rewritten in place shows as IN_MODIFY and IN_CLOSE_WRITE.
constexpr uint32_t watchMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY
    | IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

} // namespace

FolderWatcher::FolderWatcher(QObject *parent)
    : QObject(parent)
    , m_inotify(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (m_inotify < 0) {
        qCWarning(lcContacts) << "cannot watch the contact folders:" << std::strerror(errno);
        return;
    }
    m_notifier = new QSocketNotifier(m_inotify, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &FolderWatcher::readEvents);
}

FolderWatcher::~FolderWatcher()
{
    if (m_inotify >= 0)
        close(m_inotify);
}

QStringList FolderWatcher::folders() const
{
    QMutexLocker lock(&m_mutex);
    return m_watches.keys();
}

void FolderWatcher::setFolders(const QStringList &folders)
{
    if (m_inotify < 0)
        return;
    QMutexLocker lock(&m_mutex);
    const QSet<QString> wanted(folders.cbegin(), folders.cend());
    for (const QString &folder : m_watches.keys()) {
        if (!wanted.contains(folder))
            unwatch(folder);
    }
    for (const QString &folder : wanted) {
        if (m_watches.contains(folder))
            continue;
        const QByteArray path = QFile::encodeName(folder);
        const int watch = inotify_add_watch(m_inotify, path.constData(), watchMask);
        if (watch < 0) {
            qCWarning(lcContacts) << "cannot watch" << folder << std::strerror(errno);
            continue;
        }
        Watch added;
        added.descriptor = watch;
        struct stat info;
        if (stat(path.constData(), &info) == 0) {
            added.device = quint64(info.st_dev);
            added.inode = quint64(info.st_ino);
        } else {
            added.unbroken = false;
        }
        m_watches.emplace(folder, std::move(added));
    }
}

void FolderWatcher::unwatch(const QString &folder)
{
    const int watch = m_watches.take(folder).descriptor;
    // Two names of one folder (a link) share the watch.
    const bool shared = std::any_of(m_watches.cbegin(), m_watches.cend(),
                                    [&](const Watch &other) { return other.descriptor == watch; });
    if (!shared)
        inotify_rm_watch(m_inotify, watch);
}

FolderWatcher::Journal FolderWatcher::takeJournal(const QString &folder, quint64 device,
                                                  quint64 inode)
{
    Journal journal;
    bool changes = false;
    {
        QMutexLocker lock(&m_mutex);
        journal.sequence = ++m_sequence;
        if (m_inotify >= 0)
            changes = drainEvents();
        const auto watch = m_watches.find(folder);
        if (watch != m_watches.end()) {
            const bool same = watch->device == device && watch->inode == inode;
            journal.complete = same && watch->lastTake != 0 && watch->unbroken;
            journal.previousSequence = watch->lastTake;
            journal.names = std::exchange(watch->names, {});
            // A watch on another folder than the one read tells nothing
            // about the next read either.
            watch->lastTake = same ? journal.sequence : 0;
            watch->unbroken = true;
        }
    }
    if (changes)
        Q_EMIT changed();
    return journal;
}

bool FolderWatcher::drainEvents()
{
    bool changes = false;
    alignas(inotify_event) char buffer[16 * 1024];
    for (;;) {
        const ssize_t length = read(m_inotify, buffer, sizeof buffer);
        if (length < 0 && errno == EINTR)
            continue;
        if (length <= 0)
            break;
        for (ssize_t offset = 0; offset < length;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + offset);
            offset += ssize_t(sizeof(inotify_event) + event->len);
            if (event->mask & IN_Q_OVERFLOW) {
                // Events were lost: no journal can be trusted.
                for (Watch &watch : m_watches)
                    watch.unbroken = false;
                changes = true;
                continue;
            }
            if (event->mask & IN_IGNORED) {
                // The folder is gone (or we let it go): forget its watch so
                // that it is watched again when it comes back.
                m_watches.removeIf(
                    [&](const auto &entry) { return entry.value().descriptor == event->wd; });
                continue;
            }
            changes = true;
            const QByteArray name = event->len ? QByteArray(event->name) : QByteArray();
            for (Watch &watch : m_watches) {
                if (watch.descriptor != event->wd)
                    continue;
                if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF))
                    watch.unbroken = false;
                else if (!name.isEmpty())
                    watch.names.insert(name);
            }
        }
    }
    return changes;
}

void FolderWatcher::readEvents()
{
    bool changes;
    {
        QMutexLocker lock(&m_mutex);
        changes = drainEvents();
    }
    if (changes)
        Q_EMIT changed();
}
