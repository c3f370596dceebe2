// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ContactSearch.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QThread>
#include <QThreadPool>

#include <algorithm>

namespace ContactSearch {

namespace {

// The text a contact is filed by: family name, else given, else company.
QString nameText(const Contact &contact)
{
    const ContactRecord &record = contact.contact();
    if (!record.familyName().isEmpty())
        return record.familyName();
    if (!record.givenName().isEmpty())
        return record.givenName();
    return record.organizationName();
}

// The first character of `text`, a surrogate pair kept whole.
QString firstCharacter(const QString &text)
{
    if (text.isEmpty())
        return {};
    return text.left(text.front().isHighSurrogate() && text.size() > 1 ? 2 : 1);
}

} // namespace

QString foldDiacritics(const QString &text)
{
    // Plain ASCII has nothing to fold: the common case stays cheap.
    bool ascii = true;
    for (QChar c : text) {
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii)
        return text;

    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            folded.append(c);
    }
    return folded.normalized(QString::NormalizationForm_C);
}

QString searchKey(const QString &text)
{
    return foldDiacritics(text).toCaseFolded();
}

namespace {

// The folded, lower-case first character a section compares.
QString sectionCharacter(const Contact &contact)
{
    return firstCharacter(foldDiacritics(nameText(contact))).toLower();
}

// The first characters, besides none, listed under "#".
const QSet<QString> &numberSection()
{
    static const QSet<QString> characters {
        QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
        QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
        QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("-"), QStringLiteral("_"),
        QStringLiteral("."), QStringLiteral("ç")
    };
    return characters;
}

bool isListedUnder(const QString &initial, const QString &firstCharacter)
{
    // A contact with no name and no organization is filed under "#" (its
    // number or address stands for its name).
    if (firstCharacter.isEmpty())
        return initial == QLatin1String("#");
    if (initial == QLatin1String("#"))
        return numberSection().contains(firstCharacter);
    return firstCharacter == initial.toLower();
}

} // namespace

Index::Keys Index::keysOf(const Contact &contact)
{
    const ContactRecord &record = contact.contact();
    return { searchKey(contact.fullName()), searchKey(record.organizationName()), initial(contact),
             sectionCharacter(contact),
             !record.givenName().isEmpty() || !record.familyName().isEmpty()
                 || !record.organizationName().isEmpty() };
}

Index::Index(const QList<Contact> &contacts)
    : m_contacts(contacts)
{
    m_keys.reserve(contacts.size());
    for (const Contact &contact : contacts)
        m_keys.append(keysOf(contact));
    collectInitials();
}

Index::Index(const QList<Contact> &contacts, const Index &previous)
    : m_contacts(contacts)
{
    // A reload keeps the order of the records it did not touch: walking
    // both lists side by side finds nearly all of them without a look-up.
    QHash<const void *, qsizetype> before;
    const auto keyOf = [](const Contact &contact) { return contact.contact().sharedDataKey(); };
    m_keys.reserve(contacts.size());
    qsizetype next = 0;
    // Records in a row not found by the walk: a card read again, added or
    // removed is a step aside of it; only a list in another order makes it
    // look records up.
    qsizetype misses = 0;
    for (const Contact &contact : contacts) {
        if (next < previous.m_contacts.size()
            && previous.m_contacts.at(next).contact().isSharedWith(contact.contact())) {
            m_keys.append(previous.m_keys.at(next++));
            misses = 0;
            continue;
        }
        if (next + 1 < previous.m_contacts.size()
            && previous.m_contacts.at(next + 1).contact().isSharedWith(contact.contact())) {
            m_keys.append(previous.m_keys.at(next + 1));
            next += 2;
            misses = 0;
            continue;
        }
        if (before.isEmpty() && ++misses <= 4) {
            m_keys.append(keysOf(contact));
            continue;
        }
        if (before.isEmpty()) {
            before.reserve(previous.m_contacts.size());
            for (qsizetype i = 0; i < previous.m_contacts.size(); ++i)
                before.insert(keyOf(previous.m_contacts.at(i)), i);
        }
        const auto found = before.constFind(keyOf(contact));
        if (found != before.cend()) {
            m_keys.append(previous.m_keys.at(*found));
            next = *found + 1;
        } else {
            m_keys.append(keysOf(contact));
        }
    }
    collectInitials();
}

