// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// The desktop's store of secrets. Reading is asynchronous: the store may
// have to be unlocked first.
class SecretStore
{
public:
    virtual ~SecretStore() = default;

    // The secret stored for `service` and `key`, or nothing when there is
    // none or the store cannot be reached. `answer` is called later on the
    // main thread, unless `context` is gone by then.
    using Answer = std::function<void(std::optional<QString> secret)>;
    virtual void read(const QString &service, const QString &key, QObject *context, Answer answer)
        = 0;
};

// The Secret Service (GNOME Keyring, KeePassXC, KWallet's bridge) through
// QtKeychain; never a plain file.
class KeychainSecretStore final : public SecretStore
{
public:
    void read(const QString &service, const QString &key, QObject *context, Answer answer) override;
};
