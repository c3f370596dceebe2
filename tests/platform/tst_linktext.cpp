// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "DiagnosticsCapture.h"
#include "TestMain.h"
#include "platform/Diagnostics.h"
#include "platform/LinkText.h"

using namespace Qt::Literals::StringLiterals;

class TestLinkText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void withoutUserInfo_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("user and password")
            << u"https://user:secret@zoom.us/j/123456"_s << u"https://zoom.us/j/123456"_s;
        QTest::newRow("user only, http, port")
            << u"http://ana@example.org:8080/x"_s << u"http://example.org:8080/x"_s;
        QTest::newRow("scheme in capitals")
            << u"HTTPS://u:p@Zoom.us/j/1"_s << u"HTTPS://Zoom.us/j/1"_s;
        QTest::newRow("the last at sign ends it")
            << u"https://a@b:c@meet.jit.si/T"_s << u"https://meet.jit.si/T"_s;
        QTest::newRow("a quote in the password")
            << u"https://a'b@zoom.us/j/1"_s << u"https://zoom.us/j/1"_s;
        QTest::newRow("no path") << u"https://u:p@zoom.us"_s << u"https://zoom.us"_s;
        QTest::newRow("inside a line, quoted")
            << u"Attempt to open Telco of type: 'https://u:p@zoom.us/j/1'"_s
            << u"Attempt to open Telco of type: 'https://zoom.us/j/1'"_s;
        QTest::newRow("two links") << u"https://a:b@x.example/ and http://c:d@y.example?q"_s
                                   << u"https://x.example/ and http://y.example?q"_s;
        QTest::newRow("at sign in the path, query or fragment")
            << u"https://example.org/@ana?to=b@c#d@e"_s << u"https://example.org/@ana?to=b@c#d@e"_s;
        QTest::newRow("an address after a link")
            << u"https://example.org ana@example.org"_s << u"https://example.org ana@example.org"_s;
        QTest::newRow("facetime names its callee")
            << u"facetime://ana@example.org"_s << u"facetime://ana@example.org"_s;
        QTest::newRow("mail address") << u"ana@example.org"_s << u"ana@example.org"_s;
        QTest::newRow("not a scheme") << u"httpx://u@h/"_s << u"httpx://u@h/"_s;
        QTest::newRow("empty") << QString() << QString();
    }
    void withoutUserInfo()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(LinkText::withoutUserInfo(text), expected);
        QCOMPARE(LinkText::withoutUserInfo(expected), expected);
    }

    // Whatever line holds a link, its password stays out of the output.
    void printedLinesKeepNoPassword()
    {
        DiagnosticsCapture log;
        Diagnostics::print(u"Openning URL From Clipboard: https://user:secret@zoom.us/j/123456"_s);
        QCOMPARE(log.lines(),
                 QStringList { u"Openning URL From Clipboard: https://zoom.us/j/123456"_s });
    }

    void isolatedForDisplay_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("right-to-left override")
            << u"Ana \u202Egnp.exe"_s << u"\u2068Ana \uFFFDgnp.exe\u2069"_s;
        QTest::newRow("every embedding, override and isolate")
            << u"a\u202Ab\u202Bc\u202Cd\u202De\u2066f\u2067g\u2068h\u2069"_s
            << u"\u2068a\uFFFDb\uFFFDc\uFFFDd\uFFFDe\uFFFDf\uFFFDg\uFFFDh\uFFFD\u2069"_s;
        QTest::newRow("a Hebrew name is isolated, kept")
            << u"שרה 600"_s << u"\u2068שרה 600\u2069"_s;
        QTest::newRow("an Arabic name with a mark keeps the mark")
            << u"\u200Fسارة"_s << u"\u2068\u200Fسارة\u2069"_s;
        QTest::newRow("left-to-right text unchanged")
            << u"+34 600 123 123"_s << u"+34 600 123 123"_s;
        QTest::newRow("accents unchanged") << u"José Núñez"_s << u"José Núñez"_s;
        QTest::newRow("empty") << QString() << QString();
    }
    void isolatedForDisplay()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(LinkText::isolatedForDisplay(text), expected);
    }
};

RINGLOFT_TEST_MAIN(TestLinkText)
#include "tst_linktext.moc"
