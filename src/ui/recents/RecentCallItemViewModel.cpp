// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecentCallItemViewModel.h"

#include "contacts/ContactStoreManager.h"
#include "platform/LinkText.h"
#include "ui/common/CallKindStyle.h"
#include "ui/common/DayLabels.h"

#include <QStringList>

RecentCallItemViewModel::RecentCallItemViewModel(QObject *parent)
    : QObject(parent)
{
}

void RecentCallItemViewModel::setRecentCallItem(RecentCallEntity *item)
{
    if (m_item == item)
        return;
    if (m_item)
        disconnect(m_item, nullptr, this, nullptr);
    m_item = item;
    if (item) {
        for (auto signal :
             { &RecentCallEntity::callTypeChanged, &RecentCallEntity::contactIDChanged,
               &RecentCallEntity::dateChanged, &RecentCallEntity::destinationTagChanged,
               &RecentCallEntity::destinationValueChanged })
            connect(item, signal, this, &RecentCallItemViewModel::refresh);
    }
    refresh();
    Q_EMIT recentCallItemChanged();
}

void RecentCallItemViewModel::setNow(const QDateTime &now)
{
    if (m_now == now)
        return;
    m_now = now;
    Q_EMIT nowChanged();
    Q_EMIT changed();
}

void RecentCallItemViewModel::refresh()
{
    m_kind = CallTypes::kindOf(m_item ? m_item->wrappedCallType() : QString());
    m_contact.reset();
    // Entries without a contact (meetings, the dial pad) are not looked up:
    // the store would only report that no contact has an empty identifier.
    if (m_item && !m_item->contactID().isEmpty())
        m_contact = ContactStoreManager::shared().fetchContact(m_item->contactID());
    Q_EMIT changed();
}

QDateTime RecentCallItemViewModel::moment() const
{
    return m_now.isValid() ? m_now : QDateTime::currentDateTime();
}

RecentCallItemViewModel::Layout RecentCallItemViewModel::layout() const
{
    if (CallKindStyle::isContactKind(m_kind))
        return m_contact ? ContactWithName : ContactWithoutName;
    if (CallTypes(m_kind).isMeeting())
        return Meeting;
    return NoText;
}

QString RecentCallItemViewModel::typeName() const
{
    return CallTypes(m_kind).typeName();
}

QString RecentCallItemViewModel::contactName() const
{
    return m_contact ? LinkText::isolatedForDisplay(m_contact->fullName()) : QString();
}

QString RecentCallItemViewModel::value() const
{
    return m_item ? LinkText::isolatedForDisplay(m_item->wrappedDestinationValue()) : QString();
}

QString RecentCallItemViewModel::tag() const
{
    return m_item ? LinkText::isolatedForDisplay(m_item->wrappedDestinationTag()) : QString();
}

QString RecentCallItemViewModel::dayLabel() const
{
    if (!m_item)
        return {};
    const QDateTime date = m_item->wrappedDate();
    const QDateTime present = moment();
    if (date.toLocalTime().date() == present.toLocalTime().date())
        return {};
    return relativeDayLabel(date, present);
}

QString RecentCallItemViewModel::timeText() const
{
    return m_item ? m_item->wrappedDate().toLocalTime().toString(QStringLiteral("HH:mm"))
                  : QString();
}

QString RecentCallItemViewModel::accessibleText() const
{
    if (!m_item)
        return {};
    QStringList parts;
    if (layout() == ContactWithName)
        parts << contactName();
    parts << typeName();
    const QString detail = QStringList({ tag(), value() }).join(u' ').trimmed();
    if (!detail.isEmpty() && layout() != NoText)
        parts << detail;
    parts << QStringList({ dayLabel(), timeText() }).join(u' ').trimmed();
    parts.removeAll(QString());
    return parts.join(QStringLiteral(", "));
}
