// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Result.h"

#include <QString>

// Why a launch failed. Each error carries a text; what the user sees is a
// fixed prefix for the kind of error followed by that text.
class CallsManagerError
{
public:
    enum class Kind {
        invalidNumber,
        invalidTelcoType,
        errorCreatingCall,
        errorCreatingTelco,
        errorCreatingeMail,
    };

    static CallsManagerError invalidNumber(QString text)
    {
        return { Kind::invalidNumber, std::move(text) };
    }
    static CallsManagerError invalidTelcoType(QString text)
    {
        return { Kind::invalidTelcoType, std::move(text) };
    }
    static CallsManagerError errorCreatingCall(QString text)
    {
        return { Kind::errorCreatingCall, std::move(text) };
    }
    static CallsManagerError errorCreatingTelco(QString text)
    {
        return { Kind::errorCreatingTelco, std::move(text) };
    }
    static CallsManagerError errorCreatingeMail(QString text)
    {
        return { Kind::errorCreatingeMail, std::move(text) };
    }

    // The same error, saying that no application on the desktop opens links
    // of `scheme`: the screens then say what to install.
    CallsManagerError withMissingHandler(QString scheme) &&
    {
        m_missingHandlerScheme = std::move(scheme);
        return std::move(*this);
    }

    Kind kind() const { return m_kind; }
    // The scheme no application opens, when that is why the launch failed.
    const QString &missingHandlerScheme() const { return m_missingHandlerScheme; }
    // The carried text.
    const QString &errorDescription() const { return m_text; }
    // The sentence shown to the user and logged: prefix + carried text.
    QString localizedDescription() const;

    bool operator==(const CallsManagerError &) const = default;

private:
    CallsManagerError(Kind kind, QString text)
        : m_kind(kind)
        , m_text(std::move(text))
    {
    }

    Kind m_kind;
    QString m_text;
    QString m_missingHandlerScheme;
};

// The outcome of a launch: the launched value, or an error.
using CallResult = Result<QString, CallsManagerError>;
