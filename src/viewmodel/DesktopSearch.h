// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calls/CallTypes.h"
#include "contacts/Contact.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class HomeWindowViewModel;

// What the desktop's search (GNOME Shell, KRunner) finds in Ringloft:
// contacts by name, organization or the digits of a number, favourite links
// by name or address, and a number typed whole as "Call <number>". Results
// are named by identifiers that stay valid while the contact or link does,
// and are launched exactly as the contact card, the favourites screen or
// the dial pad would launch them.
class DesktopSearch
{
public:
    // One result as the desktop shows it.
    struct Result
    {
        QString id;
        QString name;
        // The number or address the default action calls.
        QString description;
        // A themed icon name for results without a photo.
        QString iconName;
        // The contact's photo as stored (PNG, JPEG…), empty without one.
        QByteArray photo;
        // The kinds the result can be launched as, the default first.
        QList<CallTypes::Kind> kinds;
    };

    // Fewer characters than this in the whole query find nothing.
    static constexpr qsizetype minimumQueryLength = 2;
    // At most this many contacts per query: the desktop shows a handful.
    static constexpr qsizetype maximumContacts = 20;

    explicit DesktopSearch(HomeWindowViewModel &vm);

    // The identifiers of the results for the words typed, best first.
    QStringList search(const QStringList &terms) const;
    // The result of an identifier from search(); nothing once the contact or
    // link has gone.
    std::optional<Result> result(const QString &id) const;

    // Launches a result as `kind` (its default kind when not given). False
    // when the result is gone or cannot be launched that way; a launch that
    // fails is reported by the view model as every launch is.
    bool activate(const QString &id, std::optional<CallTypes::Kind> kind = std::nullopt);

private:
    // The detail a contact's result calls.
    struct ContactDetail
    {
        Contact contact;
        LabeledValue value;
        bool isNumber = false;
    };
    std::optional<ContactDetail> contactDetail(const QString &id) const;

    HomeWindowViewModel &m_vm;
};
