// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Entity.h"
#include "ManagedObject.h"

#include <QDateTime>
#include <QString>

// One entry of the recent-calls history. Texts and dates are optional; each wrapped accessor
// shows a fixed substitute for an absent value.
class RecentCallEntity : public ManagedObject, public Entity<RecentCallEntity>
{
    Q_OBJECT
    Q_PROPERTY(QString callType READ callType WRITE setCallType NOTIFY callTypeChanged FINAL)
    Q_PROPERTY(QString contactID READ contactID WRITE setContactID NOTIFY contactIDChanged FINAL)
    Q_PROPERTY(QDateTime date READ date WRITE setDate NOTIFY dateChanged FINAL)
    Q_PROPERTY(QString destinationTag READ destinationTag WRITE setDestinationTag NOTIFY
                   destinationTagChanged FINAL)
    Q_PROPERTY(QString destinationValue READ destinationValue WRITE setDestinationValue NOTIFY
                   destinationValueChanged FINAL)
    Q_PROPERTY(QString telcoID READ telcoID WRITE setTelcoID NOTIFY telcoIDChanged FINAL)
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged FINAL)
    Q_PROPERTY(QString wrappedCallType READ wrappedCallType NOTIFY callTypeChanged FINAL)
    Q_PROPERTY(QString wrappedContactID READ wrappedContactID NOTIFY contactIDChanged FINAL)
    Q_PROPERTY(QDateTime wrappedDate READ wrappedDate NOTIFY dateChanged FINAL)
    Q_PROPERTY(
        QString wrappedDestinationTag READ wrappedDestinationTag NOTIFY destinationTagChanged FINAL)
    Q_PROPERTY(QString wrappedDestinationValue READ wrappedDestinationValue NOTIFY
                   destinationValueChanged FINAL)
    Q_PROPERTY(QString wrappedTelcoID READ wrappedTelcoID NOTIFY telcoIDChanged FINAL)
    Q_PROPERTY(QString wrappedURL READ wrappedURL NOTIFY urlChanged FINAL)

public:
    enum Attribute {
        callTypeAttribute,
        contactIDAttribute,
        dateAttribute,
        destinationTagAttribute,
        destinationValueAttribute,
        telcoIDAttribute,
        urlAttribute,
    };

    static const EntityDescription &description();

    // Raw value of the call kind (CallTypes::fromRawValue reads it).
    QString callType() const { return text(callTypeAttribute); }
    void setCallType(const QString &value) { setText(callTypeAttribute, value); }
    // The contact the call was made for, or empty.
    QString contactID() const { return text(contactIDAttribute); }
    void setContactID(const QString &value) { setText(contactIDAttribute, value); }
    // When the entry was written.
    QDateTime date() const { return dateValue(dateAttribute); }
    void setDate(const QDateTime &value) { setDateValue(dateAttribute, value); }
    // Label of the contact detail used, or empty.
    QString destinationTag() const { return text(destinationTagAttribute); }
    void setDestinationTag(const QString &value) { setText(destinationTagAttribute, value); }
    // The number, address or link called.
    QString destinationValue() const { return text(destinationValueAttribute); }
    void setDestinationValue(const QString &value) { setText(destinationValueAttribute, value); }
    // Always written empty.
    QString telcoID() const { return text(telcoIDAttribute); }
    void setTelcoID(const QString &value) { setText(telcoIDAttribute, value); }
    // The URL form of the destination.
    QString url() const { return text(urlAttribute); }
    void setUrl(const QString &value) { setText(urlAttribute, value); }

    QString wrappedCallType() const;
    QString wrappedContactID() const;
    // The current moment when absent.
    QDateTime wrappedDate() const;
    QString wrappedDestinationTag() const;
    QString wrappedDestinationValue() const;
    QString wrappedTelcoID() const;
    QString wrappedURL() const;

Q_SIGNALS:
    void callTypeChanged();
    void contactIDChanged();
    void dateChanged();
    void destinationTagChanged();
    void destinationValueChanged();
    void telcoIDChanged();
    void urlChanged();

protected:
    void attributeChanged(int attribute) override;

private:
    // Objects are made by the context (ManagedObjectContext::insertNew).
    RecentCallEntity();
};
