// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialerController.h"

#include "platform/Diagnostics.h"
#include "viewmodel/HomeWindowViewModel.h"

#include <QTextBoundaryFinder>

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
    // A whole character goes: an emoji's surrogate pair, a flag's two
    // letters, a letter with its accent, never half of one.
    QString display = vm->dialer().display;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, display);
    graphemes.toEnd();
    const qsizetype start = graphemes.toPreviousBoundary();
    display.truncate(start < 0 ? 0 : start);
    vm->setDialerDisplayText(display);
}
