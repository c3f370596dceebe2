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
    // A fresh QMimeData with only text/plain drops every other format the
    // clipboard held before.
    auto *data = new QMimeData;
    data->setText(text);
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}

QString SystemClipboard::text() const
{
    if (!qGuiApp)
        return {};
    return QGuiApplication::clipboard()->text(QClipboard::Clipboard);
}
