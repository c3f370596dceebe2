// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "VCardContactStore.h"

#include "ContactsLog.h"
#include "FolderWatcher.h"
#include "VCardParser.h"
#include "platform/Diagnostics.h"
#include "platform/StoredPreferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

ContactStoreError folderError(const QString &path, int error)
{
    return { QStringLiteral("%1 cannot be read (%2)")
                 .arg(QDir::toNativeSeparators(path), errnoText(error)) };
}

bool hasVCardSuffix(const char *name, size_t length)
{
    return length > 4 && name[0] != '.' && strcasecmp(name + length - 4, ".vcf") == 0;
}

// Closes a directory stream on every path out.
struct Directory
{
    explicit Directory(const QString &path)
        : stream(opendir(QFile::encodeName(path).constData()))
        , error(stream ? 0 : errno)
    {
    }
    ~Directory()
    {
        if (stream)
            closedir(stream);
    }
    Directory(const Directory &) = delete;
    Directory &operator=(const Directory &) = delete;

    DIR *stream;
    int error;
};

struct FolderListing
{
    QList<QByteArray> vcardFiles;
    QList<QByteArray> folders;
};

// Told of an entry that is a symbolic link leading nowhere (its target is
// gone, or links loop): the entry's name and the error of following it.
using BrokenLinkReport = std::function<void(const QByteArray &name, int error)>;

