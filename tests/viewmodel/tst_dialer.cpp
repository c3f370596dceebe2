// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestMain.h"
#include "viewmodel/Dialer.h"

class TestDialer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void validateNumber_data();
    void validateNumber();
};

void TestDialer::validateNumber_data()
{
    QTest::addColumn<QString>("candidate");
    QTest::addColumn<bool>("callable");

    QTest::newRow("empty") << QString() << false;
    QTest::newRow("lone plus") << QStringLiteral("+") << false;
    QTest::newRow("international with spaces") << QStringLiteral("+34 600 123 123") << true;
    QTest::newRow("dashes") << QStringLiteral("600-123-123") << true;
    QTest::newRow("dots") << QStringLiteral("600.123.123") << true;
    QTest::newRow("slashes") << QStringLiteral("600/123/123") << true;
    QTest::newRow("spaces") << QStringLiteral("600 123 123") << true;
    QTest::newRow("parentheses stay") << QStringLiteral("(600) 123") << false;
    QTest::newRow("tab stays") << QStringLiteral("600\t123") << false;
    QTest::newRow("star") << QStringLiteral("*123") << false;
    QTest::newRow("hash") << QStringLiteral("123#") << false;
    QTest::newRow("double plus") << QStringLiteral("++34") << true;
    QTest::newRow("plus minus") << QStringLiteral("+-34") << true;
    QTest::newRow("separators only") << QStringLiteral("- ./") << false;
    QTest::newRow("plus and separators only") << QStringLiteral("+ -") << false;
    QTest::newRow("int64 max") << QStringLiteral("9223372036854775807") << true;
    QTest::newRow("int64 max + 1") << QStringLiteral("9223372036854775808") << false;
    QTest::newRow("leading minus is a separator") << QStringLiteral("-600") << true;
    QTest::newRow("minus removed before the range check")
        << QStringLiteral("-9223372036854775808") << false;
    QTest::newRow("20 digits") << QStringLiteral("12345678901234567890") << false;
    QTest::newRow("leading zeros") << QStringLiteral("007") << true;
    QTest::newRow("letters") << QStringLiteral("600abc") << false;
    QTest::newRow("non-ASCII digits") << QStringLiteral("٦٠٠") << false;
}

void TestDialer::validateNumber()
{
    QFETCH(QString, candidate);
    QFETCH(bool, callable);

    for (bool fromClipboard : { false, true }) {
        Dialer dialer;
        dialer.display = QStringLiteral("previous");
        dialer.isInvalidNumber = callable; // the opposite of what must come out
        dialer.isInvalidNumberFromClipBoard = fromClipboard;

        QCOMPARE(dialer.validateNumber(candidate), callable);
        QCOMPARE(dialer.display, candidate);
        QCOMPARE(dialer.isInvalidNumber, !callable);
        QCOMPARE(dialer.isInvalidNumberFromClipBoard, fromClipboard);
    }
}

RINGLOFT_TEST_MAIN(TestDialer)
#include "tst_dialer.moc"
