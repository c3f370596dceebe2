// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// Reads fields of a JSON object by their exact types, the way the web
// service documents are decoded: a required key must be present and not
// null; an optional one may be absent or null; an integer refuses a number
// with a fraction; a float takes any number. The first violation is kept and
// every later read fails, so a whole document is accepted or refused at once.
class StrictJson
{
public:
    // Parses `json`, which must hold an object; the reader records the
    // failure otherwise and the object is empty.
    QJsonObject document(const QByteArray &json);

    bool ok() const { return m_error.isEmpty(); }
    const QString &error() const { return m_error; }

    qint64 integer(const QJsonObject &object, QLatin1StringView key);
    std::optional<qint64> optionalInteger(const QJsonObject &object, QLatin1StringView key);
    double number(const QJsonObject &object, QLatin1StringView key);
    std::optional<double> optionalNumber(const QJsonObject &object, QLatin1StringView key);
    QString text(const QJsonObject &object, QLatin1StringView key);
    QJsonObject object(const QJsonObject &object, QLatin1StringView key);
    std::optional<QJsonObject> optionalObject(const QJsonObject &object, QLatin1StringView key);
    QJsonArray array(const QJsonObject &object, QLatin1StringView key);

    // An element of an array that must be an object.
    QJsonObject element(const QJsonValue &value, QLatin1StringView arrayKey);

    void fail(const QString &reason);

private:
    // The value under `key`, or nothing when it is absent or null; a
    // required key that is missing records the failure.
    std::optional<QJsonValue> value(const QJsonObject &object, QLatin1StringView key,
                                    bool required);
    void wrongType(QLatin1StringView key, const char *expected);

    QString m_error;
};
