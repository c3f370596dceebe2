// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestMain.h"
#include "platform/SchemeHandlerLookup.h"

#include <QDir>

// Each row lays out a small desktop: files under "config/" go to the user's
// configuration folder, files under "apps/" and "sysapps/" to two
// applications folders (user first).
using Files = QList<QPair<QString, QByteArray>>;
Q_DECLARE_METATYPE(Files)

namespace {

QByteArray entry(const char *mimeTypes, const char *extra = "")
{
    return QByteArray("[Desktop Entry]\nType=Application\nName=X\nExec=x %u\nMimeType=") + mimeTypes
        + "\n" + extra;
}

} // namespace

class TestSchemeHandlerLookup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void handlerFor_data();
    void handlerFor();
    void applicationHasTheEntrysNameAndIcon();
};

void TestSchemeHandlerLookup::handlerFor_data()
{
    QTest::addColumn<Files>("files");
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("handler");

    const QString kdeconnect = QStringLiteral("org.kde.kdeconnect.handler.desktop");
    const QString calls = QStringLiteral("org.gnome.Calls.desktop");

    QTest::newRow("nothing installed") << Files {} << QStringLiteral("tel") << QString();
    QTest::newRow("declared by an installed application")
        << Files { { QStringLiteral("sysapps/") + kdeconnect, entry("x-scheme-handler/tel;") } }
        << QStringLiteral("tel") << kdeconnect;
    QTest::newRow("scheme compared without case")
        << Files { { QStringLiteral("sysapps/") + kdeconnect, entry("x-scheme-handler/tel;") } }
        << QStringLiteral("TEL") << kdeconnect;
    QTest::newRow("other scheme only")
        << Files { { QStringLiteral("sysapps/") + kdeconnect, entry("x-scheme-handler/sms;") } }
        << QStringLiteral("tel") << QString();
    QTest::newRow("the user's default wins")
        << Files { { QStringLiteral("sysapps/") + kdeconnect, entry("x-scheme-handler/tel;") },
                   { QStringLiteral("sysapps/") + calls, entry("x-scheme-handler/tel;") },
                   { QStringLiteral("config/mimeapps.list"),
                     "[Default Applications]\nx-scheme-handler/tel=org.gnome.Calls.desktop;\n" } }
        << QStringLiteral("tel") << calls;
    QTest::newRow("default that is not installed falls through")
        << Files { { QStringLiteral("sysapps/") + kdeconnect, entry("x-scheme-handler/tel;") },
                   { QStringLiteral("config/mimeapps.list"),
                     "[Default Applications]\nx-scheme-handler/tel=gone.desktop\n" } }
        << QStringLiteral("tel") << kdeconnect;
    QTest::newRow("removed association") << Files {
        { QStringLiteral("sysapps/") + kdeconnect, entry("x-scheme-handler/tel;") },
        { QStringLiteral("config/mimeapps.list"),
          "[Removed Associations]\nx-scheme-handler/tel=org.kde.kdeconnect.handler.desktop\n" }
    } << QStringLiteral("tel") << QString();
    QTest::newRow("hidden entry") << Files { { QStringLiteral("sysapps/") + kdeconnect,
                                               entry("x-scheme-handler/tel;", "Hidden=true\n") } }
                                  << QStringLiteral("tel") << QString();
    QTest::newRow("user copy hides the system one") << Files {
        { QStringLiteral("sysapps/") + kdeconnect, entry("x-scheme-handler/tel;") },
        { QStringLiteral("apps/") + kdeconnect, entry("x-scheme-handler/tel;", "Hidden=true\n") }
    } << QStringLiteral("tel") << QString();
    QTest::newRow("entry in a sub-folder")
        << Files { { QStringLiteral("sysapps/kde/dialer.desktop"), entry("x-scheme-handler/tel") } }
        << QStringLiteral("tel") << QStringLiteral("kde-dialer.desktop");
    QTest::newRow("desktop-specific list") << Files {
        { QStringLiteral("sysapps/") + kdeconnect, entry("x-scheme-handler/tel;") },
        { QStringLiteral("sysapps/") + calls, entry("x-scheme-handler/tel;") },
        { QStringLiteral("config/x-generic-mimeapps.list"),
          "[Default Applications]\nx-scheme-handler/tel=org.gnome.Calls.desktop\n" },
        { QStringLiteral("config/mimeapps.list"),
          "[Default Applications]\nx-scheme-handler/tel=org.kde.kdeconnect.handler.desktop\n" }
    } << QStringLiteral("tel") << calls;
    QTest::newRow("not a key file")
        << Files { { QStringLiteral("sysapps/broken.desktop"), QByteArray("\x00\xff garbage", 10) },
                   { QStringLiteral("config/mimeapps.list"), QByteArray("\x01\x02", 2) } }
        << QStringLiteral("tel") << QString();
}

void TestSchemeHandlerLookup::handlerFor()
{
    QFETCH(Files, files);
    QFETCH(QString, scheme);
    QFETCH(QString, handler);

    const QString root = RingloftTest::home() + QStringLiteral("/desktop/")
        + QString::fromLatin1(QTest::currentDataTag());
    QDir(root).removeRecursively();
    for (const auto &[path, contents] : files)
        QVERIFY(RingloftTest::writeFile(root + u'/' + path, contents));

    const SchemeHandlerLookup lookup(
        { root + QStringLiteral("/config") },
        { root + QStringLiteral("/apps"), root + QStringLiteral("/sysapps") });
    QCOMPARE(lookup.handlerFor(scheme), handler);
    const std::optional<DesktopApplication> application = lookup.applicationFor(scheme);
    QCOMPARE(application ? application->id : QString(), handler);
}

void TestSchemeHandlerLookup::applicationHasTheEntrysNameAndIcon()
{
    const QString root = RingloftTest::home() + QStringLiteral("/desktop/named");
    QVERIFY(RingloftTest::writeFile(
        root + QStringLiteral("/apps/org.kde.kdeconnect.handler.desktop"),
        "[Desktop Entry]\nType=Application\nName[de]=KDE-Connect\nName=KDE Connect\n"
        "Icon=kdeconnect\nMimeType=x-scheme-handler/tel;\n"));
    QVERIFY(RingloftTest::writeFile(root + QStringLiteral("/apps/nameless-mailer.desktop"),
                                    "[Desktop Entry]\nType=Application\n"
                                    "MimeType=x-scheme-handler/mailto;\n"));
    const SchemeHandlerLookup lookup({ root + QStringLiteral("/config") },
                                     { root + QStringLiteral("/apps") });
    const std::optional<DesktopApplication> phone = lookup.applicationFor(QStringLiteral("tel"));
    QVERIFY(phone);
    QCOMPARE(phone->name, QStringLiteral("KDE Connect"));
    QCOMPARE(phone->icon, QStringLiteral("kdeconnect"));
    const std::optional<DesktopApplication> mail = lookup.applicationFor(QStringLiteral("mailto"));
    QVERIFY(mail);
    QCOMPARE(mail->name, QStringLiteral("nameless-mailer"));
    QCOMPARE(mail->icon, QString());
    QVERIFY(!lookup.applicationFor(QStringLiteral("sms")));
}

RINGLOFT_TEST_MAIN(TestSchemeHandlerLookup)
#include "tst_schemehandlerlookup.moc"
