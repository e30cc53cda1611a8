/*
 * Derives tracking alerts from a keyword's figures and keeps them as JSON lines in a log.
 * FiguresOf and LastKnownFigures pull the rank text and each service's 搜索量 and 竞争率 texts out of
 * readings, and CompareFigures turns a before/now pair into alerts using AlertThresholds.
 * AppendTrackAlerts adds alerts to the log and ReadTrackAlerts reads them back from a byte offset.
 * ShownAlertsEnd and SetShownAlertsEnd keep that offset in a separate file. TrackAlertText and
 * TrackAlertSize render an alert and weigh it for display.
 */
#include "core/tracking/TrackAlerts.h"

#include "core/json/JsonOutput.h"
#include "core/results/ListSorting.h"
#include "core/runtime/NumberText.h"
#include "core/settings/Settings.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cmath>

using namespace Qt::StringLiterals;

namespace kw {
namespace {

const QString VolumeLabel = u"搜索量"_s;
const QString CompetitionLabel = u"竞争率"_s;
// Both services, in the order their alerts are raised. Each value cast to size_t also indexes the
// two-element volume and competition arrays.
constexpr QueryService Services[] = {QueryService::Itemscout, QueryService::Pandarank};

// The first figure with this label wins; a reading without it gives none.
std::optional<QString> FigureText(const ReadingFigures &figures, const QString &label)
{
    for (const ReadingFigure &figure : figures)
        if (figure.label == label)
            return figure.value;
    return std::nullopt;
}

// A figure text as a number ("12,345" too); none when it is none.
std::optional<double> Number(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    // Separators are removed before parsing. NaN or infinite results count as none, so they never
    // reach the threshold arithmetic.
    QString plain = *text;
    const auto number = LeadingNumber(plain.remove(u','));
    if (!number || !std::isfinite(*number))
        return std::nullopt;
    return number;
}

const ReadingFigures &ServiceFigures(const TimelineReading &reading, QueryService service)
{
    return service == QueryService::Itemscout ? reading.itemscout : reading.pandarank;
}

TrackAlert Alert(const QString &keyword, QStringView kind, const std::optional<QString> &before,
    const std::optional<QString> &after, const QDateTime &time, const QString &service = {})
{
    return {keyword, kind.toString(), before, after, time, service};
}

double SettingAbove0(const Settings &settings, Setting id, double fallback)
{
    bool ok = false;
    const double value = settings.Value(id).trimmed().toDouble(&ok);
    // Any text that is not a number, not finite, or zero or below falls back. For example, "abc"
    // and "-2" both give the default.
    return ok && std::isfinite(value) && value > 0 ? value : fallback;
}

} // namespace

AlertThresholds AlertThresholds::FromSettings(const Settings &settings)
{
    AlertThresholds thresholds;
    // The step is rounded up so that a fractional step still needs whole places, and it is capped
    // at 1e6 before the int cast. For example, 2.1 becomes 3.
    thresholds.rankStep = int(std::min(
        std::ceil(SettingAbove0(settings, Setting::TrackRankStep, thresholds.rankStep)), 1e6));
    thresholds.volumePercent
        = SettingAbove0(settings, Setting::TrackVolumePercent, thresholds.volumePercent);
    return thresholds;
}

TrackedFigures FiguresOf(const TimelineReading *reading, const RankReading *rank)
{
    TrackedFigures figures;
    // With no rank reading, the rank stays none, which CompareFigures treats as unknown rather
    // than unranked.
    if (rank)
        figures.rank = rank->rank;
    if (reading)
        for (const QueryService service : Services) {
            const ReadingFigures &of = ServiceFigures(*reading, service);
            figures.volume[std::size_t(service)] = FigureText(of, VolumeLabel);
            figures.competition[std::size_t(service)] = FigureText(of, CompetitionLabel);
        }
    return figures;
}

TrackedFigures LastKnownFigures(
    const QList<TimelineReading> &readings, const QList<RankReading> &ranks, const QString &mall)
{
    TrackedFigures known;
    // Ranks are newest first, so the first one of this mall that has a rank wins. A failed lookup
    // (rank none) is skipped, while "" (not ranked) is kept.
    for (const RankReading &rank : ranks)
        if (rank.mall == mall && rank.rank) {
            known.rank = rank.rank;
            break;
        }
    // Each service's volume and competition are filled on their own from the newest reading that
    // has them, so the result can mix readings. If the newest reading lacks 搜索量 but the next one
    // has it, the volume comes from the next one.
    for (const TimelineReading &reading : readings) {
        const TrackedFigures figures = FiguresOf(&reading, nullptr);
        for (std::size_t i = 0; i < 2; ++i) {
            if (!known.volume[i])
                known.volume[i] = figures.volume[i];
            if (!known.competition[i])
                known.competition[i] = figures.competition[i];
        }
    }
    return known;
}

QList<TrackAlert> CompareFigures(const QString &keyword, const TrackedFigures &before,
    const TrackedFigures &now, const QDateTime &time, const AlertThresholds &thresholds)
{
    QList<TrackAlert> alerts;
    // The rank is compared only when both sides are known.
    if (before.rank && now.rank) {
        // "" is a keyword the mall has no rank for; a text that is no number is still a rank.
        const bool wasRanked = !before.rank->isEmpty();
        const bool isRanked = !now.rank->isEmpty();
        const auto from = Number(before.rank);
        const auto to = Number(now.rank);
        // Lost and found are checked first. A lower number is a better place, so from minus to is
        // the gain. With a step of 5, 12 → 3 gains 9 and gives RankUp, while 3 → 7 loses 4 and
        // gives nothing. Rank texts that are not numbers raise nothing.
        if (wasRanked && !isRanked)
            alerts.append(Alert(keyword, AlertKind::RankLost, before.rank, std::nullopt, time));
        else if (!wasRanked && isRanked)
            alerts.append(Alert(keyword, AlertKind::RankFound, std::nullopt, now.rank, time));
        else if (from && to && *from - *to >= thresholds.rankStep)
            alerts.append(Alert(keyword, AlertKind::RankUp, before.rank, now.rank, time));
        else if (from && to && *to - *from >= thresholds.rankStep)
            alerts.append(Alert(keyword, AlertKind::RankDown, before.rank, now.rank, time));
    }
    for (const QueryService service : Services) {
        const std::size_t i = std::size_t(service);
        const auto from = Number(before.volume[i]);
        const auto to = Number(now.volume[i]);
        // A volume that is unparsable or negative on either side is skipped.
        if (!from || !to || *from < 0 || *to < 0)
            continue;
        // Compared without dividing, so that a step of exactly the percentage counts.
        const double change = (*to - *from) * 100;
        // With 30%, 1000 → 1300 gives a change of 30000 against a step of 30000, so VolumeUp; 1000
        // → 1299 gives 29900 and nothing. From 0, the step is 0, so any rise alerts, but 0 → 0
        // does not, since change must be nonzero.
        const double step = thresholds.volumePercent * *from;
        if (change > 0 && change >= step)
            alerts.append(Alert(keyword, AlertKind::VolumeUp, before.volume[i], now.volume[i], time,
                ServiceKey(service)));
        else if (change < 0 && -change >= step)
            alerts.append(Alert(keyword, AlertKind::VolumeDown, before.volume[i], now.volume[i],
                time, ServiceKey(service)));
    }
    for (const QueryService service : Services) {
        const std::size_t i = std::size_t(service);
        const auto &from = before.competition[i];
        const auto &to = now.competition[i];
        // Only the band counts, so a change of text within one band raises nothing. Unlike volume,
        // these texts are not parsed as numbers.
        if (from && to && CompetitionBand(*from) != CompetitionBand(*to))
            alerts.append(
                Alert(keyword, AlertKind::CompetitionBand, from, to, time, ServiceKey(service)));
    }
    return alerts;
}

QByteArray TrackAlertJson(const TrackAlert &alert)
{
    const auto text = [](const std::optional<QString> &value) {
        return value ? JsonText(*value) : QByteArray("null");
    };
    // The object is built by hand, so the key order is fixed. "before" and "after" are written as
    // null when none.
    QByteArray json = "{\"keyword\": " + JsonText(alert.keyword) + ", \"kind\": "
        + JsonText(alert.kind) + ", \"before\": " + text(alert.before) + ", \"after\": "
        + text(alert.after) + ", \"time\": " + JsonText(ReadingTimeText(alert.time));
    // "service" is left out when empty, and ReadTrackAlertJson then reads it back as empty.
    if (!alert.service.isEmpty())
        json += ", \"service\": " + JsonText(alert.service);
    return json + '}';
}

std::optional<TrackAlert> ReadTrackAlertJson(const QByteArray &line)
{
    const QJsonDocument document = QJsonDocument::fromJson(line);
    const QJsonObject object = document.object();
    // Only keyword and kind are required. A missing or non-string before or after becomes none, a
    // bad time becomes an invalid QDateTime, and a missing service becomes empty.
    if (!document.isObject() || !object.value(u"keyword"_s).isString()
        || !object.value(u"kind"_s).isString())
        return std::nullopt;
    const auto text = [&](const QString &name) -> std::optional<QString> {
        const QJsonValue value = object.value(name);
        return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
    };
    return TrackAlert {object.value(u"keyword"_s).toString(), object.value(u"kind"_s).toString(),
        text(u"before"_s), text(u"after"_s),
        QDateTime::fromString(object.value(u"time"_s).toString(), Qt::ISODate),
        object.value(u"service"_s).toString()};
}

QString AppendTrackAlerts(const QString &path, const QList<TrackAlert> &alerts)
{
    // An empty list writes nothing and reports no error, so the file is not created.
    if (alerts.isEmpty())
        return {};
    QByteArray lines;
    for (const TrackAlert &alert : alerts)
        lines += TrackAlertJson(alert) + '\n';
    QFile file(path);
    // A short write or a failed flush counts as failure, reported with the file's error text.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(lines) != lines.size()
        || !file.flush())
        return path + u": "_s + file.errorString();
    return {};
}

