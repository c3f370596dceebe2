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

// A colour of the table below; most have a light and a dark version.
enum class Tint {
    none, // transparent
    white,
    green,
    blue,
    greyOrWhite, // grey on the light window, white on the dark one
    greyOrBlue, // grey on the light window, blue on the dark one
};

// What a colour is drawn as, which sets what it must stand out from: a
// ring or an icon on the window (3:1 against it), a disc bearing a white
// icon (3:1 against the window and under the icon), a fill bearing white
// text (4.5:1 under the text, 3:1 against the window).
enum class Use { ring, disc, fill };

struct Shades
{
    QRgb light;
    QRgb dark;
};

// Per tint and use, the light palette's colour and the dark one's.
struct TintShades
{
    Shades ring;
    Shades disc;
    Shades fill;
};

constexpr TintShades greenShades { { 0x248a3d, 0x34c759 },
                                   { 0x1f7a35, 0x248a3d },
                                   { 0x1f7a35, 0x24863c } };
constexpr TintShades blueShades { { 0x0a6ad8, 0x0a84ff },
                                  { 0x0a6ad8, 0x007aff },
                                  { 0x0a6ad8, 0x0072e6 } };
constexpr TintShades orangeShades { { 0xa65200, 0xbc5800 },
                                    { 0xa65200, 0xbc5800 },
                                    { 0xa65200, 0xbc5800 } };
constexpr QRgb lightGrey = 0x6d6d72;
constexpr QRgb darkBlue = 0x0a84ff;

QColor shade(const TintShades &shades, Use use, bool dark)
{
    const Shades &chosen
        = use == Use::ring ? shades.ring : (use == Use::disc ? shades.disc : shades.fill);
    return QColor::fromRgb(dark ? chosen.dark : chosen.light);
}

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
    { Tint::greyOrWhite, Tint::none, Tint::none, Tint::white, false }, // notRecognized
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

QColor colorOf(Tint tint, Use use, bool dark)
{
    switch (tint) {
    case Tint::none:
        return Qt::transparent;
    case Tint::white:
        return Qt::white;
    case Tint::green:
        return shade(greenShades, use, dark);
    case Tint::blue:
        return shade(blueShades, use, dark);
    case Tint::greyOrWhite:
        return dark ? QColor(Qt::white) : QColor::fromRgb(lightGrey);
    case Tint::greyOrBlue:
        return QColor::fromRgb(dark ? darkBlue : lightGrey);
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
    return colorOf(styleOf(kind).ring, Use::ring, dark);
}

QColor CallKindStyle::badgeColor(CallTypes::Kind kind, bool dark)
{
    return colorOf(styleOf(kind).badge, Use::disc, dark);
}

QColor CallKindStyle::badgeRingColor(CallTypes::Kind kind, bool dark)
{
    return colorOf(styleOf(kind).badgeRing, Use::ring, dark);
}

QColor CallKindStyle::keyTagColor(CallTypes::Kind kind, bool dark)
{
    return colorOf(styleOf(kind).keyTag, Use::fill, dark);
}

QColor CallKindStyle::keyTagTextColor(CallTypes::Kind kind)
{
    // Black on the white tags of the meetings, white on the coloured ones.
    return styleOf(kind).keyTag == Tint::white ? QColor(Qt::black) : QColor(Qt::white);
}

QColor CallKindStyle::chipColor(int detailGroup, bool dark)
{
    switch (detailGroup) {
    case 0:
        return shade(greenShades, Use::fill, dark);
    case 1:
        return shade(blueShades, Use::fill, dark);
    default:
        return shade(orangeShades, Use::fill, dark);
    }
}
