#pragma once

#include "support/http/LocalHttpServer.h"

#include <QHash>
#include <QMutex>
#include <QString>

namespace kwtest {

class FixtureStore;
struct KeywordLinks;
struct ServiceRequest;
struct SimulatedFigures;
using KeywordLinkMap = QHash<QString, KeywordLinks>;
using KeywordFigureMap = QHash<QString, SimulatedFigures>;

// The normal answers of the simulated services: finds the request path, decodes the keyword
// and answers from the fixtures, or with made-up figures for keywords that have none.
class ServiceAnswers final
{
public:
    explicit ServiceAnswers(const FixtureStore &fixtures)
        : m_fixtures(fixtures)
    { }

    // `base` is the simulator's address, put into picture addresses; `generatedRecords` above 0
    // makes every keyword list that long; the lists of a keyword in `links` hold its links; a
    // keyword in `figures` has those figures and rank.
    HttpResponse Answer(const ServiceRequest &request, const QByteArray &base, int generatedRecords,
        const KeywordLinkMap &links = {}, const KeywordFigureMap &figures = {});

private:
    HttpResponse Itemscout(const ServiceRequest &request, int generatedRecords,
        const KeywordLinkMap &links, const KeywordFigureMap &figures);
    HttpResponse Pandarank(const ServiceRequest &request, int generatedRecords,
        const KeywordLinkMap &links, const KeywordFigureMap &figures);
    HttpResponse Image(const ServiceRequest &request) const;

    HttpResponse KeywordId(const QString &keyword);
    HttpResponse Stats(const QByteArray &idText, const KeywordFigureMap &figures);
    HttpResponse KeywordDataList(
        const QByteArray &body, int generatedRecords, const KeywordLinkMap &links) const;
    HttpResponse Category(const QByteArray &idText, int generatedRecords) const;

    const FixtureStore &m_fixtures;
    mutable QMutex m_lock;
    QHash<qint64, QString> m_madeUpIds; // guarded by m_lock: ids given to keywords without fixtures
};

} // namespace kwtest
