// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FakePlatform.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>

// What QML tests need from outside QML (import RingloftTest): the stored
// preferences as the store holds them, and the fake desktop.
class TestSupport : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit TestSupport(QObject *parent = nullptr);
    ~TestSupport() override;

    // Empties the preferences store: the next StoredPreferences reads the
    // defaults.
    Q_INVOKABLE void clearPreferences();
    // The value stored under `key`, undefined when none is.
    Q_INVOKABLE QVariant storedValue(const QString &key) const;

    // Where a test saves a picture of a screen for review: the build's
    // review folder (RINGLOFT_REVIEW_DIR), or the test's home when unset.
    Q_INVOKABLE QString reviewFile(const QString &name) const;

    // Puts the fake desktop in place (until the test ends) and forgets what
    // it opened so far.
    Q_INVOKABLE void useFakePlatform();
    // The URLs the fake desktop was asked to open.
    Q_INVOKABLE QStringList openedUrls() const;

private:
    std::unique_ptr<FakePlatform> m_platform;
};
