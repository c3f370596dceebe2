// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QQuickImageProvider>

// Draws other applications' icons for QML, registered on the engine as
// "appicon": the id is what a desktop entry's Icon key holds, a theme icon
// name or an absolute path.
//
//     Image { source: "image://appicon/" + encodeURIComponent(icon) }
//
// A transparent image when the icon cannot be found.
class ApplicationIconProvider : public QQuickImageProvider
{
public:
    static inline const QString providerId = QStringLiteral("appicon");

    ApplicationIconProvider();

    QPixmap requestPixmap(const QString &id, QSize *size, const QSize &requestedSize) override;
};