// The entries of an open folder, each list sorted by name. Symbolic links
// count as what they lead to (collections are often linked in); one that
// leads nowhere is neither, and is told to `broken`.
FolderListing listFolder(Directory &directory, const BrokenLinkReport &broken = {})
{
    FolderListing listing;
    const int descriptor = dirfd(directory.stream);
    while (const dirent *entry = readdir(directory.stream)) {
        const size_t length = std::strlen(entry->d_name);
        if (entry->d_name[0] == '.')
            continue;
        unsigned char type = entry->d_type;
        if (type == DT_UNKNOWN) {
            struct stat info;
            if (fstatat(descriptor, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            type = S_ISDIR(info.st_mode) ? DT_DIR : S_ISLNK(info.st_mode) ? DT_LNK : DT_REG;
        }
        if (type == DT_LNK) {
            struct stat info;
            if (fstatat(descriptor, entry->d_name, &info, 0) != 0) {
                if (broken)
                    broken(QByteArray(entry->d_name, qsizetype(length)), errno);
                continue;
            }
            type = S_ISDIR(info.st_mode) ? DT_DIR : S_ISREG(info.st_mode) ? DT_REG : DT_UNKNOWN;
        }
        if (type == DT_DIR)
            listing.folders.append(QByteArray(entry->d_name, qsizetype(length)));
        else if (type == DT_REG && hasVCardSuffix(entry->d_name, length))
            listing.vcardFiles.append(QByteArray(entry->d_name, qsizetype(length)));
    }
    std::sort(listing.vcardFiles.begin(), listing.vcardFiles.end());
    std::sort(listing.folders.begin(), listing.folders.end());
    return listing;
}

// The identity and change time of an open folder. Its change time moves
// whenever an entry is created, removed or renamed, so while the stamp
// stays the same so do the folder's names, and the next read may skip
// listing it (in a large book, listing the names is the dearest part of a
// reload).
std::optional<VCardContactStore::FolderStamp> folderStamp(int folder)
{
    struct stat info;
    if (fstat(folder, &info) != 0)
        return std::nullopt;
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return VCardContactStore::FolderStamp {
        quint64(info.st_dev),
        quint64(info.st_ino),
        qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec,
        qint64(now.tv_sec) * 1000000000 + now.tv_nsec,
    };
}

// One file of a container at this read: its state on disk, and its records,
// parsed again only when its size or modification time changed since
// `previous`.
struct FileRead
{
    int folder; // descriptor of the open container
    const QString *container;
    QByteArray name;
    const VCardContactStore::CachedFile *previous; // null when the file is new
    qsizetype previousStart; // where the previous read's records of the file begin
    VCardContactStore::CachedFile file;
    QList<ContactRecord> parsed; // when it was parsed again
    bool present = false; // still a regular file
    bool unchanged = false; // the previous read's records stand
};

qint64 modifiedNs(const struct stat &info)
{
    return qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

// The photos of one file, read back from it when they are shown: the
// records keep only where each PHOTO property lies. A file that changed
// since it was read gives no photo rather than someone else's bytes; the
// folder watcher has a reload coming for it then.
class FilePhotoSource final : public PhotoSource
{
public:
    FilePhotoSource(const QString &path, const struct stat &info)
        : m_path(QFile::encodeName(path))
        , m_size(qint64(info.st_size))
        , m_modifiedNs(modifiedNs(info))
    {
    }

    QByteArray encodedPhoto(qint64 offset, qint64 length, bool version21) const override
    {
        const int descriptor = open(m_path.constData(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0)
            return {};
        QByteArray bytes;
        struct stat info;
        if (fstat(descriptor, &info) == 0 && qint64(info.st_size) == m_size
            && modifiedNs(info) == m_modifiedNs && offset >= 0 && length >= 0
            && offset + length <= m_size) {
            bytes.resize(qsizetype(length));
            qsizetype filled = 0;
            while (filled < bytes.size()) {
                const ssize_t count = pread(descriptor, bytes.data() + filled,
                                            size_t(bytes.size() - filled), offset + filled);
                if (count < 0 && errno == EINTR)
                    continue;
                if (count <= 0)
                    break;
                filled += count;
            }
            if (filled != bytes.size())
                bytes.clear();
        }
        close(descriptor);
        return bytes.isEmpty() ? QByteArray() : VCardParser::encodedPhoto(bytes, version21);
    }

private:
    QByteArray m_path;
    qint64 m_size;
    qint64 m_modifiedNs;
};

QList<ContactRecord> readAndParse(int folder, const QString &path, const QByteArray &name,
                                  qint64 size)
{
    if (size > VCardContactStore::maxFileBytes) {
        qCWarning(lcContacts) << "skipping" << path << "larger than"
                              << VCardContactStore::maxFileBytes << "bytes";
        return {};
    }
    const int descriptor = openat(folder, name.constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        qCWarning(lcContacts) << "cannot read" << path << errnoText(errno);
        return {};
    }
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        const ssize_t count
            = read(descriptor, bytes.data() + filled, size_t(bytes.size() - filled));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        filled += count;
    }
    // The photos are located by the state of the file as it was read.
    struct stat info;
    const bool stamped = fstat(descriptor, &info) == 0;
    close(descriptor);
    bytes.truncate(filled);
    std::shared_ptr<const PhotoSource> photos;
    if (stamped && qint64(info.st_size) == filled)
        photos = std::make_shared<const FilePhotoSource>(path, info);
    VCardParser::Result parsed = VCardParser::parse(bytes, path, photos);
    for (const VCardParser::Issue &issue : std::as_const(parsed.issues)) {
        if (issue.cardKept)
            qCWarning(lcContacts).noquote()
                << "skipped a line of card" << issue.cardIndex << "at line" << issue.line << "of"
                << path << "-" << issue.reason;
        else
            qCWarning(lcContacts).noquote() << "skipped card" << issue.cardIndex << "at line"
                                            << issue.line << "of" << path << "-" << issue.reason;
    }
    return std::move(parsed.records);
}

void refresh(FileRead &job)
{
    struct stat info;
    if (fstatat(job.folder, job.name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return;
    if (S_ISLNK(info.st_mode)) {
        job.file.viaLink = true;
        if (fstatat(job.folder, job.name.constData(), &info, 0) != 0)
            return;
    }
    if (!S_ISREG(info.st_mode))
        return;
    job.present = true;
    job.file.name = job.name;
    job.file.size = qint64(info.st_size);
    job.file.modifiedNs = modifiedNs(info);
    if (job.previous && job.previous->size == job.file.size
        && job.previous->modifiedNs == job.file.modifiedNs) {
        job.unchanged = true;
        job.file.recordCount = job.previous->recordCount;
        return;
    }
    const QString path = *job.container + QLatin1Char('/') + QFile::decodeName(job.name);
    job.parsed = readAndParse(job.folder, path, job.name, job.file.size);
    job.file.recordCount = qint32(job.parsed.size());
}

// Whether inotify sees every change of the files in a folder: not on
// network and FUSE file systems, where another machine or the daemon
// behind them changes files without an event here.
bool eventsSeeEveryChange(int folder)
{
    struct statfs info;
    if (fstatfs(folder, &info) != 0)
        return false;
    switch (static_cast<unsigned long>(info.f_type)) {
    case 0x6969: // NFS
    case 0x517B: // SMB
    case 0xFF534D42: // CIFS
    case 0xFE534D42: // SMB2
    case 0x65735546: // FUSE (sshfs, rclone, gvfs, ...)
    case 0x01021997: // 9P
    case 0x00C36400: // Ceph
    case 0x73757245: // Coda
    case 0x564C: // NCP
        return false;
    default:
        return true;
    }
}

// The watcher's journal of a folder since the last read; an incomplete one
// when the folder could not be stamped.
FolderWatcher::Journal takeJournal(FolderWatcher &watcher, const QString &folder,
                                   const std::optional<VCardContactStore::FolderStamp> &stamp)
{
    if (!stamp)
        return {};
    return watcher.takeJournal(folder, stamp->device, stamp->inode);
}

} // namespace

// One read of a container's files into `current`, beside the previous
// read's. The names to look at come sorted, like the previous read's files:
// those are walked beside them, keeping count of where each one's records
// begin.
class VCardContactStore::FolderRead
{
public:
    FolderRead(const QString &container, int folder, const CachedFolder &previous,
               CachedFolder &current)
        : m_container(container)
        , m_folder(folder)
        , m_previous(previous)
        , m_current(current)
        , m_previousFile(previous.files.cbegin())
    {
    }

    // When the journal goes on from the previous read's, it names every
    // file created, removed, renamed or written since: only those are
    // looked at. Stat-ing every unchanged file of a large book is a good
    // part of a reload (and far more on a busy machine); the folder's change
    // time could not spare it, since in-place rewrites leave it alone.
    bool journalCovers(const FolderWatcher::Journal &journal) const
    {
        return journal.complete && m_previous.journalSequence != 0
            && m_previous.journalSequence == journal.previousSequence
            && eventsSeeEveryChange(m_folder);
    }

    // Looks at the files the journal names, and at those reached through
    // links; they replace or join the previous read's files, which keep
    // their records.
    void readJournaled(const FolderWatcher::Journal &journal)
    {
        const QList<QByteArray> names = journaledNames(journal);
        for (const QByteArray &name : names)
            lookAt(name);
        std::for_each(m_jobs.begin(), m_jobs.end(), refresh);
        mergeWithPrevious();
    }

    // Looks at every file of the folder; links leading nowhere are told
    // to `broken`.
    void readListed(Directory &directory, QThreadPool &pool, BrokenLinkReport broken)
    {
        m_brokenLink = std::move(broken);
        const QList<QByteArray> &names = listing(directory);
        m_jobs.reserve(names.size());
        for (const QByteArray &name : names)
            lookAt(name);
        // Every file is looked at again (a stat each), and in a large book
        // that is most of the time of such a reload: spread it, with the
        // reading and parsing, over the pool.
        if (m_jobs.size() > 16)
            QtConcurrent::blockingMap(&pool, m_jobs, refresh);
        else
            std::for_each(m_jobs.begin(), m_jobs.end(), refresh);
        reserve(m_jobs.size(), false);
        for (FileRead &job : m_jobs)
            take(job);
    }

private:
    // The vCard files the journal names, and those reached through links
    // (their changes are not in it), sorted, once each.
    QList<QByteArray> journaledNames(const FolderWatcher::Journal &journal) const
    {
        QList<QByteArray> names;
        for (const QByteArray &name : std::as_const(journal.names)) {
            if (hasVCardSuffix(name.constData(), size_t(name.size())))
                names.append(name);
        }
        for (const CachedFile &file : std::as_const(m_previous.files)) {
            if (file.viaLink)
                names.append(file.name);
        }
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
        return names;
    }

    // The names of the folder's vCard files: the previous read's while the
    // folder's stamp says they stayed the same, otherwise listed again.
    const QList<QByteArray> &listing(Directory &directory)
    {
        if (m_previous.listingReusable && m_current.stamp && m_current.stamp == m_previous.stamp) {
            m_current.vcardFiles = m_previous.vcardFiles;
            m_current.listingReusable = true;
        } else {
            m_current.listingReusable = m_current.stamp && m_current.stamp->isSettled();
            m_current.vcardFiles = listFolder(directory, m_brokenLink).vcardFiles;
        }
        return m_current.vcardFiles;
    }

    void lookAt(const QByteArray &name)
    {
        while (m_previousFile != m_previous.files.cend() && m_previousFile->name < name) {
            m_previousStart += m_previousFile->recordCount;
            ++m_previousFile;
        }
        const bool known
            = m_previousFile != m_previous.files.cend() && m_previousFile->name == name;
        m_jobs.append({ m_folder,
                        &m_container,
                        name,
                        known ? &*m_previousFile : nullptr,
                        m_previousStart,
                        {},
                        {},
                        false,
                        false });
    }

    // The files looked at again replace or join those that were not.
    void mergeWithPrevious()
    {
        reserve(m_previous.files.size() + m_jobs.size(), true);
        auto job = m_jobs.begin();
        qsizetype start = 0;
        for (const CachedFile &file : std::as_const(m_previous.files)) {
            for (; job != m_jobs.end() && job->name < file.name; ++job)
                take(*job);
            if (job != m_jobs.end() && job->name == file.name) {
                take(*job);
                ++job;
            } else {
                m_current.files.append(file);
                takePrevious(start, file.recordCount);
            }
            start += file.recordCount;
        }
        for (; job != m_jobs.end(); ++job)
            take(*job);
    }

    // A file looked at joins the new read with what was found in it.
    void take(FileRead &job)
    {
        if (!job.present)
            return;
        if (job.unchanged)
            takePrevious(job.previousStart, job.file.recordCount);
        else
            m_current.records.append(std::move(job.parsed));
        m_current.files.append(std::move(job.file));
    }

    void takePrevious(qsizetype start, qsizetype count)
    {
        const auto first = m_previous.records.cbegin() + start;
        m_current.records.append(first, first + count);
    }

    // Room for what the read will hold: the previous read's records, when
    // the files not looked at keep theirs, less those of the files looked
    // at, plus what was found in them.
    void reserve(qsizetype files, bool keepOthers)
    {
        qsizetype count = keepOthers ? m_previous.records.size() : 0;
        for (const FileRead &job : std::as_const(m_jobs)) {
            if (job.present)
                count += job.file.recordCount;
            if (keepOthers && job.previous)
                count -= job.previous->recordCount;
        }
        m_current.files.reserve(files);
        m_current.records.reserve(count);
    }

    const QString &m_container;
    const int m_folder;
    const CachedFolder &m_previous;
    CachedFolder &m_current;
    QList<FileRead> m_jobs;
    QList<CachedFile>::const_iterator m_previousFile;
    qsizetype m_previousStart = 0; // where the records of m_previousFile begin
    BrokenLinkReport m_brokenLink;
};

VCardContactStore::VCardContactStore(RootsProvider roots, QObject *parent)
    : ContactStore(parent)
    , m_roots(roots ? std::move(roots) : RootsProvider(&VCardContactStore::defaultRoots))
    , m_watcher(new FolderWatcher(this))
    , m_quietTimer(new QTimer(this))
{
    m_parsers.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
    m_quietTimer->setSingleShot(true);
    m_quietTimer->setInterval(quietPeriodMs);
    connect(m_quietTimer, &QTimer::timeout, this, &ContactStore::storeDidChange);
    connect(m_watcher, &FolderWatcher::changed, this, &VCardContactStore::noteFileEvent);
}

VCardContactStore::~VCardContactStore()
{
    m_parsers.waitForDone();
}

QStringList VCardContactStore::defaultRoots()
{
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QStringList roots { dataHome + QStringLiteral("/contacts") };
    const QString kpeople = dataHome + QStringLiteral("/kpeoplevcard");
    QStringList devices
        = QDir(kpeople).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    std::sort(devices.begin(), devices.end());
    for (const QString &device : std::as_const(devices))
        roots.append(kpeople + QLatin1Char('/') + device);
    for (QString folder : StoredPreferences().contactFolders()) {
        if (folder == QLatin1String("~") || folder.startsWith(QLatin1String("~/")))
            folder = QDir::homePath() + folder.mid(1);
        if (!folder.isEmpty())
            roots.append(folder);
    }
    return roots;
}

QStringList VCardContactStore::roots() const
{
    QStringList unique;
    QSet<QString> seen;
    for (const QString &root : m_roots()) {
        const QString clean = QDir::cleanPath(QDir(root).absolutePath());
        if (!seen.contains(clean)) {
            seen.insert(clean);
            unique.append(clean);
        }
    }
    return unique;
}

ContactStore::AuthorizationStatus VCardContactStore::authorizationStatus() const
{
    for (const QString &root : roots()) {
        struct stat info;
        if (stat(QFile::encodeName(root).constData(), &info) != 0)
            continue; // a folder that does not exist denies nothing
        if (Directory(root).stream == nullptr)
            return AuthorizationStatus::denied;
    }
    return AuthorizationStatus::authorized;
}

void VCardContactStore::requestAccess(AccessHandler handler)
{
    // There is nobody to ask on Linux: the answer is what the folders allow,
    // given on a thread of our own like any store's.
    const bool granted = authorizationStatus() == AuthorizationStatus::authorized;
    QThreadPool::globalInstance()->start(
        [handler = std::move(handler), granted] { handler(granted, std::nullopt); });
}

// Every root that exists gives its books, so the listing itself never fails.
bool VCardContactStore::containers(QList<ContactContainer> &containers, ContactStoreError &)
{
    containers.clear();
    QStringList watched;
    // A folder is one container however it is reached: a settings entry
    // naming a book inside a root, or a link to it, reads it once.
    QSet<QString> seen;
    const auto add = [&](const QString &path, const QString &name) {
        const QString canonical = QFileInfo(path).canonicalFilePath();
        if (seen.contains(canonical.isEmpty() ? path : canonical))
            return;
        seen.insert(canonical.isEmpty() ? path : canonical);
        containers.append({ path, name });
    };
    for (const QString &root : roots()) {
        Directory directory(root);
        if (!directory.stream) {
            if (directory.error == ENOENT) {
                // Noticed when it appears.
                const QString parent = QFileInfo(root).absolutePath();
                if (QFileInfo(parent).isDir())
                    watched.append(parent);
                continue;
            }
            // A book of its own, whose read fails and names it: the other
            // roots' books are read all the same.
            add(root, QFileInfo(root).fileName());
            continue;
        }
        watched.append(root);
        const FolderListing listing = listFolder(directory, brokenLinkReport(root));
        if (!listing.vcardFiles.isEmpty())
            add(root, QFileInfo(root).fileName());
        for (const QByteArray &folder : listing.folders) {
            const QString name = QFile::decodeName(folder);
            const QString path = root + QLatin1Char('/') + name;
            add(path, name);
            watched.append(path);
        }
    }
    {
        QMutexLocker lock(&m_mutex);
        QSet<QString> listed;
        for (const ContactContainer &container : std::as_const(containers))
            listed.insert(container.identifier);
        m_folders.removeIf([&](const auto &entry) { return !listed.contains(entry.key()); });
    }
    // Watched before the containers are read, on this thread: a change
    // made between the read and a watch set later would go unnoticed.
    m_watcher->setFolders(watched);
    return true;
}

std::function<void(const QByteArray &, int)>
VCardContactStore::brokenLinkReport(const QString &folder)
{
    return [this, folder](const QByteArray &name, int error) {
        const QString path = folder + QLatin1Char('/') + QFile::decodeName(name);
        {
            QMutexLocker lock(&m_mutex);
            if (m_reportedLinks.contains(path))
                return;
            m_reportedLinks.insert(path);
        }
        Diagnostics::print(QStringLiteral("- Skipping %1: %2")
                               .arg(QDir::toNativeSeparators(path), errnoText(error)));
    };
}

bool VCardContactStore::unifiedContacts(const QString &containerIdentifier, const QStringList &,
                                        QList<ContactRecord> &records, ContactStoreError &error)
{
    records.clear();
    Directory directory(containerIdentifier);
    if (!directory.stream) {
        error = folderError(containerIdentifier, directory.error);
        return false;
    }
    const int folder = dirfd(directory.stream);
    CachedFolder current;
    current.stamp = folderStamp(folder);
    // Taken before any file is looked at, so that whatever changes from
    // here on is in the next journal.
    const FolderWatcher::Journal journal
        = takeJournal(*m_watcher, containerIdentifier, current.stamp);
    current.journalSequence = journal.sequence;
    CachedFolder previous;
    {
        QMutexLocker lock(&m_mutex);
        previous = m_folders.value(containerIdentifier);
    }
    {
        // Its jobs go at the end of the block, before the records are kept.
        FolderRead read(containerIdentifier, folder, previous, current);
        if (read.journalCovers(journal))
            read.readJournaled(journal);
        else
            read.readListed(directory, m_parsers, brokenLinkReport(containerIdentifier));
    }
    // Shared with the cache, not copied.
    records = current.records;
    QMutexLocker lock(&m_mutex);
    m_folders.emplace(containerIdentifier, std::move(current));
    return true;
}

bool VCardContactStore::unifiedContact(const QString &identifier, const QStringList &keys,
                                       ContactRecord &record, ContactStoreError &error)
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_indexCurrent)
            return lookUp(identifier, record, error);
        // Later file events make the index stale again.
        m_indexCurrent = true;
    }
    QList<ContactContainer> all;
    if (!containers(all, error)) {
        QMutexLocker lock(&m_mutex);
        m_indexCurrent = false;
        return false;
    }
    QHash<QString, ContactRecord> index;
    for (const ContactContainer &container : std::as_const(all)) {
        QList<ContactRecord> records;
        ContactStoreError ignored;
        if (!unifiedContacts(container.identifier, keys, records, ignored))
            continue;
        // The first record with an identifier wins, in store order.
        for (const ContactRecord &one : std::as_const(records)) {
            QString id = one.identifier();
            if (!index.contains(id))
                index.emplace(std::move(id), one);
        }
    }
    QMutexLocker lock(&m_mutex);
    m_index = std::move(index);
    return lookUp(identifier, record, error);
}

bool VCardContactStore::lookUp(const QString &identifier, ContactRecord &record,
                               ContactStoreError &error) const
{
    const auto found = m_index.constFind(identifier);
    if (found == m_index.cend()) {
        error = { QStringLiteral("No contact has the identifier %1").arg(identifier) };
        return false;
    }
    record = *found;
    return true;
}

void VCardContactStore::noteFileEvent()
{
    {
        QMutexLocker lock(&m_mutex);
        m_indexCurrent = false;
    }
    m_quietTimer->start();
}
