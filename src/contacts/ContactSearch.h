// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Contact.h"

#include <QList>
#include <QString>
#include <QStringList>

// Searching and grouping the contacts list.
namespace ContactSearch {

// `text` with diacritics removed (é → e, Å → A), case kept.
QString foldDiacritics(const QString &text);
// `text` with diacritics removed and case folded, for comparisons that
// ignore both.
QString searchKey(const QString &text);

// A list of contacts with what searching and sectioning compare, folded
// once per contact so that a keystroke or a section only scans prepared
// keys.
class Index
{
public:
    Index() = default;
    explicit Index(const QList<Contact> &contacts);
    // The same, taking the keys of `previous` for the records it holds
    // (the same record, not only the same identifier): a reload that
    // changed a few cards folds only those.
    Index(const QList<Contact> &contacts, const Index &previous);
    // An index of thousands of contacts that goes, from the main thread,
    // is freed on a pool thread: freeing its keys takes milliseconds.
    Index(const Index &) = default;
    Index(Index &&) noexcept = default;
    Index &operator=(const Index &other);
    Index &operator=(Index &&other) noexcept;
    ~Index();

    const QList<Contact> &contacts() const { return m_contacts; }

    // The contacts, in order, whose full name contains `text` (or, failing
    // that, whose organization does), ignoring case and diacritics, and
    // which have a given, family or organization name. Empty for an empty
    // text.
    Index filter(const QString &text) const;

    // As initials() and contactsWithInitial() below, on prepared keys.
    QStringList initials() const { return m_initials; }
    QList<Contact> contactsWithInitial(const QString &initial) const;

    struct Section
    {
        QString initial;
        QList<Contact> contacts;
    };
    // contactsWithInitial() of each of `initials`, in that order, in one
    // pass over the list.
    QList<Section> sections(const QStringList &initials) const;

private:
    struct Keys
    {
        QString fullName;
        QString organization;
        QString initial;
        QString firstCharacter; // of the name text, folded and lower-case
        bool named = false;
    };
    static Keys keysOf(const Contact &contact);
    void collectInitials();

    QList<Contact> m_contacts;
    QList<Keys> m_keys;
    QStringList m_initials; // once each, ascending
};

// The section a contact is listed under: the first character of its
// family, else given, else organization name, without diacritics and in
// capitals; "#" for none or for a number.
QString initial(const Contact &contact);
// The sections of a list: its initials, once each, in ascending order.
QStringList initials(const QList<Contact> &contacts);
// The contacts of `contacts` listed in the section `initial`.
QList<Contact> contactsWithInitial(const QString &initial, const QList<Contact> &contacts);

} // namespace ContactSearch
