// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "EntityDescription.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QVariant>

class ManagedObjectContext;

// A live object for one stored record. The context that owns it hands out
// exactly one object per record; setting an attribute marks the object
// changed, and the context writes it at its next save. After its deletion
// has been saved an object no longer belongs to a context and its
// attributes are absent; it stays valid until the context goes.
//
// Objects have no QObject parent (the context owns them; a parent would
// be told of each child, which costs more than the object when a long
// history loads). QML reading them through properties and models leaves
// them to C++; an invokable that returns one to QML must first mark it
// with QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership).
class ManagedObject : public QObject
{
    Q_OBJECT

public:
    const EntityDescription &entity() const { return m_entity; }
    // The context that owns the record; null once its deletion is saved.
    ManagedObjectContext *managedObjectContext() const { return m_context; }
    // The record's id in the store; 0 until the object's insert is saved.
    qint64 objectID() const { return m_id; }

    // Waiting for the next save: a new object, changed attributes, a
    // deletion.
    bool isInserted() const { return m_inserted; }
    bool isUpdated() const { return m_updated; }
    bool isDeleted() const { return m_deleted; }

    // Values in storage form (QString, qint64 milliseconds, int); a null
    // QVariant is an absent text or date.
    QVariant value(int attribute) const { return m_values.at(attribute); }
    const QList<QVariant> &values() const { return m_values; }
    // Converts `value` to the attribute's storage form; answers false, and
    // changes nothing, when it cannot be.
    bool setValue(int attribute, const QVariant &value);

protected:
    explicit ManagedObject(const EntityDescription &entity);

    QString text(int attribute) const { return m_values.at(attribute).toString(); }
    void setText(int attribute, const QString &text) { setValue(attribute, QVariant(text)); }
    QString wrappedText(int attribute, const QString &substitute) const;
    // Invalid when absent.
    QDateTime dateValue(int attribute) const;
    void setDateValue(int attribute, const QDateTime &moment);
    int integer(int attribute) const { return m_values.at(attribute).toInt(); }
    void setInteger(int attribute, int number) { setValue(attribute, QVariant(number)); }

    // Emits the attribute's change signal.
    virtual void attributeChanged(int attribute) = 0;

private:
    friend class ManagedObjectContext;

    const EntityDescription &m_entity;
    ManagedObjectContext *m_context = nullptr;
    qint64 m_id = 0;
    bool m_inserted = false;
    bool m_updated = false;
    bool m_deleted = false;
    QList<QVariant> m_values;
};
