/*
 * Checks the runtime's clock-based text and number helpers against a pinned clock. initTestCase
 * installs testClock, so NowText, NowTimeStamp and NowValue read pinnedTime, which each test sets
 * just before its call. cleanupTestCase removes the test clock again. systemClock alone switches
 * back to the real clock and brackets the stamp between two system readings.
 */
#include "core/runtime/DateTime.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Default-constructed, so it starts as an invalid QDateTime; nowTextOfAnInvalidClockIsEmpty sets
// it back to that state on purpose.
QDateTime pinnedTime; // what the test clock answers

QDateTime testClock()
{
    return pinnedTime;
}

} // namespace

class tst_DateTime : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { kw::SetClockForTesting(&testClock); }
    void cleanupTestCase() { kw::SetClockForTesting(nullptr); }

    void nowText_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("kind 1: date") << 1 << u"2022-08-16"_s;
        QTest::newRow("kind 2: date and time") << 2 << u"2022-08-16 09:05:03"_s;
        QTest::newRow("kind 3: time") << 3 << u"09:05:03"_s;
        // Kind 0 and negative kinds both expect the time-only form, and the 987 milliseconds of
        // the pinned time never appear in any kind.
        QTest::newRow("kind 0: time") << 0 << u"09:05:03"_s;
        QTest::newRow("negative kind: time") << -2 << u"09:05:03"_s;
    }

    void nowText()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        pinnedTime = QDateTime(QDate(2022, 8, 16), QTime(9, 5, 3, 987));
        QCOMPARE(kw::NowText(kind), text);
    }

    void nowTextOfAnInvalidClockIsEmpty()
    {
        pinnedTime = QDateTime();
        QCOMPARE(kw::NowText(2), QString());
    }

    void nowTimeStamp()
    {
        // 2022-08-16 00:00 UTC is 1660608000 seconds after the Unix epoch; adding 303 s and 42 ms
        // gives 1660608303042, so the stamp is milliseconds since the epoch written as decimal
        // text.
        pinnedTime = QDateTime(QDate(2022, 8, 16), QTime(0, 5, 3, 42), Qt::UTC);
        QCOMPARE(kw::NowTimeStamp(), u"1660608303042"_s);
    }

    void nowValue_data()
    {
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<double>("value");
        // Values count days since 1899-12-30 with the time of day as a fraction: 1900-01-01 is two
        // days later, and 18:00 adds 0.75 to a day's number.
        QTest::newRow("the epoch") << QDateTime(QDate(1899, 12, 30), QTime(0, 0)) << 0.0;
        QTest::newRow("noon of the epoch") << QDateTime(QDate(1899, 12, 30), QTime(12, 0)) << 0.5;
        QTest::newRow("1900-01-01") << QDateTime(QDate(1900, 1, 1), QTime(0, 0)) << 2.0;
        QTest::newRow("2022-08-16 09:05:03") << QDateTime(QDate(2022, 8, 16), QTime(9, 5, 3))
                                             << 44789.0 + (9 * 3600 + 5 * 60 + 3) / 86400.0;
        QTest::newRow("2022-08-16 18:00")
            << QDateTime(QDate(2022, 8, 16), QTime(18, 0)) << 44789.75;
    }

    void nowValue()
    {
        QFETCH(QDateTime, time);
        QFETCH(double, value);
        pinnedTime = time;
        QCOMPARE(kw::NowValue(), value);
    }

    void systemClock()
    {
        kw::SetClockForTesting(nullptr);
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        const qint64 stamp = kw::NowTimeStamp().toLongLong();
        const qint64 after = QDateTime::currentMSecsSinceEpoch();
        // The test clock is reinstalled before the check, because a failing QVERIFY returns from
        // the slot and would skip this line.
        kw::SetClockForTesting(&testClock);
        QVERIFY(before <= stamp && stamp <= after);
    }
};

QTEST_GUILESS_MAIN(tst_DateTime)
#include "tst_datetime.moc"
