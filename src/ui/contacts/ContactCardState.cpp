// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ContactCardState.h"

#include "platform/Diagnostics.h"
#include "viewmodel/HomeWindowViewModel.h"

#include <QGuiApplication>
#include <QStyleHints>

ContactCardState::SharedFlags &ContactCardState::sharedFlags()
{
    static SharedFlags shared;
    return shared;
}

ContactCardState::ContactCardState(QObject *parent)
    : QObject(parent)
{
    ++sharedFlags().cards;
    for (auto signal : { &StoredPreferences::quickActionIsSetForPhoneCallsChanged,
                         &StoredPreferences::quickActionIsSetForTextChanged,
                         &StoredPreferences::quickActionIsSetForEmailsChanged,
                         &StoredPreferences::quickActionIsSetForFacetimeCallsChanged,
                         &StoredPreferences::quickActionIsSetForFacetimeAudioCallsChanged })
        connect(&m_preferences, signal, this, [this] {
            sharedFlags().flags.reset();
            Q_EMIT quickActionsChanged();
        });
}

ContactCardState::~ContactCardState()
{
    if (--sharedFlags().cards == 0)
        sharedFlags().flags.reset();
}

ContactCardState::QuickActionFlags ContactCardState::quickActionFlags() const
{
    std::optional<QuickActionFlags> &flags = sharedFlags().flags;
    if (!flags) {
        flags = QuickActionFlags { m_preferences.quickActionIsSetForPhoneCalls(),
                                   m_preferences.quickActionIsSetForText(),
                                   m_preferences.quickActionIsSetForEmails(),
                                   m_preferences.quickActionIsSetForFacetimeCalls(),
                                   m_preferences.quickActionIsSetForFacetimeAudioCalls() };
    }
    return *flags;
}

void ContactCardState::setVm(HomeWindowViewModel *vm)
{
    if (m_vm == vm)
        return;
    if (m_vm)
        disconnect(m_vm, nullptr, this, nullptr);
    m_vm = vm;
    if (vm)
        connect(vm, &HomeWindowViewModel::selectedContactChanged, this,
                &ContactCardState::viewModelSelectionChanged);
    Q_EMIT vmChanged();
    viewModelSelectionChanged();
}

void ContactCardState::setContact(const Contact &contact)
{
    m_contact = contact;
    Q_EMIT contactChanged();
    Q_EMIT chipsChanged();
    Q_EMIT quickActionsChanged();
    viewModelSelectionChanged();
}

bool ContactCardState::isSelected() const
{
    return m_vm && m_vm->hasSelectedContact() && m_vm->selectedContact().id() == m_contact.id();
}

bool ContactCardState::anyContactSelected() const
{
    return m_vm && m_vm->hasSelectedContact();
}

QList<DetailGroup> ContactCardState::groups(Details details) const
{
    switch (details) {
    case PhoneNumbers:
        return sortedDetailGroups(phoneNumbersByLabel(m_contact.contact()));
    case EMailAccounts:
        return sortedDetailGroups(eMailsByLabel(m_contact.contact()));
    case SocialAccounts:
        break;
    }
    return {};
}

QVariantList ContactCardState::chips() const
{
    QVariantList chips;
    for (const DetailGroup &group : groups(m_details)) {
        for (const QString &value : group.values) {
            const SelectableKeyTag key { group.label, value,
                                         m_details == EMailAccounts ? CallTypes::mail
                                                                    : CallTypes::telephone };
            chips.append(QVariantMap { { QStringLiteral("text"), key.text },
                                       { QStringLiteral("number"), key.number },
                                       { QStringLiteral("id"), key.id() } });
        }
    }
    return chips;
}

