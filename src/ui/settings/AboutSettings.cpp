// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "AboutSettings.h"

#include "calls/CallsManager.h"
#include "platform/UrlOpener.h"
#include "ui/UiLog.h"

#include <QLoggingCategory>
#include <QUrl>

AboutSettings::AboutSettings(QObject *parent)
    : QObject(parent)
{
}

QString AboutSettings::version()
{
    return QStringLiteral(RINGLOFT_VERSION);
}

QString AboutSettings::websiteUrl()
{
    return QStringLiteral("https://ringloft.app");
}

bool AboutSettings::openLink(const QString &link)
{
    const QUrl url(link, QUrl::StrictMode);
    const QString scheme = url.scheme();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
        qCWarning(lcSettings) << "not a web link:" << link;
        return false;
    }
    CallsManager::shared().urlOpener().open(
        url.toString(QUrl::FullyEncoded), [link](bool handedOver) {
            if (!handedOver)
                qCWarning(lcSettings) << "the desktop did not open" << link;
        });
    return true;
}
