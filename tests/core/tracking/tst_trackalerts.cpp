/*
 * Checks the alert rules of tracking against test tables. CompareFigures turns an earlier and a
 * current set of figures into alerts. LastKnownFigures builds the earlier set from timeline and
 * rank readings listed newest first. The JSON and log functions store alerts and let a reader
 * continue after those it has already shown. The helpers in the anonymous namespace build figures
 * and readings for one fixed keyword and render each alert as a short string, so a data row can
 * list its expected alerts as plain text. The log test calls append, read and shown-end functions
 * in the order a tracking round and a window would.
 */
#include "core/tracking/TrackAlerts.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using kw::AlertThresholds;
using kw::TrackedFigures;
using Text = std::optional<QString>;

// Both types travel through QTest data columns and QFETCH, which need them registered as
// metatypes.
Q_DECLARE_METATYPE(TrackedFigures)
Q_DECLARE_METATYPE(AlertThresholds)

namespace {

// A figure that could not be read. It differs from the empty string, which the rows use for a
// keyword that was looked up but not ranked, as the rankLost and rankFound rows show.
const Text Unknown = std::nullopt;

// Figures: the rank, 搜索量 of itemscout and PANDA Rank, 竞争率 of both.
TrackedFigures Figures(Text rank, Text volume = Unknown, Text pandaVolume = Unknown,
    Text competition = Unknown, Text pandaCompetition = Unknown)
{
    // Brace order is the rank, then the volume pair with itemscout first and PANDA Rank second,
    // then the competition pair in the same order.
    return {rank, {volume, pandaVolume}, {competition, pandaCompetition}};
}

// One alert as the tests name it: "kind [service] before>after" (null for none).
QString Described(const kw::TrackAlert &alert)
{
    // An empty service leaves no segment, so rank alerts print as "rankUp 12>7" and volume ones as
    // "volumeUp itemscout 1,000>1,300".
    const QString service = alert.service.isEmpty() ? QString() : alert.service + u' ';
    return u"%1 %2%3>%4"_s.arg(
        alert.kind, service, alert.before.value_or(u"null"_s), alert.after.value_or(u"null"_s));
}

// PANDA Rank volume defaults to "500" and its competition is always "0.5", which is why every
// expected figure set in lastKnownFigures ends in "0.5".
kw::TimelineReading Reading(Text volume, Text competition, Text pandaVolume = u"500"_s)
{
    kw::TimelineReading reading;
    reading.keyword = u"원피스"_s;
    reading.itemscout
        = {{u"关键词"_s, u"원피스"_s}, {u"搜索量"_s, volume}, {u"竞争率"_s, competition}};
    reading.pandarank = {{u"搜索量"_s, pandaVolume}, {u"竞争率"_s, u"0.5"_s}};
    return reading;
}

// A missing rank also gets an error text, as a failed lookup would; an empty rank stays an
// answered lookup without one.
kw::RankReading Rank(const QString &mall, Text rank)
{
    kw::RankReading reading;
    reading.keyword = u"원피스"_s;
    reading.mall = mall;
    reading.rank = rank;
    reading.rankText = rank;
    if (!rank)
        reading.error = u"查询排名失败：服务没有回答"_s;
    return reading;
}

} // namespace

