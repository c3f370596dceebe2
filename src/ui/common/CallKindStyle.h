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

    // The colours below come in a light and a dark version, `dark` for the
    // dark window: each reaches 3:1 against the window it is drawn on, and
    // 4.5:1 under the text drawn on it.

    // The ring of a call's avatar, and the kind's icon drawn on the window
    // (the contact card's quick actions).
    Q_INVOKABLE static QColor ringColor(CallTypes::Kind kind, bool dark);
    // The badge disc, under a white icon; transparent for the kinds without
    // a badge.
    Q_INVOKABLE static QColor badgeColor(CallTypes::Kind kind, bool dark);
    // The ring inside the badge disc; transparent for none.
    Q_INVOKABLE static QColor badgeRingColor(CallTypes::Kind kind, bool dark);
    // The fill of a history row's detail tag, and the text on it.
    Q_INVOKABLE static QColor keyTagColor(CallTypes::Kind kind, bool dark);
    Q_INVOKABLE static QColor keyTagTextColor(CallTypes::Kind kind);
    // The fill of a selected chip of the contact card, white text on it, by
    // detail group (TypeOfContactDetails order: phone numbers, e-mail,
    // social).
    Q_INVOKABLE static QColor chipColor(int detailGroup, bool dark);
};
