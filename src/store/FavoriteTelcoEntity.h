// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Entity.h"
#include "ManagedObject.h"

#include <QDateTime>
#include <QString>

// A favourite telco: a named link, number or address to call or open again. Texts and dates are
// optional; each wrapped accessor shows a fixed substitute for an absent value.
class FavoriteTelcoEntity : public ManagedObject, public Entity<FavoriteTelcoEntity>
{
    Q_OBJECT
    Q_PROPERTY(QString telcoName READ telcoName WRITE setTelcoName NOTIFY telcoNameChanged FINAL)
    Q_PROPERTY(QString telcoType READ telcoType WRITE setTelcoType NOTIFY telcoTypeChanged FINAL)
    Q_PROPERTY(
        QString telcoValue READ telcoValue WRITE setTelcoValue NOTIFY telcoValueChanged FINAL)
    Q_PROPERTY(int orderIndex READ orderIndex WRITE setOrderIndex NOTIFY orderIndexChanged FINAL)
    Q_PROPERTY(QString wrappedTelcoName READ wrappedTelcoName NOTIFY telcoNameChanged FINAL)
    Q_PROPERTY(QString wrappedTelcoType READ wrappedTelcoType NOTIFY telcoTypeChanged FINAL)
    Q_PROPERTY(QString wrappedTelcoValue READ wrappedTelcoValue NOTIFY telcoValueChanged FINAL)

public:
    enum Attribute {
        telcoNameAttribute,
        telcoTypeAttribute,
        telcoValueAttribute,
        orderIndexAttribute,
    };

    static const EntityDescription &description();

    // The name the user gave it.
    QString telcoName() const { return text(telcoNameAttribute); }
    void setTelcoName(const QString &value) { setText(telcoNameAttribute, value); }
    // Raw value of the call kind recognised when it was added.
    QString telcoType() const { return text(telcoTypeAttribute); }
    void setTelcoType(const QString &value) { setText(telcoTypeAttribute, value); }
    // The link, number or address to open.
    QString telcoValue() const { return text(telcoValueAttribute); }
    void setTelcoValue(const QString &value) { setText(telcoValueAttribute, value); }
    // Position in the favourites list, 0 for the first.
    int orderIndex() const { return integer(orderIndexAttribute); }
    void setOrderIndex(int value) { setInteger(orderIndexAttribute, value); }

    QString wrappedTelcoName() const;
    QString wrappedTelcoType() const;
    QString wrappedTelcoValue() const;

Q_SIGNALS:
    void telcoNameChanged();
    void telcoTypeChanged();
    void telcoValueChanged();
    void orderIndexChanged();

protected:
    void attributeChanged(int attribute) override;

private:
    // Objects are made by the context (ManagedObjectContext::insertNew).
    FavoriteTelcoEntity();
};
