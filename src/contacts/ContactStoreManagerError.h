// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ContactStore.h"

#include <QString>

// What went wrong while reading the contact store. Every case but
// `permissionError` carries the store's own error; `description()` is the
// sentence shown to the user.
class ContactStoreManagerError
{
public:
    enum class Kind {
        fetchError,
        containerError,
        contactWithContactIDNotFound,
        permissionError,
    };

    static ContactStoreManagerError fetchError(ContactStoreError error)
    {
        return { Kind::fetchError, std::move(error) };
    }
    static ContactStoreManagerError containerError(ContactStoreError error)
    {
        return { Kind::containerError, std::move(error) };
    }
    static ContactStoreManagerError contactWithContactIDNotFound(ContactStoreError error)
    {
        return { Kind::contactWithContactIDNotFound, std::move(error) };
    }
    static ContactStoreManagerError permissionError() { return { Kind::permissionError, {} }; }

    Kind kind() const { return m_kind; }
    const ContactStoreError &underlyingError() const { return m_error; }
    QString id() const;
    QString description() const;

    bool operator==(const ContactStoreManagerError &) const = default;

private:
    ContactStoreManagerError(Kind kind, ContactStoreError error)
        : m_kind(kind)
        , m_error(std::move(error))
    {
    }

    Kind m_kind;
    ContactStoreError m_error;
};
