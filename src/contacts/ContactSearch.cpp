// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ContactSearch.h"

#include <QSet>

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

bool isListedUnder(const QString &initial, const QString &firstCharacter)
{
    static const QSet<QString> numberSection {
        QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
        QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
        QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("-"), QStringLiteral("_"),
        QStringLiteral("."), QStringLiteral("ç")
    };
    // A contact with no name and no organization is filed under "#" (its
    // number or address stands for its name).
    if (firstCharacter.isEmpty())
        return initial == QLatin1String("#");
    if (initial == QLatin1String("#"))
        return numberSection.contains(firstCharacter);
    return firstCharacter == initial.toLower();
}

} // namespace

Index::Index(const QList<Contact> &contacts)
    : m_contacts(contacts)
{
    m_keys.reserve(contacts.size());
    for (const Contact &contact : contacts) {
        const ContactRecord &record = contact.contact();
        m_keys.append({ searchKey(contact.fullName()), searchKey(record.organizationName()),
                        initial(contact), sectionCharacter(contact),
                        !record.givenName().isEmpty() || !record.familyName().isEmpty()
                            || !record.organizationName().isEmpty() });
    }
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
    return found;
}

QStringList Index::initials() const
{
    QSet<QString> seen;
    for (const Keys &keys : m_keys)
        seen.insert(keys.initial);
    QStringList sorted(seen.cbegin(), seen.cend());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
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
