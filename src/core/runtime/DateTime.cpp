/*
 * Supplies the clock behind the runtime's time functions and builds the text and OLE-date values
 * from it. A test clock, when set, replaces the system clock for all of them.
 */
#include "core/runtime/DateTime.h"

#include <QLocale>

#include <atomic>

using namespace Qt::StringLiterals;

namespace kw {
namespace {

std::atomic<TestClock> testClock {nullptr};

constexpr double MillisecondsPerDay = 24.0 * 60 * 60 * 1000;

} // namespace

QDateTime CurrentDateTime()
{
    if (const TestClock clock = testClock.load(std::memory_order_acquire))
        return clock();
    return QDateTime::currentDateTime();
}

void SetClockForTesting(TestClock clock)
{
    testClock.store(clock, std::memory_order_release);
}

QString NowText(int kind)
{
    const QDateTime now = CurrentDateTime().toLocalTime();
    if (!now.isValid())
        return {};
    const QLocale prc(QLocale::Chinese, QLocale::China);
    switch (kind) {
    case 1:
        return prc.toString(now.date(), u"yyyy-MM-dd"_s);
    case 2:
        return prc.toString(now, u"yyyy-MM-dd HH:mm:ss"_s);
    default:
        return prc.toString(now.time(), u"HH:mm:ss"_s);
    }
}

QString NowTimeStamp()
{
    return QString::number(CurrentDateTime().toMSecsSinceEpoch());
}

double DateTimeValue(const QDateTime &time)
{
    const QDateTime local = time.toLocalTime();
    const qint64 days = QDate(1899, 12, 30).daysTo(local.date());
    // The value is whole days from the epoch plus the time of day as a fraction, so 18:00 one day
    // after the epoch gives 1 + 0.75 = 1.75. Before the epoch the days go negative while the
    // fraction still adds, so 06:00 the day before gives -0.75.
    return double(days) + local.time().msecsSinceStartOfDay() / MillisecondsPerDay;
}

double NowValue()
{
    return DateTimeValue(CurrentDateTime());
}

} // namespace kw
