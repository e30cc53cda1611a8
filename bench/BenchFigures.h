#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>

// How the benchmarks print a series of timings (the median, then every round), and what they
// read of a process.
namespace kwbench {

// A field of /proc/<pid>/status: sizes ("VmRSS", "VmHWM", in kB there) in MB, counts
// ("Threads") as they stand; -1 when the process or the field is not there.
inline double ProcessStatus(const QByteArray &field, const QString &pid = QStringLiteral("self"))
{
    QFile file(QStringLiteral("/proc/%1/status").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (!line.startsWith(field + ':'))
            continue;
        const QList<QByteArray> parts = line.mid(field.size() + 1).simplified().split(' ');
        const double value = parts.value(0).toDouble();
        return parts.value(1) == "kB" ? value / 1024 : value;
    }
    return -1;
}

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
