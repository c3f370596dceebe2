// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Entity.h"
#include "ManagedObject.h"

#include <QDateTime>
#include <QString>

// A favourite action on a contact detail (nothing creates them yet). Texts and dates are optional;
// each wrapped accessor shows a fixed substitute for an absent value.
class FavoriteActionEntity : public ManagedObject, public Entity<FavoriteActionEntity>
{
    Q_OBJECT
    Q_PROPERTY(QString actionTag READ actionTag WRITE setActionTag NOTIFY actionTagChanged FINAL)
    Q_PROPERTY(
        QString actionType READ actionType WRITE setActionType NOTIFY actionTypeChanged FINAL)
    Q_PROPERTY(
        QString actionValue READ actionValue WRITE setActionValue NOTIFY actionValueChanged FINAL)
    Q_PROPERTY(QString contactID READ contactID WRITE setContactID NOTIFY contactIDChanged FINAL)
    Q_PROPERTY(int orderIndex READ orderIndex WRITE setOrderIndex NOTIFY orderIndexChanged FINAL)
    Q_PROPERTY(QString wrappedActionTag READ wrappedActionTag NOTIFY actionTagChanged FINAL)
    Q_PROPERTY(QString wrappedActionType READ wrappedActionType NOTIFY actionTypeChanged FINAL)
    Q_PROPERTY(QString wrappedActionValue READ wrappedActionValue NOTIFY actionValueChanged FINAL)
    Q_PROPERTY(QString wrappedContactID READ wrappedContactID NOTIFY contactIDChanged FINAL)

public:
    enum Attribute {
        actionTagAttribute,
        actionTypeAttribute,
        actionValueAttribute,
        contactIDAttribute,
        orderIndexAttribute,
    };

    static const EntityDescription &description();

    QString actionTag() const { return text(actionTagAttribute); }
    void setActionTag(const QString &value) { setText(actionTagAttribute, value); }
    QString actionType() const { return text(actionTypeAttribute); }
    void setActionType(const QString &value) { setText(actionTypeAttribute, value); }
    QString actionValue() const { return text(actionValueAttribute); }
    void setActionValue(const QString &value) { setText(actionValueAttribute, value); }
    QString contactID() const { return text(contactIDAttribute); }
    void setContactID(const QString &value) { setText(contactIDAttribute, value); }
    int orderIndex() const { return integer(orderIndexAttribute); }
    void setOrderIndex(int value) { setInteger(orderIndexAttribute, value); }

    QString wrappedActionTag() const;
    QString wrappedActionType() const;
    QString wrappedActionValue() const;
    QString wrappedContactID() const;

Q_SIGNALS:
    void actionTagChanged();
    void actionTypeChanged();
    void actionValueChanged();
    void contactIDChanged();
    void orderIndexChanged();

protected:
    void attributeChanged(int attribute) override;

private:
    // Objects are made by the context (ManagedObjectContext::insertNew).
    FavoriteActionEntity();
};
