// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialerKeys.h"

#include "platform/Diagnostics.h"
#include "viewmodel/HomeWindowViewModel.h"

DialerKeys::DialerKeys(QObject *parent)
    : QObject(parent)
{
}

void DialerKeys::setVm(HomeWindowViewModel *vm)
{
    if (m_vm == vm)
        return;
    m_vm = vm;
    Q_EMIT vmChanged();
}

QList<QStringList> DialerKeys::keyRows()
{
    return {
        { QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9") },
        { QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6") },
        { QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3") },
        { QStringLiteral("*"), QStringLiteral("0"), QStringLiteral("#") },
    };
}

void DialerKeys::setLongPressDetected(bool detected)
{
    if (m_longPressDetected == detected)
        return;
    m_longPressDetected = detected;
    Q_EMIT longPressDetectedChanged();
}

void DialerKeys::pressKey(const QString &key)
{
    Diagnostics::print(key);
    if (!m_vm)
        return;
    QString typed = key;
    if (m_longPressDetected) {
        setLongPressDetected(false);
        typed = QStringLiteral("+");
    }
    m_vm->setDialerDisplayText(m_vm->dialer().display + typed);
}

void DialerKeys::longPressKey(const QString &key)
{
    if (key != QLatin1String("0"))
        return;
    setLongPressDetected(true);
    Diagnostics::print(QStringLiteral("long press detected !!!"));
}

void DialerKeys::deleteLastCharacter()
{
    if (!m_vm)
        return;
    QString display = m_vm->dialer().display;
    display.chop(1);
    m_vm->setDialerDisplayText(display);
}
