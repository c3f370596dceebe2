// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ContactAvatar.h"

#include "CallKindStyle.h"
#include "ui/contacts/ContactPhotoImageProvider.h"

#include <QRandomGenerator>
#include <QTextBoundaryFinder>

namespace {

// The first user-perceived character: an accented letter or an emoji
// written as several code units stays whole.
QString firstCharacter(const QString &text)
{
    if (text.isEmpty())
        return {};
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    const qsizetype end = graphemes.toNextBoundary();
    return text.left(end > 0 ? end : 1);
}

} // namespace

QString ContactAvatar::initials(const Contact &contact)
{
    return firstCharacter(contact.contact().givenName())
        + firstCharacter(contact.contact().familyName());
}

QUrl ContactAvatar::photoSource(const Contact &contact)
{
    const QByteArray encoded = contact.contact().encodedImageData();
    if (encoded.isEmpty())
        return {};
    return ContactPhotoImageProvider::sourceFor(contact.id(), encoded);
}

QList<QColor> ContactAvatar::defaultRingColors()
{
    return { CallKindStyle::red,    CallKindStyle::green,  CallKindStyle::blue,
             CallKindStyle::yellow, CallKindStyle::orange, CallKindStyle::purple,
             CallKindStyle::pink };
}

QColor ContactAvatar::randomRingColor(const QList<QColor> &colors)
{
    if (colors.isEmpty())
        return CallKindStyle::yellow;
    return colors.at(QRandomGenerator::global()->bounded(colors.size()));
}
