// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "CallKindStyle.h"

#include <array>

const QColor CallKindStyle::green = QColor(0x34, 0xc7, 0x59);
const QColor CallKindStyle::blue = QColor(0x00, 0x7a, 0xff);
const QColor CallKindStyle::orange = QColor(0xff, 0x95, 0x00);
const QColor CallKindStyle::grey = QColor(0x8e, 0x8e, 0x93);
const QColor CallKindStyle::red = QColor(0xff, 0x3b, 0x30);
const QColor CallKindStyle::yellow = QColor(0xff, 0xcc, 0x00);
const QColor CallKindStyle::purple = QColor(0xaf, 0x52, 0xde);
const QColor CallKindStyle::pink = QColor(0xff, 0x2d, 0x55);

namespace {

// A colour of the table below; some follow the appearance.
enum class Tint {
    none, // transparent
    white,
    green,
    blue,
    greyOrWhite, // grey when light, white when dark
    greyOrBlue, // grey when light, blue when dark
};

struct KindStyle
{
    Tint ring;
    Tint badge;
    Tint badgeRing;
    Tint keyTag;
    bool isContactKind;
};

// In the order of CallTypes::Kind.
constexpr std::array<KindStyle, CallTypes::caseCount> styles { {
    // ring, badge, badge ring, key tag, contact kind
    { Tint::green, Tint::green, Tint::none, Tint::green, true }, // telephone
    { Tint::green, Tint::green, Tint::none, Tint::green, true }, // facetime
    { Tint::green, Tint::green, Tint::none, Tint::green, true }, // facetimeaudio
    { Tint::green, Tint::green, Tint::none, Tint::green, true }, // messages
    { Tint::blue, Tint::blue, Tint::greyOrBlue, Tint::blue, false }, // skype
    { Tint::blue, Tint::none, Tint::none, Tint::blue, false }, // slack
    { Tint::blue, Tint::blue, Tint::greyOrBlue, Tint::blue, false }, // telegram
    { Tint::blue, Tint::blue, Tint::none, Tint::blue, true }, // mail
    { Tint::greyOrWhite, Tint::white, Tint::greyOrWhite, Tint::white, false }, // googleMeet
    { Tint::greyOrWhite, Tint::white, Tint::greyOrWhite, Tint::white, false }, // googleMeetNew
    { Tint::greyOrWhite, Tint::white, Tint::greyOrWhite, Tint::white, false }, // zoom
    { Tint::greyOrWhite, Tint::white, Tint::greyOrWhite, Tint::white, false }, // webex
    { Tint::greyOrWhite, Tint::none, Tint::none, Tint::white, false }, // jitsi
    { Tint::white, Tint::none, Tint::none, Tint::white, false }, // notRecognized
} };

// A value outside the enumeration (QML passes plain numbers) reads as not
// recognized.
const KindStyle &styleOf(CallTypes::Kind kind)
{
    const auto index = size_t(kind);
    return styles.at(index < styles.size() ? index : size_t(CallTypes::notRecognized));
}

CallTypes typeOf(CallTypes::Kind kind)
{
    return size_t(kind) < size_t(CallTypes::caseCount) ? CallTypes(kind) : CallTypes();
}

QColor colorOf(Tint tint, bool dark)
{
    switch (tint) {
    case Tint::none:
        return Qt::transparent;
    case Tint::white:
        return Qt::white;
    case Tint::green:
        return CallKindStyle::green;
    case Tint::blue:
        return CallKindStyle::blue;
    case Tint::greyOrWhite:
        return dark ? QColor(Qt::white) : CallKindStyle::grey;
    case Tint::greyOrBlue:
        return dark ? CallKindStyle::blue : CallKindStyle::grey;
    }
    return Qt::transparent;
}

} // namespace

QString CallKindStyle::typeName(CallTypes::Kind kind)
{
    return typeOf(kind).typeName();
}

QString CallKindStyle::iconName(CallTypes::Kind kind)
{
    return typeOf(kind).icon().name;
}

bool CallKindStyle::isContactKind(CallTypes::Kind kind)
{
    return styleOf(kind).isContactKind;
}

QColor CallKindStyle::ringColor(CallTypes::Kind kind, bool dark)
{
    return colorOf(styleOf(kind).ring, dark);
}

QColor CallKindStyle::badgeColor(CallTypes::Kind kind)
{
    return colorOf(styleOf(kind).badge, false);
}

QColor CallKindStyle::badgeRingColor(CallTypes::Kind kind, bool dark)
{
    return colorOf(styleOf(kind).badgeRing, dark);
}

QColor CallKindStyle::keyTagColor(CallTypes::Kind kind)
{
    return colorOf(styleOf(kind).keyTag, false);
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
