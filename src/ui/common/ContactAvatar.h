// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "contacts/Contact.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// What a contact's avatar shows: its photo, else its initials, else the
// building symbol, in a ring of a colour drawn at random.
class ContactAvatar : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The first character of the given name followed by the first
    // character of the family name, as stored; empty when neither is set.
    Q_INVOKABLE static QString initials(const Contact &contact);
    // The photo of the contact from the contact-photo image provider; an
    // empty URL when the card has none. The URL changes with the photo, so a
    // new photo is decoded anew and an unchanged one only once.
    Q_INVOKABLE static QUrl photoSource(const Contact &contact);
    // The ring colours an avatar draws from by default.
    Q_INVOKABLE static QList<QColor> defaultRingColors();
    // One of `colors`, uniformly at random; yellow for an empty list.
    Q_INVOKABLE static QColor randomRingColor(const QList<QColor> &colors);
};
