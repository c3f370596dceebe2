// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "welcome/SecretStore.h"

#include <QPointer>
#include <QStringList>
#include <QTimer>

// A secret store holding at most one secret, answering from the event loop
// as the real one does.
class FakeSecretStore final : public SecretStore
{
public:
    std::optional<QString> secret;
    QStringList readsAsked; // "service/key"

    void read(const QString &service, const QString &key, QObject *context, Answer answer) override
    {
        readsAsked.append(service + u'/' + key);
        QPointer<QObject> guard(context);
        QTimer::singleShot(0, [guard, answer = std::move(answer), value = secret] {
            if (guard)
                answer(value);
        });
    }
};
