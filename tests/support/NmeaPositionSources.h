// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "welcome/PositionSourceProvider.h"

#include <QBuffer>
#include <QGeoCoordinate>
#include <QList>
#include <QNmeaPositionInfoSource>

#include <cmath>

// An RMC sentence with a fix at `latitude`, `longitude` (NMEA's ddmm.mmmm).
inline QByteArray rmcSentence(double latitude, double longitude)
{
    auto degreesMinutes = [](double value, int degreeDigits) -> QByteArray {
        const double absolute = std::abs(value);
        const int degrees = int(absolute);
        const double minutes = (absolute - degrees) * 60;
        return QByteArray::number(degrees).rightJustified(degreeDigits, '0')
            + QByteArray::number(minutes, 'f', 4).rightJustified(7, '0');
    };
    const QByteArray body = QByteArray(
        "GPRMC,120000.00,A," + degreesMinutes(latitude, 2) + (latitude < 0 ? ",S," : ",N,")
        + degreesMinutes(longitude, 3) + (longitude < 0 ? ",W," : ",E,") + "0.0,0.0,010624,,,A");
    char checksum = 0;
    for (const char c : body)
        checksum = char(checksum ^ c);
    return '$' + body + '*'
        + QByteArray::number(uchar(checksum), 16).toUpper().rightJustified(2, '0') + "\r\n";
}

// Each new source replays the next recorded fix through Qt's NMEA source.
class NmeaPositionSources final : public PositionSourceProvider
{
public:
    QList<QGeoCoordinate> fixes;
    int created = 0;

    bool locationServicesEnabled() const override { return true; }
    QGeoPositionInfoSource *createSource(QObject *parent) override
    {
        const QGeoCoordinate fix = fixes.value(created++, fixes.last());
        auto *source = new QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode, parent);
        auto *buffer = new QBuffer(source);
        buffer->setData(rmcSentence(fix.latitude(), fix.longitude()).repeated(3));
        buffer->open(QIODevice::ReadOnly);
        source->setDevice(buffer);
        return source;
    }
};
