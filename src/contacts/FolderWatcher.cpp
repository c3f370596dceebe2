// SPDX-License-Identifier: GPL-3.0-or-later
#include "FolderWatcher.h"

#include "ContactsLog.h"

#include <QFile>
#include <QSet>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <sys/inotify.h>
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

void FolderWatcher::setFolders(const QStringList &folders)
{
    if (m_inotify < 0)
        return;
    const QSet<QString> wanted(folders.cbegin(), folders.cend());
    for (const QString &folder : m_watches.keys()) {
        if (!wanted.contains(folder))
            unwatch(folder);
    }
    for (const QString &folder : wanted) {
        if (m_watches.contains(folder))
            continue;
        const int watch
            = inotify_add_watch(m_inotify, QFile::encodeName(folder).constData(), watchMask);
        if (watch < 0) {
            qCWarning(lcContacts) << "cannot watch" << folder << std::strerror(errno);
            continue;
        }
        m_watches.insert(folder, watch);
    }
}

void FolderWatcher::unwatch(const QString &folder)
{
    const int watch = m_watches.take(folder);
    // Two names of one folder (a link) share the watch.
    if (std::find(m_watches.cbegin(), m_watches.cend(), watch) == m_watches.cend())
        inotify_rm_watch(m_inotify, watch);
}

void FolderWatcher::readEvents()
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
            if (event->mask & IN_IGNORED) {
                // The folder is gone (or we let it go): forget its watch so
                // that it is watched again when it comes back.
                m_watches.removeIf([&](const auto &entry) { return entry.value() == event->wd; });
                continue;
            }
            changes = true;
        }
    }
    if (changes)
        Q_EMIT changed();
}
