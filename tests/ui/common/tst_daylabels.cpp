// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestMain.h"
#include "ui/common/DayLabels.h"

#include <ctime>

// The date test of the history rows and of the forecast caption, in a zone
// whose clocks jump from midnight to one in the morning on 3 September 2023.
class TestDayLabels : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void isWithinLastWeek_data();
    void isWithinLastWeek();

private:
    QByteArray m_zone;
};

namespace {

QDateTime local(int year, int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

} // namespace

void TestDayLabels::initTestCase()
{
    m_zone = qgetenv("TZ");
    qputenv("TZ", "America/Santiago");
    tzset();
}

void TestDayLabels::cleanupTestCase()
{
    if (m_zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", m_zone);
    tzset();
}

void TestDayLabels::isWithinLastWeek_data()
{
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("within");

    const QDateTime noon = local(2024, 3, 14, 12, 0);
    QTest::newRow("now") << noon << noon << true;
    QTest::newRow("a second after now") << noon.addSecs(1) << noon << false;
    QTest::newRow("midnight seven days ago") << local(2024, 3, 7, 0, 0) << noon << true;
    QTest::newRow("a second before it") << local(2024, 3, 6, 23, 59, 59) << noon << false;
    QTest::newRow("same instant in UTC") << local(2024, 3, 7, 0, 0).toUTC() << noon << true;
    QTest::newRow("now given in UTC") << local(2024, 3, 7, 0, 0) << noon.toUTC() << true;

    // The day seven days before has no midnight: it starts at one.
    const QDateTime afterJump = local(2023, 9, 10, 12, 0);
    QTest::newRow("first hour of a day without midnight")
        << local(2023, 9, 3, 1, 0) << afterJump << true;
    QTest::newRow("last second before that day")
        << local(2023, 9, 2, 23, 59, 59) << afterJump << false;
}

void TestDayLabels::isWithinLastWeek()
{
    QFETCH(QDateTime, date);
    QFETCH(QDateTime, now);
    QFETCH(bool, within);
    QCOMPARE(::isWithinLastWeek(date, now), within);
}

RINGLOFT_TEST_MAIN(TestDayLabels)
#include "tst_daylabels.moc"
