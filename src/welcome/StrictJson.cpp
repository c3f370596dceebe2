// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "StrictJson.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QVariant>

#include <cmath>

namespace {

// Qt's reader keeps a number written without fraction or exponent as an
// integer; anything else arrives as a double, which an integer field takes
// only when it has no fractional part and fits.
std::optional<qint64> asInteger(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const QVariant variant = value.toVariant();
    if (variant.typeId() == QMetaType::LongLong)
        return variant.toLongLong();
    const double number = value.toDouble();
    if (!std::isfinite(number) || std::trunc(number) != number || number < -0x1p63
        || number >= 0x1p63)
        return std::nullopt;
    return qint64(number);
}

} // namespace

void StrictJson::fail(const QString &reason)
{
    if (m_error.isEmpty())
        m_error = reason;
}

void StrictJson::wrongType(QLatin1StringView key, const char *expected)
{
    fail(QLatin1String("\"") + key + QLatin1String("\" is not ") + QLatin1String(expected));
}

std::optional<QJsonValue> StrictJson::value(const QJsonObject &object, QLatin1StringView key,
                                            bool required)
{
    if (!ok())
        return std::nullopt;
    const QJsonValue found = object.value(key);
    if (found.isUndefined() || found.isNull()) {
        if (required)
            fail(QLatin1String("\"") + key + QLatin1String("\" is missing"));
        return std::nullopt;
    }
    return found;
}

qint64 StrictJson::integer(const QJsonObject &object, QLatin1StringView key)
{
    if (!value(object, key, true))
        return 0;
    return optionalInteger(object, key).value_or(0);
}

std::optional<qint64> StrictJson::optionalInteger(const QJsonObject &object, QLatin1StringView key)
{
    const auto found = value(object, key, false);
    if (!found)
        return std::nullopt;
    const auto integer = asInteger(*found);
    if (!integer)
        wrongType(key, "an integer");
    return integer;
}

double StrictJson::number(const QJsonObject &object, QLatin1StringView key)
{
    if (!value(object, key, true))
        return 0;
    return optionalNumber(object, key).value_or(0);
}

std::optional<double> StrictJson::optionalNumber(const QJsonObject &object, QLatin1StringView key)
{
    const auto found = value(object, key, false);
    if (!found)
        return std::nullopt;
    if (!found->isDouble()) {
        wrongType(key, "a number");
        return std::nullopt;
    }
    return found->toDouble();
}

QString StrictJson::text(const QJsonObject &object, QLatin1StringView key)
{
    const auto found = value(object, key, true);
    if (!found)
        return {};
    if (!found->isString()) {
        wrongType(key, "a text");
        return {};
    }
    return found->toString();
}

QJsonObject StrictJson::object(const QJsonObject &object, QLatin1StringView key)
{
    if (!value(object, key, true))
        return {};
    return optionalObject(object, key).value_or(QJsonObject());
}

std::optional<QJsonObject> StrictJson::optionalObject(const QJsonObject &object,
                                                      QLatin1StringView key)
{
    const auto found = value(object, key, false);
    if (!found)
        return std::nullopt;
    if (!found->isObject()) {
        wrongType(key, "an object");
        return std::nullopt;
    }
    return found->toObject();
}

QJsonArray StrictJson::array(const QJsonObject &object, QLatin1StringView key)
{
    const auto found = value(object, key, true);
    if (!found)
        return {};
    if (!found->isArray()) {
        wrongType(key, "an array");
        return {};
    }
    return found->toArray();
}

QJsonObject StrictJson::element(const QJsonValue &value, QLatin1StringView arrayKey)
{
    if (!ok())
        return {};
    if (!value.isObject()) {
        fail(QLatin1String("an element of \"") + arrayKey + QLatin1String("\" is not an object"));
        return {};
    }
    return value.toObject();
}

QJsonObject StrictJson::document(const QByteArray &json)
{
    QJsonParseError parseError;
    const QJsonDocument parsed = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        fail(parseError.errorString());
    else if (!parsed.isObject())
        fail(QStringLiteral("the document is not an object"));
    return parsed.object();
}
