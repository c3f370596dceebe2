// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QGeoPositionInfoSource;
class QObject;

// Where the location service gets its positions from.
class PositionSourceProvider
{
public:
    virtual ~PositionSourceProvider() = default;

    // Whether this desktop can locate the user at all.
    virtual bool locationServicesEnabled() const = 0;

    // A new source owned by `parent`, or null when none can be made.
    virtual QGeoPositionInfoSource *createSource(QObject *parent) = 0;
};

// Qt Positioning's default source, which on the desktop is GeoClue2. The
// services count as enabled when a positioning plugin is installed and, for
// GeoClue2, when the system bus offers (or can start) its service.
class DesktopPositionSourceProvider final : public PositionSourceProvider
{
public:
    explicit DesktopPositionSourceProvider(const QString &desktopId);

    bool locationServicesEnabled() const override;
    QGeoPositionInfoSource *createSource(QObject *parent) override;

private:
    QString m_desktopId;
};
