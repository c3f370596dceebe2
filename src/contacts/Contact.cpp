// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Contact.h"

namespace {

LabelMap byLabel(const QList<LabeledValue> &entries)
{
    LabelMap map;
    for (const LabeledValue &entry : entries) {
        if (entry.label.isNull())
            continue;
        QString key = ContactLabels::localizedStringForLabel(entry.label);
        if (key.isEmpty())
            key = QStringLiteral("other");
        map[key].append(entry.value);
    }
    return map;
}

} // namespace

const QList<NumberStruct> &Contact::phoneNumbers() const
{
    static const QList<NumberStruct> none;
    return none;
}

QString Contact::displayName() const
{
    return ::displayName(m_contact);
}

QString Contact::title() const
{
    if (QString name = displayName(); !name.isEmpty())
        return name;
    if (!m_contact.organizationName().isEmpty())
        return m_contact.organizationName();
    for (const auto *details : { &m_contact.phoneNumbers(), &m_contact.emailAddresses() }) {
        for (const LabeledValue &detail : *details) {
            if (!detail.value.isEmpty())
                return detail.value;
        }
    }
    return {};
}

LabelMap phoneNumbersByLabel(const ContactRecord &record)
{
    return byLabel(record.phoneNumbers());
}

LabelMap eMailsByLabel(const ContactRecord &record)
{
    return byLabel(record.emailAddresses());
}

QList<DetailGroup> sortedDetailGroups(const LabelMap &labels)
{
    // QMap keeps its keys ascending by UTF-16 code unit: reversed, that is
    // the display order.
    QList<DetailGroup> groups;
    groups.reserve(labels.size());
    for (auto it = labels.cend(); it != labels.cbegin();) {
        --it;
        groups.append({ it.key(), it.value() });
    }
    return groups;
}

QString displayName(const ContactRecord &record)
{
    QString given = record.givenName();
    QString family = record.familyName();
    if (!given.isEmpty() && !family.isEmpty())
        return given + QLatin1Char(' ') + family;
    if (!family.isEmpty())
        return family;
    return given;
}
