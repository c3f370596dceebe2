// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BrowserWindow.h"

#include <QJsonValue>
#include <QList>
#include <QString>

#include <variant>

// What a browser answers when asked for its windows and tabs: a tree of
// texts and lists. A well-formed answer is a list with one item per window,
// each a list of a "Window ID: " text and a list of tabs, each tab a list of
// a "Title: " text and a "URL: " text. Every source of tabs answers in this
// shape, so one reader serves them all; an item that is neither a text nor
// a list stands for any other kind of value.
class ScanAnswer
{
public:
    using List = QList<ScanAnswer>;

    ScanAnswer() = default; // neither a text nor a list
    ScanAnswer(QString text)
        : m_value(std::move(text))
    {
    }
    ScanAnswer(List items)
        : m_value(std::move(items))
    {
    }

    bool isText() const { return std::holds_alternative<QString>(m_value); }
    bool isList() const { return std::holds_alternative<List>(m_value); }
    // Empty unless isText().
    QString text() const { return isText() ? std::get<QString>(m_value) : QString(); }
    // Empty unless isList().
    List items() const { return isList() ? std::get<List>(m_value) : List(); }

    // JSON strings become texts, arrays become lists, anything else an
    // item of another kind.
    static ScanAnswer fromJson(const QJsonValue &value);
    QJsonValue toJson() const;

    // The well-formed answer for these windows and tabs.
    static ScanAnswer fromWindows(const QList<BrowserWindow> &windows);

    bool operator==(const ScanAnswer &) const = default;

private:
    std::variant<std::monostate, QString, List> m_value;
};

// Reads an answer into windows and tabs. The reading is forgiving in the
// way the browsers' own scripting answers were read: a window label is any
// text holding "Window ID:", the texts "Title: " and "URL: " are removed
// wherever they occur, a later title or address replaces an earlier one, a
// tab that is not a list empties its window's tabs, and an answer or a
// window that is not a list gives no windows at all.
QList<BrowserWindow> readScanAnswer(const ScanAnswer &answer);
