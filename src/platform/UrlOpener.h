// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The desktop's URL-opening service: hands a URL to the application the
// user's desktop associates with its scheme.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;

    // Whether some application on this desktop opens links of `scheme`.
    virtual bool hasHandler(const QString &scheme) const = 0;

    // Hands the URL text over, exactly as written, without waiting for the
    // application. False when it could not be handed over at all.
    virtual bool open(const QString &url) = 0;
};

// xdg-open, started detached with the URL as its only argument (never
// through a shell); inside Flatpak the OpenURI portal.
class DesktopUrlOpener final : public UrlOpener
{
public:
    bool hasHandler(const QString &scheme) const override;
    bool open(const QString &url) override;
};