int ContactCardState::doubleClickInterval()
{
    return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

bool ContactCardState::phoneActionUsable() const
{
    return quickActionFlags().phoneCalls && !groups(PhoneNumbers).isEmpty();
}

bool ContactCardState::emailActionShown() const
{
    return quickActionFlags().emails && !groups(EMailAccounts).isEmpty();
}

bool ContactCardState::textActionShown() const
{
    return quickActionFlags().text;
}

bool ContactCardState::facetimeActionShown() const
{
    return quickActionFlags().facetimeCalls;
}

bool ContactCardState::facetimeAudioActionShown() const
{
    return quickActionFlags().facetimeAudioCalls;
}

void ContactCardState::appeared()
{
    const QList<NumberStruct> &numbers = m_contact.phoneNumbers();
    m_numberValue = numbers.isEmpty() ? QString() : numbers.first().value;
    Q_EMIT detailChanged();
    Diagnostics::print(QStringLiteral("on appear ContactCellView for contact ")
                       + m_contact.fullName());
}

void ContactCardState::toggleSelection()
{
    if (!m_vm)
        return;
    if (isSelected()) {
        m_vm->clearSelectedContact();
        Dialer dialer = m_vm->dialer();
        dialer.display.clear();
        dialer.isInvalidNumber = false;
        m_vm->setDialer(dialer);
        return;
    }
    m_vm->setSelectedContact(m_contact);
    if (!groups(PhoneNumbers).isEmpty())
        setDetails(PhoneNumbers);
    else if (!groups(EMailAccounts).isEmpty())
        setDetails(EMailAccounts);
}

void ContactCardState::select(Details details, CallTypes::Kind kind)
{
    setDetails(details);
    setQuickAction(kind);
    if (m_vm && !isSelected())
        m_vm->setSelectedContact(m_contact);
}

void ContactCardState::quickAction(CallTypes::Kind kind)
{
    setQuickAction(kind);
    performQuickAction();
}

void ContactCardState::performQuickAction()
{
    if (!m_vm)
        return;
    m_vm->setDialerDisplayText(m_numberValue);
    switch (m_quickAction) {
    case CallTypes::telephone:
        if (m_details == PhoneNumbers)
            m_vm->sendFromContact(m_contact, m_keyValue, m_quickAction);
        break;
    case CallTypes::mail:
        if (m_details == EMailAccounts)
            m_vm->sendFromContact(m_contact, m_keyValue, m_quickAction);
        break;
    case CallTypes::messages:
    case CallTypes::facetime:
    case CallTypes::facetimeaudio:
        m_vm->sendFromContact(m_contact, m_keyValue, m_quickAction);
        break;
    default:
        break;
    }
}

void ContactCardState::selectDetail(const QString &value, const QString &label, const QString &id)
{
    m_numberValue = value;
    m_keyValue = label;
    m_selectedKeyId = id;
    Q_EMIT detailChanged();
    if (m_vm)
        m_vm->setDialerDisplayText(value);
}

void ContactCardState::chipClicked(const QString &label, const QString &value)
{
    selectDetail(value, label, SelectableKeyTag { label, value, CallTypes::telephone }.id());
}

void ContactCardState::chipDoubleClicked(const QString &label, const QString &value)
{
    chipClicked(label, value);
    if (!m_vm)
        return;
    if (m_details == PhoneNumbers)
        m_vm->sendFromContact(m_contact, label, CallTypes::telephone);
    else if (m_details == EMailAccounts)
        m_vm->sendFromContact(m_contact, label, CallTypes::mail);
}

void ContactCardState::setDetails(Details details)
{
    if (m_details == details)
        return;
    m_details = details;
    Q_EMIT selectedTypeOfContactDetailsChanged();
    Q_EMIT chipsChanged();
    if (isSelected())
        preselect();
}

void ContactCardState::setQuickAction(CallTypes::Kind kind)
{
    if (m_quickAction == kind)
        return;
    m_quickAction = kind;
    Q_EMIT selectedQuickActionChanged();
}

void ContactCardState::preselect()
{
    if (m_details == SocialAccounts)
        return;
    const QList<DetailGroup> shown = groups(m_details);
    if (shown.isEmpty() || shown.first().values.isEmpty()) {
        m_selectedKeyId.clear();
        Q_EMIT detailChanged();
        return;
    }
    const DetailGroup &first = shown.first();
    selectDetail(first.values.first(), first.label,
                 first.label + QLatin1Char('.') + first.values.first());
}

void ContactCardState::viewModelSelectionChanged()
{
    const bool selected = isSelected();
    const bool expanded = selected && !m_wasSelected;
    m_wasSelected = selected;
    Q_EMIT selectionChanged();
    if (expanded)
        preselect();
}