QList<TrackAlert> ReadTrackAlerts(const QString &path, qint64 from, qint64 *end, QString *error)
{
    QList<TrackAlert> alerts;
    // end is zeroed first, so a failed open leaves it at 0.
    if (end)
        *end = 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A file that does not exist yet is no error: it just yields no alerts.
        if (error && file.exists())
            *error = path + u": "_s + file.errorString();
        return alerts;
    }
    // An offset outside the file means the file was made anew, so reading restarts at 0.
    if (from < 0 || from > file.size())
        from = 0;
    file.seek(from);
    qint64 read = from;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        // A line without its newline is still being written. The read stops there, so end stays
        // before that line and the next read takes it whole.
        if (!line.endsWith('\n'))
            break;
        // read counts every complete line, including its newline and lines that are no alert, so
        // end always falls on a line boundary.
        read += line.size();
        if (auto alert = ReadTrackAlertJson(line.trimmed()))
            alerts.append(std::move(*alert));
    }
    if (end)
        *end = read;
    return alerts;
}

qint64 ShownAlertsEnd(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    bool ok = false;
    // A missing file or any text that is not a positive integer reads as 0, which means nothing
    // has been shown.
    const qint64 end = file.readAll().trimmed().toLongLong(&ok);
    return ok && end > 0 ? end : 0;
}

