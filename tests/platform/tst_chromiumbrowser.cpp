// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real detached browser start, with a script standing in for Chromium.
#include "TestMain.h"
#include "platform/AppPaths.h"
#include "platform/ChromiumBrowser.h"

#include <QFile>
#include <QFileInfo>

class TestChromiumBrowser : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void findsConfiguredThenKnownNames();
    void startsWithOwnPrivateProfile();
    void refusesNonWebAddresses();
    void reportsMissingBrowser();
    void browserGetsNoSecrets();

private:
    QString installFakeBrowser(const QString &name);
    QString m_bin;
    QString m_argumentsFile;
};

void TestChromiumBrowser::initTestCase()
{
    m_bin = RingloftTest::home() + QStringLiteral("/bin");
    m_argumentsFile = RingloftTest::home() + QStringLiteral("/browser-arguments");
    qputenv("PATH", QFile::encodeName(m_bin));
}

// The weather key of Ringloft's environment stays Ringloft's.
void TestChromiumBrowser::browserGetsNoSecrets()
{
    const QString environmentFile = RingloftTest::home() + QStringLiteral("/browser-environment");
    const QString path = m_bin + QStringLiteral("/chromium");
    QVERIFY(RingloftTest::writeFile(path,
                                    "#!/bin/sh\n/usr/bin/env > \""
                                        + QFile::encodeName(environmentFile) + ".part\"\n/bin/mv \""
                                        + QFile::encodeName(environmentFile) + ".part\" \""
                                        + QFile::encodeName(environmentFile) + "\"\n"));
    QFile::setPermissions(path,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("WEATHER_API_KEY", "secret-key-0123");
    DetachedChromiumBrowser browser;
    std::optional<ChromiumBrowser::OpenResult> result;
    browser.open(QUrl(QStringLiteral("https://meet.google.com/new")),
                 [&](const ChromiumBrowser::OpenResult &r) { result = r; });
    qunsetenv("WEATHER_API_KEY");
    QVERIFY(result && result->succeeded());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(environmentFile), 10000);
    QFile file(environmentFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray environment = file.readAll();
    QVERIFY(!environment.contains("WEATHER_API_KEY"));
    QVERIFY(!environment.contains("secret-key-0123"));
    // The rest of the environment is passed on.
    QVERIFY(environment.contains("\nHOME=") || environment.startsWith("HOME="));
    QFile::remove(path);
}

QString TestChromiumBrowser::installFakeBrowser(const QString &name)
{
    QString path = m_bin + u'/' + name;
    RingloftTest::writeFile(path,
                            "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                                + QFile::encodeName(m_argumentsFile) + ".part\"\n/bin/mv \""
                                + QFile::encodeName(m_argumentsFile) + ".part\" \""
                                + QFile::encodeName(m_argumentsFile) + "\"\n");
    QFile::setPermissions(path,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

void TestChromiumBrowser::findsConfiguredThenKnownNames()
{
    QCOMPARE(findChromiumExecutable(), QString());
    const QString chromium = installFakeBrowser(QStringLiteral("chromium"));
    QCOMPARE(findChromiumExecutable(), chromium);
    const QString chrome = installFakeBrowser(QStringLiteral("google-chrome"));
    QCOMPARE(findChromiumExecutable(), chrome);
    const QString brave = installFakeBrowser(QStringLiteral("brave-browser"));
    QCOMPARE(findChromiumExecutable(QStringLiteral("brave-browser")), brave);
    QCOMPARE(findChromiumExecutable(brave), brave);
    QCOMPARE(findChromiumExecutable(QStringLiteral("/nonexistent/chrome")), chrome);
    QFile::remove(chrome);
    QFile::remove(brave);
}

void TestChromiumBrowser::startsWithOwnPrivateProfile()
{
    installFakeBrowser(QStringLiteral("chromium"));
    DetachedChromiumBrowser browser;
    std::optional<ChromiumBrowser::OpenResult> result;
    browser.open(QUrl(QStringLiteral("https://meet.google.com/new")),
                 [&](const ChromiumBrowser::OpenResult &r) { result = r; });
    QVERIFY(result && result->succeeded());
    QCOMPARE(result->applicationId, QStringLiteral("chromium"));

    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_argumentsFile), 10000);
    QFile file(m_argumentsFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList arguments
        = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    const QString profile = AppPaths::browserProfileDirectory();
    QVERIFY(arguments.contains(QStringLiteral("--user-data-dir=") + profile));
    QCOMPARE(arguments.last(), QStringLiteral("https://meet.google.com/new"));
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
        | QFileDevice::ExeOther;
    QCOMPARE(QFileInfo(profile).permissions() & others, QFileDevice::Permissions());
}

void TestChromiumBrowser::refusesNonWebAddresses()
{
    installFakeBrowser(QStringLiteral("chromium"));
    DetachedChromiumBrowser browser;
    for (const char *address : { "file:///etc/passwd", "javascript:alert(1)", "tel://600" }) {
        std::optional<ChromiumBrowser::OpenResult> result;
        browser.open(QUrl(QString::fromLatin1(address)),
                     [&](const ChromiumBrowser::OpenResult &r) { result = r; });
        QVERIFY(result);
        QVERIFY2(!result->succeeded(), address);
    }
}

void TestChromiumBrowser::reportsMissingBrowser()
{
    QFile::remove(m_bin + QStringLiteral("/chromium"));
    DetachedChromiumBrowser browser;
    std::optional<ChromiumBrowser::OpenResult> result;
    browser.open(QUrl(QStringLiteral("https://meet.jit.si/x")),
                 [&](const ChromiumBrowser::OpenResult &r) { result = r; });
    QVERIFY(result && !result->succeeded());
    QCOMPARE(result->error, QStringLiteral("No Chromium-family browser is installed"));
}

RINGLOFT_TEST_MAIN(TestChromiumBrowser)
#include "tst_chromiumbrowser.moc"
