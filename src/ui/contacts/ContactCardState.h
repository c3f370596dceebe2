// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calls/CallTypes.h"
#include "contacts/Contact.h"
#include "platform/StoredPreferences.h"
#include "viewmodel/ContactChoices.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class HomeWindowViewModel;

// The state of one contact card: whether it is the expanded one, which
// detail group and chip are chosen, which quick actions it offers, and what
// its clicks do. The selection itself is the view model's selectedContact;
// the group, the chip and the kind of launch are the view model's
// contactChoices, so that a card built again for the same contact (the
// list's delegates come and go) shows what was chosen on the last one.
class ContactCardState : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(HomeWindowViewModel *vm READ vm WRITE setVm NOTIFY vmChanged FINAL)
    Q_PROPERTY(Contact contact READ contact WRITE setContact NOTIFY contactChanged FINAL)

    Q_PROPERTY(bool isSelected READ isSelected NOTIFY selectionChanged FINAL)
    Q_PROPERTY(bool anyContactSelected READ anyContactSelected NOTIFY selectionChanged FINAL)
    // The texts shown, each isolated from its neighbours (LinkText).
    Q_PROPERTY(QString title READ title NOTIFY contactChanged FINAL)
    Q_PROPERTY(QString organizationName READ organizationName NOTIFY contactChanged FINAL)
    Q_PROPERTY(QString numberValue READ numberValue NOTIFY detailChanged FINAL)
    Q_PROPERTY(QString keyValue READ keyValue NOTIFY detailChanged FINAL)
    Q_PROPERTY(QString selectedKeyId READ selectedKeyId NOTIFY detailChanged FINAL)
    Q_PROPERTY(Details selectedTypeOfContactDetails READ selectedTypeOfContactDetails NOTIFY
                   selectedTypeOfContactDetailsChanged FINAL)
    Q_PROPERTY(CallTypes::Kind selectedQuickAction READ selectedQuickAction NOTIFY
                   selectedQuickActionChanged FINAL)
    // The chips of the chosen group: maps of text (label), number (value)
    // and id, in order.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY chipsChanged FINAL)

    // How long a quick-action button waits before taking a click as a
    // single click.
    Q_PROPERTY(int doubleClickInterval READ doubleClickInterval CONSTANT FINAL)
    Q_PROPERTY(bool phoneActionUsable READ phoneActionUsable NOTIFY quickActionsChanged FINAL)
    Q_PROPERTY(bool emailActionShown READ emailActionShown NOTIFY quickActionsChanged FINAL)
    Q_PROPERTY(bool textActionShown READ textActionShown NOTIFY quickActionsChanged FINAL)
    Q_PROPERTY(bool facetimeActionShown READ facetimeActionShown NOTIFY quickActionsChanged FINAL)
    Q_PROPERTY(bool facetimeAudioActionShown READ facetimeAudioActionShown NOTIFY
                   quickActionsChanged FINAL)

public:
    // The detail groups, as TypeOfContactDetails.
    enum Details {
        PhoneNumbers,
        EMailAccounts,
        SocialAccounts,
    };
    Q_ENUM(Details)

    explicit ContactCardState(QObject *parent = nullptr);
    ~ContactCardState() override;

    HomeWindowViewModel *vm() const { return m_vm; }
    void setVm(HomeWindowViewModel *vm);
    Contact contact() const { return m_contact; }
    void setContact(const Contact &contact);

    bool isSelected() const;
    bool anyContactSelected() const;
    QString title() const;
    QString organizationName() const;
    QString numberValue() const;
    QString keyValue() const { return m_choice.label; }
    QString selectedKeyId() const { return m_choice.keyId(); }
    Details selectedTypeOfContactDetails() const { return Details(m_choice.details); }
    CallTypes::Kind selectedQuickAction() const { return m_choice.kind; }
    QVariantList chips() const;

    static int doubleClickInterval();
    bool phoneActionUsable() const;
    bool emailActionShown() const;
    bool textActionShown() const;
    bool facetimeActionShown() const;
    bool facetimeAudioActionShown() const;

    // The card comes on screen: logs it.
    Q_INVOKABLE void appeared();
    // The card's click: expands it with the first chip of its first group
    // chosen, or collapses it and clears the dial pad.
    Q_INVOKABLE void toggleSelection();
    // A quick-action button's click: chooses the group and the kind, and
    // expands the card; never collapses it. A new group, or a card that was
    // not expanded, starts at its first chip.
    Q_INVOKABLE void select(Details details, CallTypes::Kind kind);
    // A quick-action button's double click: `kind`, then performQuickAction.
    Q_INVOKABLE void quickAction(CallTypes::Kind kind);
    // The double click on the shown value: puts the chosen value on the
    // dial pad and launches the chosen kind to it.
    Q_INVOKABLE void performQuickAction();
    // Chooses the chip `label` with `value` of the group shown: the value
    // goes to the dial pad.
    Q_INVOKABLE void selectDetail(const QString &label, const QString &value);
    // A chip's click and double click.
    Q_INVOKABLE void chipClicked(const QString &label, const QString &value);
    Q_INVOKABLE void chipDoubleClicked(const QString &label, const QString &value);

Q_SIGNALS:
    void vmChanged();
    void contactChanged();
    void selectionChanged();
    void detailChanged();
    void selectedTypeOfContactDetailsChanged();
    void selectedQuickActionChanged();
    void chipsChanged();
    void quickActionsChanged();

private:
    struct QuickActionFlags
    {
        bool phoneCalls = false;
        bool text = false;
        bool emails = false;
        bool facetimeCalls = false;
        bool facetimeAudioCalls = false;
    };
    // The quick-action preferences, read once for all the cards alive:
    // each read of a preference opens the settings file, and a scrolled list
    // builds several cards a frame. A change through StoredPreferences drops
    // the copy, and so does the last card going (a screen opened later
    // reads the file again).
    QuickActionFlags quickActionFlags() const;
    struct SharedFlags
    {
        int cards = 0; // touched from the GUI thread only, as the cards are
        std::optional<QuickActionFlags> flags;
    };
    static SharedFlags &sharedFlags();

    QList<DetailGroup> groups(Details details) const;
    // Reads the contact's choice again and announces what changed.
    void refreshChoice();
    // The chosen value goes to the dial pad, when there is one.
    void showChoiceOnDialPad();

    StoredPreferences m_preferences;
    QPointer<HomeWindowViewModel> m_vm;
    Contact m_contact;
    ContactChoice m_choice; // as the view model's contactChoices gave it last
};
