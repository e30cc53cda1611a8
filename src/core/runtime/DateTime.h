#pragma once

#include <QDateTime>
#include <QString>

namespace kw {

// The current local time as text, zero-padded in the Chinese (PRC) locale:
// kind 1 "yyyy-MM-dd", kind 2 "yyyy-MM-dd HH:mm:ss", any other kind "HH:mm:ss".
QString NowText(int kind);

// Milliseconds since 1970-01-01 00:00 UTC as decimal text (the services' cache breaker).
QString NowTimeStamp();

// The current local time as an OLE automation date: days since 1899-12-30 00:00, the time of
// day as the fraction.
double NowValue();

// `time` in local time as an OLE automation date (see NowValue).
double DateTimeValue(const QDateTime &time);

// The clock the functions above read.
QDateTime CurrentDateTime();

// Tests pin the clock with this; nullptr returns to the system clock.
using TestClock = QDateTime (*)();
void SetClockForTesting(TestClock clock);

} // namespace kw
