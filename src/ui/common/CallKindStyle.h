// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// How the avatars, badges and tags show a kind of call. Kinds are named by
// their raw value; a value that names no kind counts as "not recognized".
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

    // The raw value of the kind `rawValue` names, "not recognized" for none.
    Q_INVOKABLE static QString kindOf(const QString &rawValue);
    Q_INVOKABLE static QString typeName(const QString &rawValue);
    // The symbol or service mark of the kind, for image://symbol/.
    Q_INVOKABLE static QString iconName(const QString &rawValue);
    Q_INVOKABLE static bool isContactKind(const QString &rawValue);
    Q_INVOKABLE static bool isMeetingKind(const QString &rawValue);

    // The ring of a call's avatar.
    Q_INVOKABLE static QColor ringColor(const QString &rawValue, bool dark);
    // The badge disc; transparent for the kinds without a badge.
    Q_INVOKABLE static QColor badgeColor(const QString &rawValue);
    // The ring inside the badge disc; transparent for none.
    Q_INVOKABLE static QColor badgeRingColor(const QString &rawValue, bool dark);
    // The fill of a history row's detail tag.
    Q_INVOKABLE static QColor keyTagColor(const QString &rawValue);
    // The fill of a selected chip of the contact card, by detail group
    // (TypeOfContactDetails order: phone numbers, e-mail, social).
    Q_INVOKABLE static QColor chipColor(int detailGroup);
};
