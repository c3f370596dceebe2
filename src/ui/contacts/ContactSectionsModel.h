// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "contacts/Contact.h"
#include "contacts/ContactSearch.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QThreadPool>
#include <QtQml/qqmlregistration.h>

#include <optional>

class HomeWindowViewModel;

// The contacts screen's list as one column of rows: each section's header
// followed by the section's contacts, so that the list view builds only
// the rows on screen. Sections follow the view model's contactsToShow; a
// section lists the contacts filed under its initial, from every contact
// while the search text is empty and from the search's result otherwise.
// A contact filed under several initials is listed in each.
//
// The rows are worked out on a thread of the model's own, once for each
// list the view model publishes, and reach views as the rows removed,
// inserted and replaced where they stand, never as a reset: a view keeps
// its place when one card changes.
class ContactSectionsModel : public QAbstractListModel
{
    Q_OBJECT

    Q_PROPERTY(HomeWindowViewModel *vm READ vm WRITE setVm NOTIFY vmChanged FINAL)
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

public:
    enum Role {
        IsHeaderRole = Qt::UserRole + 1,
        InitialRole,
        ContactRole,
        ContactIdRole,
    };
    Q_ENUM(Role)

    explicit ContactSectionsModel(QObject *parent = nullptr);
    ~ContactSectionsModel() override;

    struct Row
    {
        QString initial;
        std::optional<Contact> contact; // none for a header
    };
    // Rows removed from, or inserted into, the list; or, `replaced`, rows
    // that keep their places and take the new list's rows there (told as
    // changed data).
    struct Change
    {
        bool insert = false;
        qsizetype first = 0;
        qsizetype count = 0;
        bool replaced = false;
        bool operator==(const Change &) const = default;
    };
    // What turns `from` into `to`: runs of removed rows, last first, with
    // their rows in `from`, then runs of inserted rows, first first, with
    // their rows in `to`. A row stays when it is the same header, or the same
    // record under the same initial, and keeps its order among the rows
    // that stay; a contact read again with other details is removed and
    // inserted again (views keep a contact that compares equal). Past
    // `maxRuns` runs, the rows between the common beginning and end are
    // replaced as one block, which a view takes in one step: as many of
    // them as both lists have there are replaced in place, and the rest
    // removed or inserted after them. A view keeps the delegates of rows
    // replaced in place; given rows removed and others inserted, a list
    // view makes delegates for the rows that come before it takes back
    // those of the rows that went.
    static QList<Change> differences(const QList<Row> &from, const QList<Row> &to,
                                     qsizetype maxRuns = 256);
    // The list as views see it while the changes from `from` to `to` are
    // told one by one: pieces of the two lists, so that no row is copied on
    // the way. Removals, insertions and replacements are given as
    // differences() gives them.
    class Splice
    {
    public:
        Splice(const QList<Row> &from, const QList<Row> &to);
        void remove(qsizetype first, qsizetype count);
        void insert(qsizetype first, qsizetype count);
        void replace(qsizetype first, qsizetype count);
        qsizetype size() const { return m_size; }
        const Row &at(qsizetype row) const;

    private:
        struct Piece
        {
            bool fromNew = false;
            qsizetype first = 0; // in its list
            qsizetype count = 0;
        };
        const QList<Row> *m_from;
        const QList<Row> *m_to;
        QList<Piece> m_pieces;
        qsizetype m_size = 0;
    };
    // The rows of the contacts of `listed` in the sections `initials`.
    static QList<Row> rowsOf(const ContactSearch::Index &listed, const QStringList &initials);

    HomeWindowViewModel *vm() const { return m_vm; }
    void setVm(HomeWindowViewModel *vm);
    int count() const { return int(m_count); }

    // The row of the header of `initial`, -1 when there is none.
    Q_INVOKABLE int rowOfInitial(const QString &initial) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void vmChanged();
    void countChanged();

private:
    // Asks for the rows again, once for all the changes of one turn of
    // the event loop.
    void scheduleRebuild();
    void rebuild();
    void apply(quint64 generation, QList<Row> rows, const QList<Change> &changes);
    // Works out the rows of the search's result that waits for the end of
    // its pause, so that they are told as soon as the result is published.
    void prepare();
    // The row `row` as views see it now.
    const Row &rowAt(qsizetype row) const;
    // Drops `rows` on a pool thread: freeing a long list takes time.
    void releaseElsewhere(QList<Row> rows);

    QPointer<HomeWindowViewModel> m_vm;
    QList<Row> m_rows;
    QList<Row> m_next; // while changes are told
    std::optional<Splice> m_splice; // the same
    qsizetype m_count = 0;
    bool m_rebuildScheduled = false;
    quint64 m_generation = 0; // of the last rows asked for
    // What the last rows were asked for from (sharing its data, so that
    // the list it names is never another one at the same address).
    struct Asked
    {
        ContactSearch::Index listed;
        QStringList initials;

        // The very list (shared, not only equal) with these initials.
        bool isFor(const ContactSearch::Index &other, const QStringList &otherInitials) const
        {
            return listed.contacts().isSharedWith(other.contacts()) && initials == otherInitials;
        }
    };
    std::optional<Asked> m_asked;
    // The rows of the result waiting for the end of the search's pause, and
    // the changes to them from the rows they were worked out from.
    struct Prepared
    {
        Asked asked;
        QList<Row> from;
        QList<Row> rows;
        QList<Change> changes;
    };
    std::optional<Prepared> m_prepared;
    quint64 m_preparing = 0; // of the last result asked for
    // The search's result when the text last changed: until it is another,
    // the search for this text has not given its own.
    ContactSearch::Index m_filteredBeforeText;
    QThreadPool m_worker; // one thread: results come in the order asked
};

// The sections model for QML: a list view's model is any object, and QML
// tools need not know the item-model classes to read this one.
class ContactSections : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(HomeWindowViewModel *vm READ vm WRITE setVm NOTIFY vmChanged FINAL)
    Q_PROPERTY(QObject *model READ model CONSTANT FINAL)
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

public:
    explicit ContactSections(QObject *parent = nullptr);

    HomeWindowViewModel *vm() const { return m_model.vm(); }
    void setVm(HomeWindowViewModel *vm) { m_model.setVm(vm); }
    QObject *model() { return &m_model; }
    int count() const { return m_model.count(); }
    const ContactSectionsModel &sections() const { return m_model; }

    Q_INVOKABLE int rowOfInitial(const QString &initial) const
    {
        return m_model.rowOfInitial(initial);
    }

Q_SIGNALS:
    void vmChanged();
    void countChanged();

private:
    ContactSectionsModel m_model;
};
