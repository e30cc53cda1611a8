#pragma once

#include "core/storage/MysqlClient.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace kw {

// The two statements the program sends, as UTF-8 bytes, with their values written as SQL string
// literals escaped on the live connection (call them while holding its statement lock, so the
// connection's character set cannot change in between). None when escaping fails.
std::optional<QByteArray> HistoryInsertStatement(
    rg_Kavel_ShiChuang_MYSQLShuJuKu::rg_MysqlShuJuKuLei &database, const QString &keyword,
    const QString &timeText);
std::optional<QByteArray> CookieSelectStatement(
    rg_Kavel_ShiChuang_MYSQLShuJuKu::rg_MysqlShuJuKuLei &database, const QString &dayText);

// Writes the history row of one query: the keyword as typed and the local time
// ("yyyy-MM-dd HH:mm:ss"). True when the statement succeeded (status pane 2 shows 1, else 0).
// While the start-up database steps are still at work the insert is not tried and gives false at
// once: a query never waits for a connection being made.
bool InsertHistory(const QString &keyword);
bool InsertHistory(const QString &keyword, const QString &timeText);

// The cookie text of the given day ("yyyy-MM-dd"; without one, today's local date): the second
// column of the last row the select gives, decoded from UTF-8. Empty when the select fails, gives
// no rows or rows of a single column. The text is a secret: never log or show it.
QString SelectCookie();
QString SelectCookie(const QString &dayText);

} // namespace kw
