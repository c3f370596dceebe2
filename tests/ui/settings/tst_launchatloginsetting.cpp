// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestMain.h"
#include "platform/LaunchAtLogin.h"
#include "ui/settings/LaunchAtLoginSetting.h"

#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>

namespace {

// A launch-at-login service that can be told to refuse changes.
class FakeLaunchAtLogin final : public LaunchAtLogin
{
public:
    bool enabled = false;
    bool refuses = false;
    int requests = 0;

    bool isEnabled() const override { return enabled; }
    bool setEnabled(bool on) override
    {
        ++requests;
        if (refuses)
            return false;
        enabled = on;
        return true;
    }
};

} // namespace

class TestLaunchAtLoginSetting : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void switchesTheDesktopsAutostartEntry();
    void refusedChangeShowsTheRealStateAgain();
    void refreshSeesChangesMadeElsewhere();
};

void TestLaunchAtLoginSetting::cleanup()
{
    LaunchAtLogin::setShared(nullptr);
}

// The shared service is the real XDG autostart one, for this executable.
void TestLaunchAtLoginSetting::switchesTheDesktopsAutostartEntry()
{
    const QString entry = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/autostart/" RINGLOFT_APP_ID ".desktop");
    LaunchAtLoginSetting setting;
    QVERIFY(!setting.isEnabled());
    QSignalSpy changed(&setting, &LaunchAtLoginSetting::enabledChanged);

    setting.setEnabled(true);
    QVERIFY(setting.isEnabled());
    QVERIFY(QFile::exists(entry));
    QVERIFY(LaunchAtLoginSetting().isEnabled());

    setting.setEnabled(false);
    QVERIFY(!setting.isEnabled());
    QVERIFY(!QFile::exists(entry));
    QCOMPARE(changed.size(), 2);
}

void TestLaunchAtLoginSetting::refusedChangeShowsTheRealStateAgain()
{
    auto service = std::make_shared<FakeLaunchAtLogin>();
    service->refuses = true;
    LaunchAtLogin::setShared(service);
    LaunchAtLoginSetting setting;
    QSignalSpy changed(&setting, &LaunchAtLoginSetting::enabledChanged);

    setting.setEnabled(true);

    QCOMPARE(service->requests, 1);
    QVERIFY(!setting.isEnabled());
    QCOMPARE(changed.size(), 1);
}

void TestLaunchAtLoginSetting::refreshSeesChangesMadeElsewhere()
{
    auto service = std::make_shared<FakeLaunchAtLogin>();
    LaunchAtLogin::setShared(service);
    LaunchAtLoginSetting setting;
    QSignalSpy changed(&setting, &LaunchAtLoginSetting::enabledChanged);

    setting.refresh();
    QCOMPARE(changed.size(), 0);
    service->enabled = true;
    setting.refresh();
    QVERIFY(setting.isEnabled());
    QCOMPARE(changed.size(), 1);
}

RINGLOFT_TEST_MAIN(TestLaunchAtLoginSetting)
#include "tst_launchatloginsetting.moc"
