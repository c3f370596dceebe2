// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QCache>
#include <QImage>
#include <QMutex>
#include <QQuickImageProvider>
#include <QString>
#include <QUrl>

// image://contactphoto/<version>/<identifier>: the photo of a contact of
// the store, decoded on Qt Quick's image thread, never on the main thread.
// Each photo is decoded once and kept (up to a few megabytes) for the
// avatars that show it again.
class ContactPhotoImageProvider : public QQuickImageProvider
{
public:
    static constexpr QLatin1StringView providerId { "contactphoto" };

    ContactPhotoImageProvider();

    // The source for the photo `encodedPhoto` of the contact `identifier`.
    static QUrl sourceFor(const QString &identifier, const QByteArray &encodedPhoto);

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

private:
    QMutex m_mutex;
    // Keyed by the whole id (version and identifier); cost in kilobytes.
    QCache<QString, QImage> m_decoded;
};
