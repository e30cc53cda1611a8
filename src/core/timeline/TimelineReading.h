#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// What the timeline keeps: readings of keywords over time. The timeline knows values, not
// services: the figures come with their labels, the failures as the query document writes them.
namespace kw {

// Where a reading came from.
namespace ReadingSource {
inline constexpr QStringView Window = u"window";
inline constexpr QStringView Query = u"query";
inline constexpr QStringView Batch = u"batch";
inline constexpr QStringView Track = u"track";
inline constexpr QStringView Expand = u"expand";
} // namespace ReadingSource

// One figure by its label (the text the summary window shows beside it); no value when the step
// that gives it failed: unknown, never "0".
struct ReadingFigure
{
    QString label;
    std::optional<QString> value;

    bool operator==(const ReadingFigure &) const = default;
};
using ReadingFigures = QList<ReadingFigure>;

// One finished query of a keyword.
struct TimelineReading
{
    qint64 id = 0; // given by the store
    QDateTime time; // when it was recorded (local time; kept to the second with its offset)
    QString source; // ReadingSource
    QString keyword;
    QString categoryPath;
    ReadingFigures itemscout;
    ReadingFigures pandarank;
    QByteArray errors = "[]"; // JSON array, as the query document's "errors"
    QString failedSteps; // the same for people ("itemscout 相关关键词: 超时"); empty without
    // Worked out from the search trend where it was answered; none where nothing is known.
    std::optional<double> yearGrowth;
    std::optional<bool> seasonal;
    std::optional<QStringList> season; // months, "yyyy-MM"

    bool operator==(const TimelineReading &) const = default;
};

// One rank lookup of a keyword for a mall.
struct RankReading
{
    qint64 id = 0;
    QDateTime time;
    QString keyword;
    QString mall;
    // As the favourites show them ("" for a keyword the mall has no rank for); none when the
    // lookup failed, and then `error` says why.
    std::optional<QString> rank;
    std::optional<QString> rankText;
    std::optional<QString> error;

    bool operator==(const RankReading &) const = default;
};

// A keyword with readings, as the timeline lists it.
struct TimelineKeyword
{
    QString keyword;
    qint64 readings = 0;
    qint64 ranks = 0;
    QDateTime first;
    QDateTime last;

    bool operator==(const TimelineKeyword &) const = default;
};

// Which readings: one keyword's or all (an empty keyword), from one day to another (local
// dates, both included; open where not given).
struct ReadingFilter
{
    QString keyword;
    std::optional<QDate> since;
    std::optional<QDate> until;
};

// "yyyy-MM-ddTHH:mm:ss+hh:mm": the time as recorded, with its offset from UTC.
QString ReadingTimeText(const QDateTime &time);
// The time to the second, as the store keeps it.
QDateTime ReadingTimeNow();

// Figures as the store keeps them: one JSON object, labels in their order, null for unknown.
QByteArray FiguresJson(const ReadingFigures &figures);
ReadingFigures ReadFiguresJson(const QString &json);

// Months as the store keeps them: a JSON array of "yyyy-MM" texts.
QByteArray SeasonJson(const QStringList &months);
QStringList ReadSeasonJson(const QByteArray &json);

} // namespace kw
