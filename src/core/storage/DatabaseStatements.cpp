/*
 * Builds the program's two SQL statements, a history insert and a one-day cookie select, and runs
 * them on the shared connection with their values escaped. Each public call takes the connection's
 * statement lock before escaping. It keeps that lock until the statement has run, and for the
 * select until its result is stored, so the escape and the statement see the same connection
 * state. The overloads without a time or day fill in the local clock through ClockText.
 */
#include "core/storage/DatabaseStatements.h"

#include "core/storage/StartupDatabaseSteps.h"

#include <QDateTime>
#include <QLocale>

using rg_Kavel_ShiChuang_MYSQLShuJuKu::rg_MysqlJiLuJiLei;
using rg_Kavel_ShiChuang_MYSQLShuJuKu::rg_MysqlShuJuKuLei;

namespace kw {
namespace {

// The local clock as the statements write it: kind 1 the date "yyyy-MM-dd", kind 2 the date and
// time "yyyy-MM-dd HH:mm:ss".
QString ClockText(int kind)
{
    // Kind 1 gives the date only; any other kind gives the date and the time.
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    const QDateTime now = QDateTime::currentDateTime();
    return kind == 1 ? chinese.toString(now.date(), QStringLiteral("yyyy-MM-dd"))
                     : chinese.toString(now, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

std::optional<QByteArray> StringLiteral(rg_MysqlShuJuKuLei &database, const QString &text)
{
    const std::optional<QByteArray> escaped = database.EscapeString(text.toUtf8());
    if (!escaped)
        return std::nullopt;
    // The escaped bytes are wrapped in single quotes to form one string literal. Nothing is
    // returned when escaping fails, for example when there is no client handle.
    return '\'' + *escaped + '\'';
}

} // namespace

std::optional<QByteArray> HistoryInsertStatement(
    rg_MysqlShuJuKuLei &database, const QString &keyword, const QString &timeText)
{
    const std::optional<QByteArray> keywordLiteral = StringLiteral(database, keyword);
    const std::optional<QByteArray> timeLiteral = StringLiteral(database, timeText);
    if (!keywordLiteral || !timeLiteral)
        return std::nullopt;
    // The prefix is converted to UTF-8 because its column names are not ASCII.
    return QStringLiteral("INSERT INTO `qelmarn1`.`keyword`(`关键词`, `时间`) VALUES (").toUtf8()
        + *keywordLiteral + ", " + *timeLiteral + ')';
}

std::optional<QByteArray> CookieSelectStatement(
    rg_MysqlShuJuKuLei &database, const QString &dayText)
{
    const std::optional<QByteArray> dayLiteral = StringLiteral(database, dayText);
    if (!dayLiteral)
        return std::nullopt;
    return QStringLiteral("select * from cookies where `日期`=").toUtf8() + *dayLiteral;
}

bool InsertHistory(const QString &keyword)
{
    return InsertHistory(keyword, ClockText(2));
}

bool InsertHistory(const QString &keyword, const QString &timeText)
{
    // Checked before any database work, so a query made during start-up gets false at once instead
    // of waiting.
    if (StartupDatabaseStepsRunning())
        return false;
    rg_MysqlShuJuKuLei database;
    // The lock is recursive, so the escaping and Execute below take it again without blocking.
    const auto lock = database.LockStatements();
    const std::optional<QByteArray> statement = HistoryInsertStatement(database, keyword, timeText);
    return statement && database.Execute(*statement);
}

QString SelectCookie()
{
    return SelectCookie(ClockText(1));
}

QString SelectCookie(const QString &dayText)
{
    rg_MysqlShuJuKuLei database;
    rg_MysqlJiLuJiLei records;
    {
        // This lock covers only the select and the storing of its result. The rows are read
        // afterwards from the copy kept on the client, so other threads' statements can run
        // meanwhile.
        const auto lock = database.LockStatements();
        const std::optional<QByteArray> statement = CookieSelectStatement(database, dayText);
        if (!statement || !database.Execute(*statement))
            return {};
        records = database.StoreResult();
    }
    QString cookie;
    const std::uint64_t rows = records.RowCount();
    // Each row with a second column overwrites cookie, so the last such row wins.
    for (std::uint64_t i = 0; i < rows; ++i) {
        records.NextRow();
        const QList<QByteArray> values = records.GetRowValues();
        if (values.size() > 1)
            cookie = QString::fromUtf8(values[1]);
    }
    // Frees the stored result now rather than when records goes out of scope.
    records.FreeResult();
    return cookie;
}

} // namespace kw
