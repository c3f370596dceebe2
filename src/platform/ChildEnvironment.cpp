// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChildEnvironment.h"

namespace ChildEnvironment {

const QStringList &withheldVariables()
{
    static const QStringList variables { QStringLiteral("WEATHER_API_KEY") };
    return variables;
}

QProcessEnvironment childEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &variable : withheldVariables())
        environment.remove(variable);
    return environment;
}

} // namespace ChildEnvironment
