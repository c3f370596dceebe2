// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What the About tab shows beyond its texts: the application's version and
// web site, and opening the site's links in the default browser.
class AboutSettings : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QString version READ version CONSTANT FINAL)
    Q_PROPERTY(QString websiteUrl READ websiteUrl CONSTANT FINAL)

public:
    explicit AboutSettings(QObject *parent = nullptr);

    static QString version();
    static QString websiteUrl();

    // Hands a web link (http or https) to the desktop; anything else is
    // refused. False when the link was refused; the desktop's own refusal
    // comes later and is only logged.
    Q_INVOKABLE bool openLink(const QString &link);
};
