// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

// One tab of a browser window, as the tab scan reports it.
struct Tab
{
    QString title;
    QString url;

    bool operator==(const Tab &) const = default;
};

// One browser window: its label ("Window ID: " and the browser's
// identifier of the window) and its tabs in the browser's order.
struct BrowserWindow
{
    QString name;
    QList<Tab> tabs;

    bool operator==(const BrowserWindow &) const = default;
};

// A readable rendering of a window list for the log, one line per window
// and per tab.
QString debugRendering(const QList<BrowserWindow> &windows);