Index &Index::operator=(const Index &other)
{
    if (this != &other)
        *this = Index(other);
    return *this;
}

Index &Index::operator=(Index &&other) noexcept
{
    if (this != &other) {
        // What this index held goes with `replaced`, freed as ~Index() frees it.
        Index replaced(std::move(*this));
        m_contacts = std::move(other.m_contacts);
        m_keys = std::move(other.m_keys);
        m_initials = std::move(other.m_initials);
    }
    return *this;
}

Index::~Index()
{
    if (m_contacts.size() < 512 || (!m_contacts.isDetached() && !m_keys.isDetached()))
        return;
    const QCoreApplication *application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread())
        return;
    QThreadPool::globalInstance()->start(
        [contacts = std::move(m_contacts), keys = std::move(m_keys)]() mutable {
            contacts = {};
            keys = {};
        });
}

void Index::collectInitials()
{
    // Contacts in order of their names come in runs of one initial: only
    // the first of a run is looked up.
    QSet<QString> seen;
    const QString *last = nullptr;
    for (const Keys &keys : std::as_const(m_keys)) {
        if (last && *last == keys.initial)
            continue;
        seen.insert(keys.initial);
        last = &keys.initial;
    }
    m_initials = QStringList(seen.cbegin(), seen.cend());
    std::sort(m_initials.begin(), m_initials.end());
}

Index Index::filter(const QString &text) const
{
    Index found;
    if (text.isEmpty())
        return found;
    const QString needle = searchKey(text);
    for (qsizetype i = 0; i < m_contacts.size(); ++i) {
        const Keys &keys = m_keys.at(i);
        if (keys.named && (keys.fullName.contains(needle) || keys.organization.contains(needle))) {
            found.m_contacts.append(m_contacts.at(i));
            found.m_keys.append(keys);
        }
    }
    found.collectInitials();
    return found;
}

QList<Contact> Index::contactsWithInitial(const QString &initial) const
{
    QList<Contact> listed;
    for (qsizetype i = 0; i < m_contacts.size(); ++i) {
        if (isListedUnder(initial, m_keys.at(i).firstCharacter))
            listed.append(m_contacts.at(i));
    }
    return listed;
}

QList<Index::Section> Index::sections(const QStringList &initials) const
{
    QList<Section> sections;
    sections.reserve(initials.size());
    // Where each first character is listed: the section of its own letter
    // and, for none or a number sign, "#".
    QHash<QString, qsizetype> byCharacter;
    qsizetype numberSign = -1;
    for (const QString &initial : initials) {
        if (initial == QLatin1String("#"))
            numberSign = sections.size();
        else
            byCharacter.insert(initial.toLower(), sections.size());
        sections.append({ initial, {} });
    }
    for (qsizetype i = 0; i < m_contacts.size(); ++i) {
        const QString &first = m_keys.at(i).firstCharacter;
        if (numberSign >= 0 && (first.isEmpty() || numberSection().contains(first)))
            sections[numberSign].contacts.append(m_contacts.at(i));
        if (first.isEmpty())
            continue;
        const auto section = byCharacter.constFind(first);
        if (section != byCharacter.cend())
            sections[*section].contacts.append(m_contacts.at(i));
    }
    return sections;
}

QString initial(const Contact &contact)
{
    const QString first = firstCharacter(nameText(contact));
    if (first.isEmpty() || (first.size() == 1 && first.front().isNumber()))
        return QStringLiteral("#");
    return foldDiacritics(first).toUpper();
}

QStringList initials(const QList<Contact> &contacts)
{
    return Index(contacts).initials();
}

QList<Contact> contactsWithInitial(const QString &initial, const QList<Contact> &contacts)
{
    return Index(contacts).contactsWithInitial(initial);
}

} // namespace ContactSearch
