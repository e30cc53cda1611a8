#pragma once

#include <QSqlDatabase>
#include <QString>

// The timeline's tables and how an older layout moves forward. The statements that read and
// write readings are the same for both kinds of store; only the tables' definitions differ.
namespace kw {

enum class TimelineDialect { Sqlite, Mariadb };

// The layout this program writes. 1: readings and rank readings; 2: readings gained
// yearGrowth, seasonal and season; 3: the tracked keywords.
inline constexpr int TimelineSchemaVersion = 3;

// Brings the tables of an open connection to TimelineSchemaVersion, one step after the other,
// safely against other processes doing the same at once. Answers the reason on failure (also
// for a layout newer than this program knows), else the empty text. `failedCode` gets the
// driver's code of a failed statement.
QString MoveTimelineSchemaForward(
    QSqlDatabase &database, TimelineDialect dialect, QString *failedCode = nullptr);

// The version of the tables (0 before there are any); -1 when it cannot be read.
int TimelineSchemaVersionOf(QSqlDatabase &database);

// Makes the tables of version `version` only (tests build older stores with it).
QString CreateTimelineSchemaVersion(QSqlDatabase &database, TimelineDialect dialect, int version);

} // namespace kw
