#pragma once

#include "support/http/LocalHttpServer.h"
#include "support/simulator/SyntheticAnswers.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace kwtest {

class FixtureStore;
class ServiceAnswers;

enum class SimulatedService {
    Itemscout, // below /itemscout
    Pandarank, // below /pandarank
    Images, // product pictures below /images, and every other address
};

// One request as the simulator received it. `target` is what the client appended to the
// service's base address (for example "/api/keyword" or "/api/keywords/%EC...?type=18&..."),
// undecoded; `rawTarget` is the whole request target as it arrived.
struct ServiceRequest : HttpRequest
{
    SimulatedService service = SimulatedService::Images;
    QByteArray rawTarget;
};

// What a keyword's lists hold, for tests of keyword discovery (see SetKeywordLinks).
struct KeywordLinks
{
    QStringList related; // itemscout's related keywords and PANDA Rank's table
    QStringList category; // PANDA Rank's list
};

// How a service answers, apart from the answers themselves.
enum class Scenario {
    Normal, // the fixture or generated answer
    Garbage, // 200 with a page that is not JSON
    Empty, // 200 with an empty body
    Truncated, // 200 with the first half of the normal answer
    CutShort, // 200 announcing the normal answer's length; half of it sent, then closed
    ServerError, // 500 with an error page
    NoAnswer, // the connection stays open and nothing is sent
    Close, // the connection is closed without an answer
    Trickle, // the normal answer, its body trickling out in 200 pieces over about 2 s
    Random, // each request one of the others, picked at random (see SetRandomSeed); a stall
            // picked this way waits 3 s and then answers normally
};

// A stand-in for the itemscout and PANDA Rank services on 127.0.0.1, answering every request
// path of both from the fixture files (tests/fixtures/services), and keywords without fixtures
// from made-up figures. One port serves both: ItemscoutUrl() and PandarankUrl() are the base
// addresses to configure, and the answers' picture addresses point back at it.
class ServiceSimulator final
{
public:
    explicit ServiceSimulator(LocalHttpServer::Tls tls = LocalHttpServer::Tls::None,
        const QString &fixtureDirectory = DefaultFixtureDirectory());
    ~ServiceSimulator();
    ServiceSimulator(const ServiceSimulator &) = delete;
    ServiceSimulator &operator=(const ServiceSimulator &) = delete;

    // The fixtures of the source tree (overridden by KWDESK_SIMULATOR_FIXTURES).
    static QString DefaultFixtureDirectory();

    // Loads the fixtures and listens (port 0: any free port). False when either fails.
    bool Start(quint16 port = 0);
    void Stop();

    quint16 Port() const { return m_server.Port(); }
    QString BaseUrl() const { return m_server.BaseUrl(); } // "http://127.0.0.1:<port>"
    QString ItemscoutUrl() const; // BaseUrl() + "/itemscout"
    QString PandarankUrl() const; // BaseUrl() + "/pandarank"
    QString CaFile() const { return m_server.CaFile(); } // with TLS: the certificate to trust

