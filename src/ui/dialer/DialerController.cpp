// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialerController.h"

#include "platform/Diagnostics.h"
#include "viewmodel/HomeWindowViewModel.h"

QList<QStringList> DialerController::keyRows()
{
    return {
        { QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9") },
        { QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6") },
        { QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3") },
        { QStringLiteral("*"), QStringLiteral("0"), QStringLiteral("#") },
    };
}

void DialerController::setLongPressDetected(bool detected)
{
    if (m_longPressDetected == detected)
        return;
    m_longPressDetected = detected;
    Q_EMIT longPressDetectedChanged();
}

void DialerController::pressKey(const QString &key)
{
    Diagnostics::print(key);
    HomeWindowViewModel *vm = viewModel();
    if (!vm)
        return;
    QString typed = key;
    if (m_longPressDetected) {
        setLongPressDetected(false);
        typed = QStringLiteral("+");
    }
    vm->setDialerDisplayText(vm->dialer().display + typed);
}

void DialerController::longPressKey(const QString &key)
{
    if (key != QLatin1String("0"))
        return;
    setLongPressDetected(true);
    Diagnostics::print(QStringLiteral("long press detected !!!"));
}

void DialerController::deleteLastCharacter()
{
    HomeWindowViewModel *vm = viewModel();
    if (!vm)
        return;
    QString display = vm->dialer().display;
    display.chop(1);
    vm->setDialerDisplayText(display);
}
