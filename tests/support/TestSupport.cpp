// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"

#include "TestMain.h"

#include <QDir>
#include <QSettings>

TestSupport::TestSupport(QObject *parent)
    : QObject(parent)
{
}

TestSupport::~TestSupport() = default;

void TestSupport::clearPreferences()
{
    QSettings settings;
    settings.clear();
    settings.sync();
}

QVariant TestSupport::storedValue(const QString &key) const
{
    const QSettings settings;
    return settings.contains(key) ? settings.value(key) : QVariant();
}

void TestSupport::useFakePlatform()
{
    m_platform.reset();
    m_platform = std::make_unique<FakePlatform>();
}

QStringList TestSupport::openedUrls() const
{
    return m_platform ? m_platform->urlOpener->opened : QStringList();
}

QString TestSupport::reviewFile(const QString &name) const
{
    QString folder = qEnvironmentVariable("RINGLOFT_REVIEW_DIR");
    if (folder.isEmpty())
        folder = RingloftTest::home() + QStringLiteral("/review");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}
