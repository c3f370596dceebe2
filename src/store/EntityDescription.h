// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLatin1StringView>
#include <QStringView>

#include <span>

class ManagedObject;

// The shape of one entity: its name (also its table's), and its attributes
// in a fixed order (also its columns'). Every name that reaches SQL text
// comes from these tables, never from a caller.
struct AttributeDescription
{
    enum class Type {
        text, // optional text
        date, // optional moment, kept as milliseconds since the epoch (UTC)
        int32, // 32-bit signed integer, 0 unless set
    };
    QLatin1StringView name;
    Type type;
};

struct EntityDescription
{
    QLatin1StringView name;
    std::span<const AttributeDescription> attributes;
    ManagedObject *(*create)();

    // Index of the attribute called `key`, or -1.
    int attributeIndex(QStringView key) const
    {
        for (size_t i = 0; i < attributes.size(); ++i) {
            if (key == attributes[i].name)
                return int(i);
        }
        return -1;
    }
    int attributeCount() const { return int(attributes.size()); }
};
