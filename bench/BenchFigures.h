#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>

// How the benchmarks print a series of timings: the median, then every round.
namespace kwbench {

inline double Median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

inline void Report(const char *what, const QList<double> &ms)
{
    QStringList texts;
    for (double v : ms)
        texts.append(QString::number(v, 'f', 1));
    std::printf("%-58s median %8.1f ms  (%s)\n", what, Median(ms), qPrintable(texts.join(u' ')));
    std::fflush(stdout);
}

} // namespace kwbench
