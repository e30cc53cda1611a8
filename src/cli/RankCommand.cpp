/*
 * Runs the rank lookups of the command line: `rank` for keywords given on it, and `favourites
 * rank` for the stored favourites. RunRankCommand starts a RankLookupRun that pulls keyword i
 * through its first callback and hands back batches of results, which are filed by index into a
 * list sized to the keywords. It blocks in Wait, then prints one JSON array in the order given.
 * RunFavouritesRankCommand chooses the rows, lets FavouritesRanking rank and store them, waits,
 * and prints the whole list through FavouritesListJson. In both, a failed write to `out` decides
 * the exit status before any failed lookup does.
 */
#include "cli/RankCommand.h"

#include "cli/FavouritesCommand.h"
#include "cli/JsonOutput.h"
#include "core/research/FavouritesRanking.h"
#include "core/research/RankLookupRun.h"

namespace kw::cli {
namespace {

// The exit status of lookups whose result went out: 0, or 3 when any failed.
constexpr int AllAnswered = 0;
constexpr int SomeFailed = 3;

// Builds one answer object by joining text. The error fields are added only when the answer
// failed, and "cause" only when CauseName is not empty. An answered lookup without a cause
// therefore ends after "rankStr".
QByteArray AnswerJson(const QString &keyword, const RankAnswer &answer)
{
    QByteArray out = "{\"keyword\": " + JsonText(keyword) + ", \"rank\": " + JsonText(answer.rank)
        + ", \"rankStr\": " + JsonText(answer.rankText);
    if (answer.Failed())
        out += ", \"error\": " + JsonText(answer.FailureText()) + ", \"failure\": "
            + JsonText(answer.FailureCode()) + ", \"status\": " + QByteArray::number(answer.status);
    if (!answer.CauseName().isEmpty())
        out += ", \"cause\": " + JsonText(answer.CauseName());
    return out + '}';
}

} // namespace

int RunRankCommand(const QStringList &keywords, QTextStream &out, QTextStream &err)
{
    if (keywords.isEmpty()) {
        err << QStringLiteral("kwdesk-cli: rank takes one or more keywords") << Qt::endl;
        return 2;
    }
    // Handed over one batch at a time and read once the run has ended.
    QList<RankAnswer> answers(keywords.size());
    // The result callback files each answer at result.index, so batches may arrive in any order
    // and still land at their keyword's position; a result without an answer becomes a default
    // RankAnswer. `keywords` and `answers` are captured by reference, so the run must have ended
    // (Wait below) before this function returns.
    const auto run = RankLookupRun::Start(keywords.size(), ConfiguredMallName(),
        {[&keywords](qsizetype i) { return std::optional<QString>(keywords[i]); },
            [&answers](const QList<RankLookupRun::Result> &results) {
                for (const RankLookupRun::Result &result : results)
                    answers[result.index] = result.answer.value_or(RankAnswer {});
            },
            nullptr});
    run->Wait();

    QByteArray document = "[";
    bool failed = false;
    for (qsizetype i = 0; i < keywords.size(); ++i) {
        // The first element is opened by "\n  " and each later one by ",\n  ". Two keywords
        // therefore give "[\n  {...},\n  {...}\n]\n".
        document += (i ? ",\n  " : "\n  ") + AnswerJson(keywords[i], answers[i]);
        failed = failed || answers[i].Failed();
    }
    out << QString::fromUtf8(document + "\n]\n");
    // A nonzero status from ResultWritten (the output could not be written) is returned before the
    // lookup outcome is looked at.
    if (const int status = ResultWritten(out, err))
        return status;
    return failed ? SomeFailed : AllAnswered;
}

bool ReadFavouritesRankOptions(const QStringList &options, std::optional<int> *row)
{
    // Cleared first so that a false answer leaves no row behind. ["--row", "2"] gives row 2, no
    // options give no row, and ["--row"], ["--row", "-1"] or ["--row", "x"] give false.
    row->reset();
    if (options.isEmpty())
        return true;
    if (options.size() != 2 || options[0] != u"--row")
        return false;
    bool ok = false;
    const int number = options[1].toInt(&ok);
    if (!ok || number < 0)
        return false;
    *row = number;
    return true;
}

int RunFavouritesRankCommand(const std::shared_ptr<FavouritesStore> &store, std::optional<int> row,
    QTextStream &out, QTextStream &err)
{
    QList<int> ids = FavouritesRanking::AllRows(*store);
    if (row) {
        // With 3 favourites, --row 3 is refused as "rows 0 to 2" and answers 2; with none at all,
        // any row is refused and the message reads "rows 0 to -1".
        if (*row >= ids.size()) {
            err << QStringLiteral("kwdesk-cli: there is no favourite row %1 (rows 0 to %2)")
                       .arg(*row)
                       .arg(ids.size() - 1)
                << Qt::endl;
            return 2;
        }
        ids = {ids[*row]};
    }
    FavouritesRanking ranking(store, ids, nullptr);
    ranking.Wait();
    const RankProgress progress = ranking.Progress();

    out << QString::fromUtf8(FavouritesListJson(*store));
    if (const int status = ResultWritten(out, err))
        return status;
    // The list has already been printed at this point, so a store problem only turns the exit
    // status into 1.
    if (TellStoreProblem(progress.writeStatus, *store,
            QStringLiteral("ranks found meanwhile were not stored"), err))
        return 1;
    return progress.failed > 0 ? SomeFailed : AllAnswered;
}

} // namespace kw::cli