QString SetShownAlertsEnd(const QString &path, qint64 end)
{
    // QSaveFile replaces the file only on commit, so a reader sees either the old offset or the
    // new one.
    QSaveFile file(path);
    const QByteArray text = QByteArray::number(end) + '\n';
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        return path + u": "_s + file.errorString();
    return {};
}

QString ServiceSuffix(const TrackAlert &alert)
{
    // Rank alerts carry no service.
    if (alert.service.isEmpty())
        return {};
    return u" ("_s
        + ServiceName(
            alert.service == u"pandarank" ? QueryService::Pandarank : QueryService::Itemscout)
        + u')';
}

QString TrackAlertText(const TrackAlert &alert)
{
    // A none side means not ranked. Only rank alerts have none sides, since volume and competition
    // alerts need both texts.
    const QString before = alert.before.value_or(u"无排名"_s);
    const QString after = alert.after.value_or(u"无排名"_s);
    QString what = u"排名"_s;
    // Any kind other than volume or competition is labelled as a rank.
    if (alert.kind == AlertKind::VolumeUp || alert.kind == AlertKind::VolumeDown)
        what = u"搜索量"_s;
    else if (alert.kind == AlertKind::CompetitionBand)
        what = u"竞争率"_s;
    what += ServiceSuffix(alert);
    return u"%1 %2 %3 → %4"_s.arg(alert.keyword, what, before, after);
}

double TrackAlertSize(const TrackAlert &alert)
{
    if (alert.kind == AlertKind::RankLost || alert.kind == AlertKind::RankFound)
        return 1e9;
    const auto from = Number(alert.before);
    const auto to = Number(alert.after);
    if (!from || !to)
        return 0;
    // Ranks weigh by places and volumes by percent: 12 → 3 weighs 9, and 1000 → 1500 weighs 50. A
    // volume rising from 0 weighs 100. Band changes and non-numeric texts weigh 0.
    if (alert.kind == AlertKind::RankUp || alert.kind == AlertKind::RankDown)
        return std::abs(*to - *from);
    if (alert.kind == AlertKind::VolumeUp || alert.kind == AlertKind::VolumeDown)
        return *from > 0 ? std::abs(*to - *from) * 100 / *from : 100;
    return 0;
}

} // namespace kw