class tst_TrackAlerts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void compareFigures_data()
    {
        QTest::addColumn<TrackedFigures>("before");
        QTest::addColumn<TrackedFigures>("now");
        QTest::addColumn<AlertThresholds>("thresholds");
        QTest::addColumn<QStringList>("alerts");
        // Thresholds come last with a default of {} so most rows can omit them, even though the
        // column order puts them before the expected alerts.
        const auto row = [&](const char *name, TrackedFigures before, TrackedFigures now,
                             QStringList alerts, AlertThresholds thresholds = {}) {
            QTest::newRow(name) << before << now << thresholds << alerts;
        };
        row("the first reading of a keyword", Figures(Unknown),
            Figures(u"12"_s, u"1,000"_s, u"900"_s, u"0.2"_s, u"0.5"_s), {});
        row("nothing moved", Figures(u"12"_s, u"1,000"_s, u"900"_s, u"0.2"_s, u"0.5"_s),
            Figures(u"12"_s, u"1,000"_s, u"900"_s, u"0.2"_s, u"0.5"_s), {});
        // The rank rows imply a default step of five places. 12 to 7 moves five and alerts, 12 to
        // 8 moves four and does not, and the same holds downward.
        row("rank up by the step", Figures(u"12"_s), Figures(u"7"_s), {u"rankUp 12>7"_s});
        row("rank up one short of the step", Figures(u"12"_s), Figures(u"8"_s), {});
        row("rank down by the step", Figures(u"7"_s), Figures(u"12"_s), {u"rankDown 7>12"_s});
        row("rank down one short of the step", Figures(u"7"_s), Figures(u"11"_s), {});
        // With a step of 2 set, 7 to 9 already alerts.
        row("rank step from the settings", Figures(u"7"_s), Figures(u"9"_s), {u"rankDown 7>9"_s},
            AlertThresholds {2, 30});
        row("rank lost", Figures(u"12"_s), Figures(u""_s), {u"rankLost 12>null"_s});
        row("rank found", Figures(u""_s), Figures(u"30"_s), {u"rankFound null>30"_s});
        row("still not ranked", Figures(u""_s), Figures(u""_s), {});
        // An unknown rank now is a failed lookup, not a loss, so it raises nothing.
        row("rank lookup failed now", Figures(u"12"_s), Figures(Unknown), {});
        // Volume thresholds are relative: 1,000 to 1,300 is thirty percent and alerts, while 1,299
        // falls just short. Comma-grouped and plain texts both compare as numbers.
        row("volume up by the percentage", Figures(Unknown, u"1,000"_s),
            Figures(Unknown, u"1,300"_s), {u"volumeUp itemscout 1,000>1,300"_s});
        row("volume up short of the percentage", Figures(Unknown, u"1,000"_s),
            Figures(Unknown, u"1,299"_s), {});
        row("volume down by the percentage", Figures(Unknown, Unknown, u"1000"_s),
            Figures(Unknown, Unknown, u"700"_s), {u"volumeDown pandarank 1000>700"_s});
        row("volume down short of the percentage", Figures(Unknown, Unknown, u"1000"_s),
            Figures(Unknown, Unknown, u"701"_s), {});
        // With fifty percent set, a forty percent rise from 1000 to 1400 stays silent.
        row("volume percentage from the settings", Figures(Unknown, u"1000"_s),
            Figures(Unknown, u"1400"_s), {}, AlertThresholds {5, 50});
        // A rise from zero alerts even though no percentage of zero can be formed.
        row("volume from zero", Figures(Unknown, u"0"_s), Figures(Unknown, u"10"_s),
            {u"volumeUp itemscout 0>10"_s});
        row("volume unknown now", Figures(Unknown, u"1000"_s), Figures(Unknown, Unknown), {});
        // Competition alerts on a change of band, not of value. 0.2 and 0.5 fall in different
        // bands, 0.5 and 0.9 in the same one, and 1.5 lies beyond the coloured bands.
        row("competition from green to blue", Figures(Unknown, Unknown, Unknown, u"0.2"_s),
            Figures(Unknown, Unknown, Unknown, u"0.5"_s), {u"competitionBand itemscout 0.2>0.5"_s});
        row("competition within blue", Figures(Unknown, Unknown, Unknown, Unknown, u"0.5"_s),
            Figures(Unknown, Unknown, Unknown, Unknown, u"0.9"_s), {});
        row("competition from blue to no colour",
            Figures(Unknown, Unknown, Unknown, Unknown, u"0.5"_s),
            Figures(Unknown, Unknown, Unknown, Unknown, u"1.5"_s),
            {u"competitionBand pandarank 0.5>1.5"_s});
        // With no value before, there is no band to leave.
        row("competition unknown before", Figures(Unknown, Unknown, Unknown, Unknown),
            Figures(Unknown, Unknown, Unknown, u"0.5"_s), {});
        // Fixes the order of the result: rank, then itemscout volume, then PANDA Rank volume, then
        // competition. PANDA Rank competition stays at 0.2 and adds nothing.
        row("everything at once, in order",
            Figures(u"40"_s, u"1000"_s, u"1000"_s, u"0.2"_s, u"0.2"_s),
            Figures(u"3"_s, u"2000"_s, u"100"_s, u"0.5"_s, u"0.2"_s),
            {u"rankUp 40>3"_s, u"volumeUp itemscout 1000>2000"_s,
                u"volumeDown pandarank 1000>100"_s, u"competitionBand itemscout 0.2>0.5"_s});
    }

    void compareFigures()
    {
        QFETCH(TrackedFigures, before);
        QFETCH(TrackedFigures, now);
        QFETCH(AlertThresholds, thresholds);
        QFETCH(QStringList, alerts);
        // A fixed time, so each alert's time can be compared with the one passed in.
        const QDateTime time(QDate(2026, 12, 14), QTime(7, 0));
        QStringList described;
        // Every alert must carry the keyword and time given to CompareFigures; only kind, service
        // and values reach the compared strings.
        for (const kw::TrackAlert &alert :
            kw::CompareFigures(u"원피스"_s, before, now, time, thresholds)) {
            QCOMPARE(alert.keyword, u"원피스"_s);
            QCOMPARE(alert.time, time);
            described.append(Described(alert));
        }
        QCOMPARE(described, alerts);
    }

    // The readings a round compares with: newest first, as the timeline gives them.
    void lastKnownFigures_data()
    {
        QTest::addColumn<QList<kw::TimelineReading>>("readings");
        QTest::addColumn<QList<kw::RankReading>>("ranks");
        QTest::addColumn<TrackedFigures>("known");
        const QString mall = u"켈마른"_s;
        QTest::newRow("nothing read before")
            << QList<kw::TimelineReading>() << QList<kw::RankReading>() << Figures(Unknown);
        // The newest reading failed entirely, so each figure comes from the next one. The oldest,
        // with rank 1 and volume 9, is never reached.
        QTest::newRow("a failed reading between two good ones is passed over")
            << QList<kw::TimelineReading> {Reading(Unknown, Unknown, Unknown),
                   Reading(u"1,000"_s, u"0.2"_s), Reading(u"9"_s, u"9"_s)}
            << QList<kw::RankReading> {Rank(mall, Unknown), Rank(mall, u"12"_s), Rank(mall, u"1"_s)}
            << Figures(u"12"_s, u"1,000"_s, u"500"_s, u"0.2"_s, u"0.5"_s);
        // Figures are chosen one by one. Volume 2,000 comes from the older reading because the
        // newer lacks it, while the newer's competition 0.7 and PANDA Rank volume 300 win. An
        // empty rank counts as known, so it hides the older rank 4.
        QTest::newRow("each figure from the newest reading that knows it")
            << QList<kw::TimelineReading> {Reading(Unknown, u"0.7"_s, u"300"_s),
                   Reading(u"2,000"_s, u"0.2"_s, u"100"_s)}
            << QList<kw::RankReading> {Rank(mall, u""_s), Rank(mall, u"4"_s)}
            << Figures(u""_s, u"2,000"_s, u"300"_s, u"0.7"_s, u"0.5"_s);
        // A rank read for another mall is skipped even though it is newer, which leaves 12.
        QTest::newRow("another mall's rank is not ours")
            << QList<kw::TimelineReading>()
            << QList<kw::RankReading> {Rank(u"다른 몰"_s, u"3"_s), Rank(mall, u"12"_s)}
            << Figures(u"12"_s);
    }

    void lastKnownFigures()
    {
        QFETCH(QList<kw::TimelineReading>, readings);
        QFETCH(QList<kw::RankReading>, ranks);
        QFETCH(TrackedFigures, known);
        QCOMPARE(kw::LastKnownFigures(readings, ranks, u"켈마른"_s), known);
    }

    void alertsReadBackAsWritten()
    {
        const QDateTime time = QDateTime::fromString(u"2026-12-14T07:00:00+09:00"_s, Qt::ISODate);
        for (const kw::TrackAlert &alert :
            {kw::TrackAlert {u"원피스 \"여름\""_s, u"rankLost"_s, u"12"_s, std::nullopt, time, {}},
                kw::TrackAlert {
                    u"캠핑 의자"_s, u"volumeUp"_s, u"1,000"_s, u"2,000"_s, time, u"pandarank"_s}}) {
            const QByteArray line = kw::TrackAlertJson(alert);
            // Each alert must fit on one line, since the log holds one JSON object per line.
            QVERIFY(!line.contains('\n'));
            const auto read = kw::ReadTrackAlertJson(line);
            QVERIFY(read);
            QCOMPARE(*read, alert);
        }
        // Text that is not JSON gives an empty result rather than an alert.
        QVERIFY(!kw::ReadTrackAlertJson("not json"));
    }

    // A window reads the alerts after those it has shown; a line a round is still writing
    // waits for the next read.
    void alertsAfterThoseShown()
    {
        QTemporaryDir dir;
        const QString log = dir.filePath(u"alerts.jsonl"_s);
        const QString shown = dir.filePath(u"alerts.shown"_s);
        const QDateTime time(QDate(2026, 12, 14), QTime(7, 0));
        const kw::TrackAlert first {u"a"_s, u"rankLost"_s, u"3"_s, std::nullopt, time, {}};
        const kw::TrackAlert second {u"b"_s, u"rankFound"_s, std::nullopt, u"9"_s, time, {}};
        // With no shown file yet, reading starts at offset zero.
        QCOMPARE(kw::ShownAlertsEnd(shown), 0);
        QCOMPARE(kw::AppendTrackAlerts(log, {first}), QString());
        qint64 end = -1;
        // The read returns the alerts from the given offset and reports through end where it
        // stopped; the window then stores that value as shown.
        QCOMPARE(kw::ReadTrackAlerts(log, kw::ShownAlertsEnd(shown), &end),
            QList<kw::TrackAlert> {first});
        QCOMPARE(kw::SetShownAlertsEnd(shown, end), QString());
        QCOMPARE(kw::AppendTrackAlerts(log, {second}), QString());
        {
            QFile file(log);
            QVERIFY(file.open(QIODevice::Append));
            // A partial object without a line end, as a round that is part way through writing
            // would leave it.
            file.write("{\"keyword\": \"c\", \"kind\": \"rank"); // still being written
        }
        // Only the complete second line comes back, and end stops before the partial line.
        QCOMPARE(kw::ReadTrackAlerts(log, kw::ShownAlertsEnd(shown), &end),
            QList<kw::TrackAlert> {second});
        QCOMPARE(kw::SetShownAlertsEnd(shown, end), QString());
        // The partial line is still incomplete, so it is still skipped.
        QCOMPARE(kw::ReadTrackAlerts(log, kw::ShownAlertsEnd(shown), &end), {});
        // A log made anew is read from its start.
        QVERIFY(QFile::remove(log));
        // The new log is shorter than the stored end, yet the read returns its one line from the
        // start.
        QCOMPARE(kw::AppendTrackAlerts(log, {second}), QString());
        QCOMPARE(
            kw::ReadTrackAlerts(log, kw::ShownAlertsEnd(shown)), QList<kw::TrackAlert> {second});
    }
};

QTEST_GUILESS_MAIN(tst_TrackAlerts)
#include "tst_trackalerts.moc"
