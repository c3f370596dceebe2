// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QObject>
#include <QPalette>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

// Ringloft's two palettes, light and dark, whose every text colour reaches
// 4.5:1 against the background it is drawn on and whose focus frame and
// borders reach 3:1, and the few colours of ours the screens draw with
// beside them. The application palette is one of the two, chosen by the
// desktop's colour scheme; the standard controls and our own parts both
// read it.
class AppearancePalette : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    static QPalette palette(bool dark);
    // Makes the standard controls of `window` draw with the application
    // palette, now and whenever it changes. The Fusion style otherwise keeps
    // its own light palette, whatever the application's is, and only the
    // parts that read the application palette turn dark.
    Q_INVOKABLE static void follow(QQuickWindow *window);
    // The warnings under the dial pad's number.
    Q_INVOKABLE static QColor warningColor(bool dark);
    // A refused entry's reason, and the text of a button that deletes.
    Q_INVOKABLE static QColor errorColor(bool dark)
    {
        return dark ? QColor(0xff, 0x8a, 0x80) : QColor(0xb0, 0x3a, 0x2e);
    }
    // The dial pad's keys and call button, white on them. On the dark
    // window a key is darker, with a lighter edge that sets it apart.
    Q_INVOKABLE static QColor keyColor(bool dark)
    {
        return dark ? QColor(0x50, 0x50, 0x55) : QColor(0x6d, 0x6d, 0x72);
    }
    Q_INVOKABLE static QColor keyEdgeColor(bool dark)
    {
        return dark ? QColor(0x8e, 0x8e, 0x93) : keyColor(false);
    }
    Q_INVOKABLE static QColor keyPressedColor() { return { 0x8e, 0x8e, 0x93 }; }
    Q_INVOKABLE static QColor callColor() { return { 0x24, 0x8a, 0x3d }; }

    // The contrast ratio of two colours as WCAG 2 defines it, from 1 to 21.
    static double contrast(const QColor &a, const QColor &b);
};
