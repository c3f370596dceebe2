// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ContactStore.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QThreadPool>
#include <QTimer>

#include <functional>
#include <optional>

class FolderWatcher;

// The contact store of the Linux desktop: vCard address books in the vdir
// layout. Each root folder holds address books ("containers"): its
// sub-folders, and the root itself when .vcf files lie directly in it. The
// roots are $XDG_DATA_HOME/contacts, each folder of
// $XDG_DATA_HOME/kpeoplevcard (what KDE Connect syncs from the phone) and
// the folders named in the preferences.
//
// Records come in a stable order: containers by root, then folder name;
// records by file name, then position in the file. Reads are incremental:
// only files whose size or modification time changed are parsed again, and
// when the folder watcher saw every change since the last read, only the
// files it named are looked at. Changes in the folders are announced once
// per burst of file events.
//
// A root that exists but cannot be read is a container whose read fails,
// naming it; the other books are read as usual. A symbolic link that leads
// nowhere (its target gone, or links in a loop) is neither a book nor a
// card: it is skipped, told once on standard output ("- Skipping <path>:
// <reason>").
class VCardContactStore final : public ContactStore
{
    Q_OBJECT

public:
    using RootsProvider = std::function<QStringList()>;

    // How long the folders must stay quiet before a change is announced.
    static constexpr int quietPeriodMs = 250;
    // Larger files are not read at all.
    static constexpr qint64 maxFileBytes = 64 * 1024 * 1024;

    // `roots` is asked for the root folders at each read; by default the
    // folders above.
    explicit VCardContactStore(RootsProvider roots = {}, QObject *parent = nullptr);
    ~VCardContactStore() override;

    static QStringList defaultRoots();

    // A root that exists but cannot be read as a folder denies access (the
    // readable ones are read all the same).
    AuthorizationStatus authorizationStatus() const override;
    void requestAccess(AccessHandler handler) override;
    bool containers(QList<ContactContainer> &containers, ContactStoreError &error) override;
    bool unifiedContacts(const QString &containerIdentifier, const QStringList &keys,
                         QList<ContactRecord> &records, ContactStoreError &error) override;
    // Answered from an index of the last read; the folders are read again
    // only when they changed since.
    bool unifiedContact(const QString &identifier, const QStringList &keys, ContactRecord &record,
                        ContactStoreError &error) override;

    // What the last read found in one file. Its records are those of its
    // folder's list that follow the earlier files': one list a folder, not
    // one a file, since most files hold a single card and a list of its own
    // for each would cost a list header and a heap block a card.
    struct CachedFile
    {
        QByteArray name;
        qint64 size = -1;
        qint64 modifiedNs = -1;
        qint32 recordCount = 0;
        // Reached through a symbolic link: the folder's events do not tell
        // when the file it points to changes.
        bool viaLink = false;
    };

    // A folder as it was when it was read.
    struct FolderStamp
    {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 changedNs = 0; // status change time
        qint64 readNs = 0; // when it was looked at, wall clock

        // A change within the same tick of the file-system clock as the
        // listing may leave the change time as it was; a listing is trusted
        // again only when the folder had been quiet for longer than the
        // coarsest clock (FAT's two seconds) before it.
        bool isSettled() const { return readNs - changedNs > 2000000000; }
        bool operator==(const FolderStamp &other) const
        {
            return device == other.device && inode == other.inode && changedNs == other.changedNs;
        }
    };

private:
    struct CachedFolder
    {
        std::optional<FolderStamp> stamp;
        bool listingReusable = false;
        // The watcher's journal taken at this read: the next read may look
        // at only the files of the next journal when it continues this one.
        quint64 journalSequence = 0;
        QList<QByteArray> vcardFiles; // the listing, sorted
        QList<CachedFile> files; // sorted by name
        QList<ContactRecord> records; // those of `files`, in their order
    };

    class FolderRead; // the steps of unifiedContacts

    QStringList roots() const;
    void noteFileEvent();
    // Tells, once per path, of a broken link found in `folder`.
    std::function<void(const QByteArray &, int)> brokenLinkReport(const QString &folder);
    // Answers from m_index; the caller holds m_mutex.
    bool lookUp(const QString &identifier, ContactRecord &record, ContactStoreError &error) const;

    RootsProvider m_roots;
    QThreadPool m_parsers;
    FolderWatcher *m_watcher;
    QTimer *m_quietTimer;

    QMutex m_mutex; // guards what follows
    QHash<QString, CachedFolder> m_folders;
    QHash<QString, ContactRecord> m_index;
    bool m_indexCurrent = false;
    QSet<QString> m_reportedLinks;
};
