// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Entity.h"
#include "ManagedObject.h"

#include <QDateTime>
#include <QString>

// A contact marked as favourite. Texts and dates are optional; each wrapped accessor
// shows a fixed substitute for an absent value.
class FavoriteContactEntity : public ManagedObject, public Entity<FavoriteContactEntity>
{
    Q_OBJECT
    Q_PROPERTY(QString contactID READ contactID WRITE setContactID NOTIFY contactIDChanged FINAL)
    Q_PROPERTY(
        QString familyName READ familyName WRITE setFamilyName NOTIFY familyNameChanged FINAL)
    Q_PROPERTY(QString givenName READ givenName WRITE setGivenName NOTIFY givenNameChanged FINAL)
    Q_PROPERTY(int orderIndex READ orderIndex WRITE setOrderIndex NOTIFY orderIndexChanged FINAL)
    Q_PROPERTY(QString wrappedContactID READ wrappedContactID NOTIFY contactIDChanged FINAL)
    Q_PROPERTY(QString wrappedFamilyName READ wrappedFamilyName NOTIFY familyNameChanged FINAL)
    Q_PROPERTY(QString wrappedGivenName READ wrappedGivenName NOTIFY givenNameChanged FINAL)

public:
    enum Attribute {
        contactIDAttribute,
        familyNameAttribute,
        givenNameAttribute,
        orderIndexAttribute,
    };

    static const EntityDescription &description();

    // Identifier of the contact.
    QString contactID() const { return text(contactIDAttribute); }
    void setContactID(const QString &value) { setText(contactIDAttribute, value); }
    // The family name when it was added.
    QString familyName() const { return text(familyNameAttribute); }
    void setFamilyName(const QString &value) { setText(familyNameAttribute, value); }
    // The given name when it was added.
    QString givenName() const { return text(givenNameAttribute); }
    void setGivenName(const QString &value) { setText(givenNameAttribute, value); }
    // Position among the favourite contacts.
    int orderIndex() const { return integer(orderIndexAttribute); }
    void setOrderIndex(int value) { setInteger(orderIndexAttribute, value); }

    QString wrappedContactID() const;
    QString wrappedFamilyName() const;
    QString wrappedGivenName() const;

Q_SIGNALS:
    void contactIDChanged();
    void familyNameChanged();
    void givenNameChanged();
    void orderIndexChanged();

protected:
    void attributeChanged(int attribute) override;

private:
    // Objects are made by the context (ManagedObjectContext::insertNew).
    FavoriteContactEntity();
};