    // Every answer waits this long before it is sent.
    void SetLatency(int milliseconds);
    // Requests about `keyword` (its percent-encoded form a whole path segment or field value
    // of the target or the body) wait this long instead; a negative time takes the rule away.
    void SetKeywordLatency(const QString &keyword, int milliseconds);
    void ClearKeywordLatencies();
    void SetScenario(Scenario scenario); // both services and the pictures
    void SetScenario(SimulatedService service, Scenario scenario);
    // Requests of `service` whose target starts with `targetPrefix` answer this way instead (the
    // latest rule that matches wins), so that one step of a query can fail alone.
    void SetScenario(SimulatedService service, const QByteArray &targetPrefix, Scenario scenario);
    // Takes the rules of SetScenario with a target prefix away.
    void ClearScenarioRules();
    // Requests about `keyword` (as for SetKeywordLatency) answer this way, whatever their
    // service's scenario.
    void SetKeywordScenario(const QString &keyword, Scenario scenario);
    // The picks of Scenario::Random follow from this seed (the same seed, the same sequence of
    // picks in the order requests arrive); a pick is Normal with the given chance in percent.
    void SetRandomSeed(quint64 seed, int normalPercent = 40);
    void ClearKeywordScenarios();
    // Answers wait until released: every answer, or those about `keyword` (as above). A
    // released answer still waits its latency.
    void HoldAnswers();
    void HoldAnswers(const QString &keyword);
    void ReleaseAnswers(); // every hold
    void ReleaseAnswers(const QString &keyword);
    // Requests whose answer has not gone out yet; the most there were at once since the
    // requests were last cleared.
    int PendingAnswers() const { return m_server.PendingAnswers(); }
    int MostPendingAnswers() const { return m_server.MostPendingAnswers(); }
    // TCP connections made to the simulator so far (it keeps them alive).
    int ConnectionCount() const { return m_server.ConnectionCount(); }
    // Above 0: every keyword list (related, open-market, keyword data list, category data,
    // PANDA table and list) has this many records, made up; 0: as the fixtures have them.
    void SetGeneratedRecords(int count);
    // Requests of `service` whose target starts with `targetPrefix` get this answer instead
    // (the latest override that matches wins). For shapes no fixture has.
    void OverrideAnswer(SimulatedService service, const QByteArray &targetPrefix,
        const QByteArray &body, int status = 200);
    void ClearOverrides();
    // The next `count` requests of `service` whose target starts with `targetPrefix` are
    // refused with `status` (429 or 503), with a "Retry-After: `retryAfter`" header line unless
    // it is empty, after the latency; later ones answer as before. Rules are used up in the
    // order they were given.
    void RefuseRequests(SimulatedService service, const QByteArray &targetPrefix, int count,
        int status, const QByteArray &retryAfter = {});
    void ClearRefusals();
    // From now on the keyword lists of `keyword` (as the services get it) hold exactly the
    // keywords given, in that order once sorted by competition (each keyword's figures follow
    // from its place): itemscout's related keywords (its open-market list empty) and PANDA
    // Rank's table hold `related`, PANDA Rank's list `category`. Its own figures and category
    // keywords stay as they were.
    void SetKeywordLinks(const QString &keyword, const KeywordLinks &links);
    void ClearKeywordLinks();
    // From now on `keyword` (as the services get it) has these figures in both services'
    // answers (itemscout's statistics, PANDA Rank's realtime figures) and this product rank for
    // every mall, in place of the made-up or fixture ones; its lists stay as they were.
    void SetKeywordFigures(const QString &keyword, const SimulatedFigures &figures);
    void ClearKeywordFigures();

    QList<ServiceRequest> Requests() const;
    QList<ServiceRequest> Requests(SimulatedService service) const;
    // The keyword of each product rank request, decoded, in the order they arrived.
    QStringList RankKeywords() const;
    void ClearRequests();
    // Called on the server's thread for each request as it arrives (the program logs them).
    void SetRequestObserver(std::function<void(const ServiceRequest &)> observer);

private:
    struct Override
    {
        SimulatedService service;
        QByteArray targetPrefix;
        QByteArray body;
        int status;
    };
    struct PathScenario
    {
        SimulatedService service;
        QByteArray targetPrefix;
        Scenario scenario;
    };
    struct Options
    {
        int latencyMs = 0;
        QList<std::pair<QByteArray, int>> keywordLatencies; // encoded keyword, milliseconds
        QList<std::pair<QByteArray, Scenario>> keywordScenarios; // encoded keyword
        Scenario scenarios[3] = {Scenario::Normal, Scenario::Normal, Scenario::Normal};
        int generatedRecords = 0;
        QList<Override> overrides;
        QList<PathScenario> pathScenarios;
        QHash<QString, KeywordLinks> links;
        QHash<QString, SimulatedFigures> figures;
        std::function<void(const ServiceRequest &)> observer;
    };

    struct Refusal
    {
        SimulatedService service;
        QByteArray targetPrefix;
        int left;
        int status;
        QByteArray retryAfter;
    };

    HttpResponse Answer(const HttpRequest &request);
    // The refusal the request gets, if a rule still has one for it (which it then uses up).
    std::optional<HttpResponse> TakeRefusal(const ServiceRequest &request);
    static Scenario ScenarioOf(const ServiceRequest &request, const Options &options);
    Options CurrentOptions() const;
    bool IsHeld(const ServiceRequest &request) const;

    LocalHttpServer m_server;
    QString m_fixtureDirectory;
    std::unique_ptr<FixtureStore> m_fixtures;
    std::unique_ptr<ServiceAnswers> m_answers; // reads m_fixtures
    Scenario PickRandomScenario();

    mutable QMutex m_lock;
    QRandomGenerator m_random; // guarded by m_lock
    int m_normalPercent = 40; // guarded by m_lock
    Options m_options; // guarded by m_lock
    bool m_holdAll = false; // guarded by m_lock
    QList<QByteArray> m_heldKeywords; // guarded by m_lock: encoded
    QList<Refusal> m_refusals; // guarded by m_lock
};

// Splits a request target into the service it was sent to and the part after the base path.
ServiceRequest ToServiceRequest(const HttpRequest &request);

} // namespace kwtest
