// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calls/CallTypes.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// How the avatars, badges and tags show a kind of call.
class CallKindStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The desktop's versions of the standard colours the screens name.
    static const QColor green;
    static const QColor blue;
    static const QColor orange;
    static const QColor grey;
    static const QColor red;
    static const QColor yellow;
    static const QColor purple;
    static const QColor pink;

    Q_INVOKABLE static QString typeName(CallTypes::Kind kind);
    // The symbol or service mark of the kind, for image://symbol/.
    Q_INVOKABLE static QString iconName(CallTypes::Kind kind);
    // A history row of this kind shows its contact's name and detail: the
    // kinds a contact card launches.
    static bool isContactKind(CallTypes::Kind kind);

    // The ring of a call's avatar.
    Q_INVOKABLE static QColor ringColor(CallTypes::Kind kind, bool dark);
    // The badge disc; transparent for the kinds without a badge.
    Q_INVOKABLE static QColor badgeColor(CallTypes::Kind kind);
    // The ring inside the badge disc; transparent for none.
    Q_INVOKABLE static QColor badgeRingColor(CallTypes::Kind kind, bool dark);
    // The fill of a history row's detail tag.
    Q_INVOKABLE static QColor keyTagColor(CallTypes::Kind kind);
    // The fill of a selected chip of the contact card, by detail group
    // (TypeOfContactDetails order: phone numbers, e-mail, social).
    Q_INVOKABLE static QColor chipColor(int detailGroup);
};
