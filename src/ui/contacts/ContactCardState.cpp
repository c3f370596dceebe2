// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ContactCardState.h"

#include "platform/Diagnostics.h"
#include "platform/LinkText.h"
#include "viewmodel/HomeWindowViewModel.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <utility>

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

namespace {

// A card's groups are the contact layer's, in the same order.
static_assert(int(ContactCardState::PhoneNumbers) == int(TypeOfContactDetails::phoneNumbers));
static_assert(int(ContactCardState::EMailAccounts) == int(TypeOfContactDetails::eMailAccounts));
static_assert(int(ContactCardState::SocialAccounts) == int(TypeOfContactDetails::socialAccounts));

} // namespace

void ContactCardState::setVm(HomeWindowViewModel *vm)
{
    if (m_vm == vm)
        return;
    if (m_vm) {
        disconnect(m_vm, nullptr, this, nullptr);
        disconnect(&m_vm->contactChoices(), nullptr, this, nullptr);
    }
    m_vm = vm;
    if (vm) {
        connect(vm, &HomeWindowViewModel::selectedContactChanged, this,
                &ContactCardState::selectionChanged);
        connect(&vm->contactChoices(), &ContactChoices::choiceChanged, this,
                [this](const QString &identifier) {
                    if (identifier == m_contact.id())
                        refreshChoice();
                });
    }
    Q_EMIT vmChanged();
    Q_EMIT selectionChanged();
    refreshChoice();
}

void ContactCardState::setContact(const Contact &contact)
{
    m_contact = contact;
    Q_EMIT contactChanged();
    Q_EMIT chipsChanged();
    Q_EMIT quickActionsChanged();
    Q_EMIT selectionChanged();
    // The same contact read again from the store keeps its choice, if its
    // card still has the chosen value.
    refreshChoice();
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
    return ContactChoices::detailGroups(m_contact, TypeOfContactDetails(details));
}

QString ContactCardState::title() const
{
    return LinkText::isolatedForDisplay(m_contact.title());
}

QString ContactCardState::organizationName() const
{
    return LinkText::isolatedForDisplay(m_contact.organizationName());
}

QString ContactCardState::numberValue() const
{
    return LinkText::isolatedForDisplay(m_choice.value);
}

QVariantList ContactCardState::chips() const
{
    QVariantList chips;
    for (const DetailGroup &group : ContactChoices::detailGroups(m_contact, m_choice.details)) {
        for (const QString &value : group.values) {
            const SelectableKeyTag key { group.label, value,
                                         m_choice.details == TypeOfContactDetails::eMailAccounts
                                             ? CallTypes::mail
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
    m_vm->contactChoices().chooseFirstDetails(m_contact);
    m_vm->setSelectedContact(m_contact);
    showChoiceOnDialPad();
}

void ContactCardState::select(Details details, CallTypes::Kind kind)
{
    if (!m_vm)
        return;
    ContactChoices &choices = m_vm->contactChoices();
    const bool wasSelected = isSelected();
    const bool newGroup = !wasSelected || m_choice.details != TypeOfContactDetails(details);
    if (newGroup)
        choices.chooseDetails(m_contact, TypeOfContactDetails(details));
    choices.chooseKind(m_contact, kind);
    if (!wasSelected)
        m_vm->setSelectedContact(m_contact);
    if (newGroup)
        showChoiceOnDialPad();
}

void ContactCardState::quickAction(CallTypes::Kind kind)
{
    if (!m_vm)
        return;
    m_vm->contactChoices().chooseKind(m_contact, kind);
    performQuickAction();
}

void ContactCardState::performQuickAction()
{
    if (!m_vm)
        return;
    // What the card shows is what is launched, whatever the dial pad held.
    m_vm->setDialerDisplayText(m_choice.value);
    const bool phone = m_choice.details == TypeOfContactDetails::phoneNumbers;
    const bool mail = m_choice.details == TypeOfContactDetails::eMailAccounts;
    switch (m_choice.kind) {
    case CallTypes::telephone:
        if (phone)
            m_vm->sendFromContact(m_contact, m_choice.label, m_choice.kind);
        break;
    case CallTypes::mail:
        if (mail)
            m_vm->sendFromContact(m_contact, m_choice.label, m_choice.kind);
        break;
    case CallTypes::messages:
    case CallTypes::facetime:
    case CallTypes::facetimeaudio:
        m_vm->sendFromContact(m_contact, m_choice.label, m_choice.kind);
        break;
    default:
        break;
    }
}

void ContactCardState::selectDetail(const QString &label, const QString &value)
{
    if (!m_vm)
        return;
    m_vm->contactChoices().chooseChip(m_contact, label, value);
    m_vm->setDialerDisplayText(value);
}

void ContactCardState::chipClicked(const QString &label, const QString &value)
{
    selectDetail(label, value);
}

void ContactCardState::chipDoubleClicked(const QString &label, const QString &value)
{
    chipClicked(label, value);
    if (!m_vm)
        return;
    if (m_choice.details == TypeOfContactDetails::phoneNumbers)
        m_vm->sendFromContact(m_contact, label, CallTypes::telephone);
    else if (m_choice.details == TypeOfContactDetails::eMailAccounts)
        m_vm->sendFromContact(m_contact, label, CallTypes::mail);
}

void ContactCardState::refreshChoice()
{
    const ContactChoice next
        = m_vm ? m_vm->contactChoices().choice(m_contact) : ContactChoices::firstChoice(m_contact);
    const ContactChoice last = std::exchange(m_choice, next);
    if (next.details != last.details) {
        Q_EMIT selectedTypeOfContactDetailsChanged();
        Q_EMIT chipsChanged();
    }
    if (next.kind != last.kind)
        Q_EMIT selectedQuickActionChanged();
    if (next.label != last.label || next.value != last.value)
        Q_EMIT detailChanged();
}

void ContactCardState::showChoiceOnDialPad()
{
    if (m_vm && m_choice.hasChip())
        m_vm->setDialerDisplayText(m_choice.value);
}
