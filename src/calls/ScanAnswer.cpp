// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScanAnswer.h"

#include <QJsonArray>

ScanAnswer ScanAnswer::fromJson(const QJsonValue &value)
{
    if (value.isString())
        return ScanAnswer(value.toString());
    if (!value.isArray())
        return {};
    const QJsonArray array = value.toArray();
    List items;
    items.reserve(array.size());
    for (const QJsonValue item : array)
        items.append(fromJson(item));
    return ScanAnswer(std::move(items));
}

QJsonValue ScanAnswer::toJson() const
{
    if (isText())
        return text();
    if (!isList())
        return QJsonValue::Null;
    QJsonArray array;
    for (const ScanAnswer &item : std::get<List>(m_value))
        array.append(item.toJson());
    return array;
}

ScanAnswer ScanAnswer::fromWindows(const QList<BrowserWindow> &windows)
{
    List answer;
    for (const BrowserWindow &window : windows) {
        List tabs;
        for (const Tab &tab : window.tabs) {
            tabs.append(ScanAnswer(List { QString(QStringLiteral("Title: ") + tab.title),
                                          QString(QStringLiteral("URL: ") + tab.url) }));
        }
        // append(List) would splice the items in: append one item.
        answer.append(ScanAnswer(List { window.name, std::move(tabs) }));
    }
    return answer;
}

namespace {

// A tab item: its texts in order, "Title: " and "URL: " removed everywhere.
Tab readTab(const ScanAnswer::List &items)
{
    static const QString titleMarker = QStringLiteral("Title: ");
    static const QString urlMarker = QStringLiteral("URL: ");
    Tab tab;
    for (const ScanAnswer &item : items) {
        if (!item.isText())
            continue;
        QString text = item.text();
        if (text.startsWith(titleMarker))
            tab.title = text.remove(titleMarker);
        else if (text.startsWith(urlMarker))
            tab.url = text.remove(urlMarker);
    }
    return tab;
}

} // namespace

QList<BrowserWindow> readScanAnswer(const ScanAnswer &answer)
{
    if (!answer.isList())
        return {};
    QList<BrowserWindow> windows;
    for (const ScanAnswer &windowItem : answer.items()) {
        if (!windowItem.isList())
            return {};
        BrowserWindow window;
        for (const ScanAnswer &item : windowItem.items()) {
            if (item.isText()) {
                if (item.text().contains(QLatin1String("Window ID:")))
                    window.name = item.text();
                continue;
            }
            if (!item.isList())
                continue;
            window.tabs.clear();
            for (const ScanAnswer &tabItem : item.items()) {
                if (!tabItem.isList()) {
                    window.tabs.clear();
                    break;
                }
                window.tabs.append(readTab(tabItem.items()));
            }
        }
        windows.append(std::move(window));
    }
    return windows;
}

QString debugRendering(const QList<BrowserWindow> &windows)
{
    QString rendering;
    for (const BrowserWindow &window : windows) {
        rendering += QStringLiteral("BrowserWindow(name: \"") + window.name
            + QStringLiteral("\", tabs: ") + QString::number(window.tabs.size()) + u')';
        for (const Tab &tab : window.tabs) {
            rendering += QStringLiteral("\n    Tab(title: \"") + tab.title
                + QStringLiteral("\", url: \"") + tab.url + QStringLiteral("\")");
        }
        rendering += u'\n';
    }
    if (rendering.endsWith(u'\n'))
        rendering.chop(1);
    return rendering.isEmpty() ? QStringLiteral("[]") : rendering;
}
