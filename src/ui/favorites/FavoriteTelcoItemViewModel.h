// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calls/CallTypes.h"
#include "store/FavoriteTelcoEntity.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// One favourite telco as its row shows it, following edits of the telco.
class FavoriteTelcoItemViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    // A FavoriteTelcoEntity (QML knows the entities only as objects).
    Q_PROPERTY(
        QObject *favoriteTelco READ favoriteTelco WRITE setFavoriteTelco NOTIFY changed FINAL)
    Q_PROPERTY(QString telcoName READ telcoName NOTIFY changed FINAL)
    // The telco's kind, notRecognized when the stored type names none.
    Q_PROPERTY(CallTypes::Kind kind READ kind NOTIFY changed FINAL)
    Q_PROPERTY(QString telcoValue READ telcoValue NOTIFY changed FINAL)

public:
    using QObject::QObject;

    QObject *favoriteTelco() const { return m_telco; }
    void setFavoriteTelco(QObject *object);
    QString telcoName() const { return m_telco ? m_telco->wrappedTelcoName() : QString(); }
    CallTypes::Kind kind() const;
    QString telcoValue() const { return m_telco ? m_telco->wrappedTelcoValue() : QString(); }

Q_SIGNALS:
    void changed();

private:
    QPointer<FavoriteTelcoEntity> m_telco;
};
