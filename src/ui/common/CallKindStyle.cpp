// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "CallKindStyle.h"

#include "calls/CallTypes.h"

namespace {

CallTypes kindFor(const QString &rawValue)
{
    return CallTypes::fromRawValue(rawValue).value_or(CallTypes::notRecognized);
}

} // namespace

const QColor CallKindStyle::green = QColor(0x34, 0xc7, 0x59);
const QColor CallKindStyle::blue = QColor(0x00, 0x7a, 0xff);
const QColor CallKindStyle::orange = QColor(0xff, 0x95, 0x00);
const QColor CallKindStyle::grey = QColor(0x8e, 0x8e, 0x93);
const QColor CallKindStyle::red = QColor(0xff, 0x3b, 0x30);
const QColor CallKindStyle::yellow = QColor(0xff, 0xcc, 0x00);
const QColor CallKindStyle::purple = QColor(0xaf, 0x52, 0xde);
const QColor CallKindStyle::pink = QColor(0xff, 0x2d, 0x55);

QString CallKindStyle::kindOf(const QString &rawValue)
{
    return kindFor(rawValue).rawValue();
}

QString CallKindStyle::typeName(const QString &rawValue)
{
    return kindFor(rawValue).typeName();
}

QString CallKindStyle::iconName(const QString &rawValue)
{
    return kindFor(rawValue).icon().name;
}

bool CallKindStyle::isContactKind(const QString &rawValue)
{
    switch (kindFor(rawValue).kind()) {
    case CallTypes::telephone:
    case CallTypes::mail:
    case CallTypes::facetime:
    case CallTypes::facetimeaudio:
    case CallTypes::messages:
        return true;
    default:
        return false;
    }
}

bool CallKindStyle::isMeetingKind(const QString &rawValue)
{
    return kindFor(rawValue).isMeeting();
}

QColor CallKindStyle::ringColor(const QString &rawValue, bool dark)
{
    switch (kindFor(rawValue).kind()) {
    case CallTypes::telephone:
    case CallTypes::facetime:
    case CallTypes::facetimeaudio:
    case CallTypes::messages:
        return green;
    case CallTypes::skype:
    case CallTypes::slack:
    case CallTypes::telegram:
    case CallTypes::mail:
        return blue;
    case CallTypes::googleMeet:
    case CallTypes::googleMeetNew:
    case CallTypes::zoom:
    case CallTypes::webex:
    case CallTypes::jitsi:
        return dark ? QColor(Qt::white) : grey;
    case CallTypes::notRecognized:
        break;
    }
    return Qt::white;
}

QColor CallKindStyle::badgeColor(const QString &rawValue)
{
    switch (kindFor(rawValue).kind()) {
    case CallTypes::telephone:
    case CallTypes::facetime:
    case CallTypes::facetimeaudio:
    case CallTypes::messages:
        return green;
    case CallTypes::mail:
    case CallTypes::skype:
    case CallTypes::telegram:
        return blue;
    case CallTypes::googleMeet:
    case CallTypes::googleMeetNew:
    case CallTypes::zoom:
    case CallTypes::webex:
        return Qt::white;
    default:
        return Qt::transparent;
    }
}

QColor CallKindStyle::badgeRingColor(const QString &rawValue, bool dark)
{
    switch (kindFor(rawValue).kind()) {
    case CallTypes::skype:
    case CallTypes::telegram:
        return dark ? blue : grey;
    case CallTypes::googleMeet:
    case CallTypes::googleMeetNew:
    case CallTypes::zoom:
    case CallTypes::webex:
        return dark ? QColor(Qt::white) : grey;
    default:
        return Qt::transparent;
    }
}

QColor CallKindStyle::keyTagColor(const QString &rawValue)
{
    switch (kindFor(rawValue).kind()) {
    case CallTypes::telephone:
    case CallTypes::facetime:
    case CallTypes::facetimeaudio:
    case CallTypes::messages:
        return green;
    case CallTypes::skype:
    case CallTypes::slack:
    case CallTypes::telegram:
    case CallTypes::mail:
        return blue;
    default:
        return Qt::white;
    }
}

QColor CallKindStyle::chipColor(int detailGroup)
{
    switch (detailGroup) {
    case 0:
        return green;
    case 1:
        return blue;
    default:
        return orange;
    }
}
