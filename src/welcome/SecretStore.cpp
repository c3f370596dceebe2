// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SecretStore.h"

#include "WelcomeLog.h"

#include <QPointer>
#include <qt6keychain/keychain.h>

void KeychainSecretStore::read(const QString &service, const QString &key, QObject *context,
                               Answer answer)
{
    auto *job = new QKeychain::ReadPasswordJob(service);
    job->setKey(key);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    QObject::connect(job, &QKeychain::Job::finished, context, [job, answer = std::move(answer)] {
        if (job->error() != QKeychain::NoError) {
            qCDebug(lcWelcome) << "secret store read failed:" << job->error();
            answer(std::nullopt);
            return;
        }
        answer(job->textData());
    });
    job->start();
}
