// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Clipboard.h"

#include "PlatformLog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMimeData>

void SystemClipboard::setText(const QString &text)
{
    if (!qGuiApp) {
        qCWarning(lcClipboard) << "no GUI application; clipboard left untouched";
        return;
    }
    // Offering again the text we already offer changes nothing for the user
    // and loses it under weston: its clipboard manager starts reading each
    // new offer, and when the offer is withdrawn at once for the same text,
    // it publishes what it had read, nothing, in place of ours.
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (clipboard->ownsClipboard() && clipboard->text(QClipboard::Clipboard) == text) {
        qCDebug(lcClipboard) << "already offering" << text;
        return;
    }
    // A fresh QMimeData with only text/plain drops every other format the
    // clipboard held before.
    auto *data = new QMimeData;
    data->setText(text);
    clipboard->setMimeData(data, QClipboard::Clipboard);
}

QString SystemClipboard::text() const
{
    if (!qGuiApp)
        return {};
    return QGuiApplication::clipboard()->text(QClipboard::Clipboard);
}
