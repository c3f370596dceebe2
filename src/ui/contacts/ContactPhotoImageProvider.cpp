// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ContactPhotoImageProvider.h"

#include "contacts/ContactStoreManager.h"

#include <QCryptographicHash>
#include <QMutexLocker>
#include <QPainter>
#include <QPainterPath>

namespace {

// The photo stretched to `size` (its own when invalid) and cut to a disc.
QImage circular(const QImage &photo, QSize size)
{
    if (photo.isNull())
        return {};
    if (!size.isValid())
        size = photo.size();
    QImage disc(size, QImage::Format_ARGB32_Premultiplied);
    disc.fill(Qt::transparent);
    QPainter painter(&disc);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath path;
    path.addEllipse(QRectF(QPointF(0, 0), QSizeF(size)));
    painter.setClipPath(path);
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(size)), photo);
    return disc;
}

} // namespace

ContactPhotoImageProvider::ContactPhotoImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image,
                          QQuickImageProvider::ForceAsynchronousImageLoading)
{
    m_decoded.setMaxCost(8 * 1024);
}

QUrl ContactPhotoImageProvider::sourceFor(const QString &identifier, const QByteArray &encodedPhoto)
{
    // A short digest of the photo as stored names its version.
    const QByteArray version
        = QCryptographicHash::hash(encodedPhoto, QCryptographicHash::Md5).toHex().left(12);
    QUrl url;
    url.setScheme(QStringLiteral("image"));
    url.setHost(providerId);
    url.setPath(u'/' + QString::fromLatin1(version) + u'/' + identifier);
    return url;
}

QImage ContactPhotoImageProvider::requestImage(const QString &id, QSize *size,
                                               const QSize &requestedSize)
{
    const qsizetype slash = id.indexOf(u'/');
    const QString identifier = slash < 0 ? QString() : id.mid(slash + 1);
    const QString key = id + u'@' + QString::number(requestedSize.width()) + u'x'
        + QString::number(requestedSize.height());

    QImage image;
    {
        QMutexLocker lock(&m_mutex);
        if (const QImage *cached = m_decoded.object(key))
            image = *cached;
    }
    if (image.isNull() && !identifier.isEmpty()) {
        if (const std::optional<Contact> contact
            = ContactStoreManager::shared().fetchContact(identifier)) {
            image = circular(QImage::fromData(contact->contact().thumbnailImageData()),
                             requestedSize);
        }
        if (!image.isNull()) {
            QMutexLocker lock(&m_mutex);
            m_decoded.insert(key, new QImage(image),
                             qMax<qsizetype>(1, image.sizeInBytes() / 1024));
        }
    }
    if (size)
        *size = image.size();
    return image;
}
