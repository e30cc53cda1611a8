#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

// Answers in the shapes of the itemscout and PANDA Rank services, made up from a keyword: the
// same keyword always gives the same figures. The simulator answers with them for keywords that
// have no fixture, and for any keyword when it is asked for lists of a given length; benchmarks
// use them directly. `base` is the simulator's own address, which image addresses point at.
namespace kwtest {

// A keyword's own figures as a test sets them (ServiceSimulator::SetKeywordFigures), in place of
// the made-up ones.
struct SimulatedFigures
{
    qint64 searches = 1000; // itemscout's total searches and PANDA Rank's searches
    qint64 products = 500; // both services' product counts (competition: products / searches)
    int rank = 0; // where the mall's product ranks; 0: not ranked
};

} // namespace kwtest

namespace kwtest::synthetic {

// Default list lengths for keywords without fixtures.
inline constexpr int RelatedCount = 30;
inline constexpr int OpenMarketCount = 15;
inline constexpr int CategoryCount = 100;
inline constexpr int TableCount = 40;
inline constexpr int ListCount = 60;

// A JSON string literal (quotes included) of a text.
QByteArray JsonString(const QString &text);

// The keyword id and category that a keyword without fixtures gets.
qint64 KeywordId(const QString &keyword);
int CategoryId(const QString &keyword);
// The index-th related keyword of a keyword.
QString RelatedKeyword(const QString &keyword, int index);

// itemscout
QByteArray KeywordIdAnswer(qint64 id);
QByteArray StatsAnswer(
    const QString &keyword, const QByteArray &base, const SimulatedFigures *figures = nullptr);
QByteArray TabSectionAnswer(const QString &keyword);
QByteArray RelatedKeywordsAnswer(const QString &keyword, int count);
QByteArray OpenMarketKeywordsAnswer(const QString &keyword, int count);
QByteArray KeywordRecord(const QString &keyword, int category);
// The keyword data list around records made by KeywordRecord (or read from fixtures).
QByteArray KeywordDataListAnswer(const QList<QByteArray> &records);
QByteArray CategoryAnswer(int category, int count);

// PANDA Rank
QByteArray RealtimeAnswer(
    const QString &keyword, const QByteArray &base, const SimulatedFigures *figures = nullptr);
QByteArray TableAnswer(const QString &keyword, int count);
QByteArray ListAnswer(const QString &keyword, int count);
// Daily points from start to end (an empty series when either is invalid or end < start).
QByteArray GraphAnswer(const QString &keyword, QDate start, QDate end);
QByteArray ProductRankAnswer(const QString &keyword, const QString &mall, const QByteArray &base,
    const SimulatedFigures *figures = nullptr);

// Lists that hold exactly `keywords` (a keyword's links, for tests of keyword discovery), each
// with figures that keep the list in this order once it is sorted by competition: itemscout's
// related keywords and their records (the record of the keyword at `position`), PANDA Rank's
// table and list.
QByteArray LinkedRelatedKeywordsAnswer(const QString &keyword, const QStringList &keywords);
QByteArray LinkedKeywordRecord(const QString &keyword, int position);
QByteArray LinkedTableAnswer(const QStringList &keywords);
QByteArray LinkedListAnswer(const QStringList &keywords);

} // namespace kwtest::synthetic
