// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calls/CallTypes.h"
#include "contacts/Contact.h"
#include "store/RecentCallEntity.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One row of the history: what it shows for its entry. What its gestures
// and menu do is the screen's RecentsController.
class RecentCallItemViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    // A RecentCallEntity (QML knows the entities only as objects).
    Q_PROPERTY(QObject *recentCallItem READ recentCallItemObject WRITE setRecentCallItemObject
                   NOTIFY recentCallItemChanged FINAL)
    // The moment the day label is relative to; the present when unset.
    Q_PROPERTY(QDateTime now READ now WRITE setNow NOTIFY nowChanged FINAL)

    // The kind of call, notRecognized when the stored type names none.
    Q_PROPERTY(CallTypes::Kind kind READ kind NOTIFY changed FINAL)
    Q_PROPERTY(Layout layout READ layout NOTIFY changed FINAL)
    Q_PROPERTY(bool hasContact READ hasContact NOTIFY changed FINAL)
    Q_PROPERTY(Contact contact READ contact NOTIFY changed FINAL)
    Q_PROPERTY(QString contactName READ contactName NOTIFY changed FINAL)
    Q_PROPERTY(QString typeName READ typeName NOTIFY changed FINAL)
    Q_PROPERTY(QString value READ value NOTIFY changed FINAL)
    Q_PROPERTY(QString tag READ tag NOTIFY changed FINAL)
    // Empty for a call made today.
    Q_PROPERTY(QString dayLabel READ dayLabel NOTIFY changed FINAL)
    Q_PROPERTY(QString timeText READ timeText NOTIFY changed FINAL)
    // The row as a screen reader reads it, one item: who or what, the kind
    // of call, the detail it went to and when ("Ana Ruiz, Phone, mobile
    // +34 600 111 222, Yesterday 10:30").
    Q_PROPERTY(QString accessibleText READ accessibleText NOTIFY changed FINAL)

public:
    // The text lines of the row.
    enum Layout {
        ContactWithName, // name; tag and value
        ContactWithoutName, // tag and value
        Meeting, // kind name; link
        NoText, // avatar and time only
    };
    Q_ENUM(Layout)

    explicit RecentCallItemViewModel(QObject *parent = nullptr);

    RecentCallEntity *recentCallItem() const { return m_item; }
    void setRecentCallItem(RecentCallEntity *item);
    QObject *recentCallItemObject() const { return m_item; }
    void setRecentCallItemObject(QObject *item)
    {
        setRecentCallItem(qobject_cast<RecentCallEntity *>(item));
    }
    QDateTime now() const { return m_now; }
    void setNow(const QDateTime &now);

    CallTypes::Kind kind() const { return m_kind; }
    Layout layout() const;
    bool hasContact() const { return m_contact.has_value(); }
    Contact contact() const { return m_contact.value_or(Contact()); }
    // The texts shown, each isolated from its neighbours (LinkText).
    QString contactName() const;
    QString typeName() const;
    QString value() const;
    QString tag() const;
    QString dayLabel() const;
    QString timeText() const;
    QString accessibleText() const;

Q_SIGNALS:
    void recentCallItemChanged();
    void nowChanged();
    void changed();

private:
    void refresh();
    QDateTime moment() const;

    QPointer<RecentCallEntity> m_item;
    QDateTime m_now;
    CallTypes::Kind m_kind = CallTypes::notRecognized;
    std::optional<Contact> m_contact;
};
