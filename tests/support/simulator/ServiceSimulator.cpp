/*
 * Simulates both keyword services on one local HTTP server, routing each request by the first
 * segment of its target and shaping its answer by what the test has set. The test thread changes
 * the options, refusals, holds and random generator under m_lock. Answer runs on the server's
 * thread and takes one copy of the options per request, then goes through these steps in order:
 * observer, refusal, scenario, override or fixture answer, fault shaping, latency and hold.
 * Fixtures must be loaded before the handler is installed. The server must stop before the answers
 * are destroyed.
 */
#include "support/simulator/ServiceSimulator.h"

#include "core/research/ValueFormat.h"
#include "core/runtime/RuntimeFiles.h"

#include "support/simulator/FixtureStore.h"
#include "support/simulator/ServiceAnswers.h"

using namespace Qt::StringLiterals;

namespace kwtest {
namespace {

const QByteArray ItemscoutBase = "/itemscout";
constexpr int RandomStallMs = 3000;
const QByteArray PandarankBase = "/pandarank";

// Only a whole first segment counts: "/itemscout", "/itemscout/api" and "/itemscout?x" match,
// "/itemscoutx" does not.
bool StartsWithBase(const QByteArray &target, const QByteArray &base)
{
    return target.startsWith(base)
        && (target.size() == base.size() || target[base.size()] == '/'
            || target[base.size()] == '?');
}

// Builds the answer for the fault scenarios that need no real answer. For Normal and the scenarios
// that reshape a real answer it returns an empty response, which Answer never uses because it
// routes those cases elsewhere.
HttpResponse ScenarioAnswer(Scenario scenario)
{
    HttpResponse response;
    switch (scenario) {
    case Scenario::Garbage:
        return HttpResponse::Text("<!DOCTYPE html><html><head><title>서비스 점검</title></head>"
                                  "<body><h1>서비스 점검 중입니다</h1></body></html>",
            "text/html; charset=utf-8");
    case Scenario::Empty:
        return HttpResponse::Text(QByteArray(), "application/json; charset=utf-8");
    case Scenario::ServerError:
        response = HttpResponse::Text(
            "<html><body><h1>500 Internal Server Error</h1></body></html>", "text/html");
        response.status = 500;
        return response;
    case Scenario::NoAnswer:
        response.action = HttpResponse::Action::NeverAnswer;
        return response;
    case Scenario::Close:
        response.action = HttpResponse::Action::Close;
        return response;
    case Scenario::Normal:
    case Scenario::Truncated:
    case Scenario::CutShort:
    case Scenario::Trickle:
    case Scenario::Random:
        break;
    }
    return response;
}

// Whether `text` holds `encoded` as a whole path segment or field value (after "/" or "=",
// before the end, "/", "&" or "?"), so that a rule about "원피스" leaves "여름 원피스" alone.
bool HoldsValue(const QByteArray &text, const QByteArray &encoded)
{
    // Searching again from at + 1 finds every occurrence, so an unbounded hit early in the text
    // does not hide a bounded one later. A hit at position 0 never counts, because a value must
    // follow "/" or "=".
    for (qsizetype at = text.indexOf(encoded); at >= 0; at = text.indexOf(encoded, at + 1)) {
        const qsizetype end = at + encoded.size();
        const bool starts = at > 0 && (text[at - 1] == '/' || text[at - 1] == '=');
        const bool ends
            = end == text.size() || text[end] == '/' || text[end] == '&' || text[end] == '?';
        if (starts && ends)
            return true;
    }
    return false;
}

// Whether a request is about the keyword whose percent-encoded form is `encoded`: it is in
// the target or the body.
bool IsAbout(const ServiceRequest &request, const QByteArray &encoded)
{
    // Both sides stay percent-encoded, so the keyword rules compare encoded bytes and never decode
    // the request.
    return HoldsValue(request.rawTarget, encoded) || HoldsValue(request.body, encoded);
}

QByteArray Encoded(const QString &keyword)
{
    return kw::PercentEncode(keyword).toLatin1();
}

} // namespace

// The HttpRequest part is copied whole through the base-class reference, and the service's base is
// then cut from target. For example, "/pandarank/api/products/rank?keyword=x" becomes Pandarank
// with target "/api/products/rank?keyword=x". Image and unknown requests keep the full target.
ServiceRequest ToServiceRequest(const HttpRequest &request)
{
    ServiceRequest result;
    static_cast<HttpRequest &>(result) = request;
    result.rawTarget = request.target;
    if (StartsWithBase(request.target, ItemscoutBase)) {
        result.service = SimulatedService::Itemscout;
        result.target = request.target.mid(ItemscoutBase.size());
    } else if (StartsWithBase(request.target, PandarankBase)) {
        result.service = SimulatedService::Pandarank;
        result.target = request.target.mid(PandarankBase.size());
    } else {
        result.service = SimulatedService::Images;
    }
    return result;
}

// m_answers keeps a reference to *m_fixtures, so m_fixtures must stay declared before m_answers
// and outlive it.
ServiceSimulator::ServiceSimulator(LocalHttpServer::Tls tls, const QString &fixtureDirectory)
    : m_server(tls)
    , m_fixtureDirectory(fixtureDirectory)
    , m_fixtures(std::make_unique<FixtureStore>())
    , m_answers(std::make_unique<ServiceAnswers>(*m_fixtures))
{ }

ServiceSimulator::~ServiceSimulator()
{
    // The server's thread calls into the answers: it goes first.
    m_server.Stop();
}

QString ServiceSimulator::DefaultFixtureDirectory()
{
    // An empty variable counts as unset.
    const QString fromEnvironment = qEnvironmentVariable("KWDESK_SIMULATOR_FIXTURES");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return kw::RuntimeDataPath(QStringLiteral("simulator"));
}

bool ServiceSimulator::Start(quint16 port)
{
    // Loading comes before the handler and the listening socket, so no request can arrive while
    // the store is still empty. On failure nothing listens.
    if (!m_fixtures->Load(m_fixtureDirectory))
        return false;
    m_server.SetHandler([this](const HttpRequest &request) { return Answer(request); });
    return m_server.Start(port);
}

void ServiceSimulator::Stop()
{
    m_server.Stop();
}

QString ServiceSimulator::ItemscoutUrl() const
{
    return BaseUrl() + QString::fromLatin1(ItemscoutBase);
}

QString ServiceSimulator::PandarankUrl() const
{
    return BaseUrl() + QString::fromLatin1(PandarankBase);
}

void ServiceSimulator::SetLatency(int milliseconds)
{
    QMutexLocker locker(&m_lock);
    m_options.latencyMs = milliseconds;
}

void ServiceSimulator::ClearKeywordLatencies()
{
    QMutexLocker locker(&m_lock);
    m_options.keywordLatencies.clear();
}

void ServiceSimulator::SetKeywordLatency(const QString &keyword, int milliseconds)
{
    const QByteArray encoded = Encoded(keyword);
    QMutexLocker locker(&m_lock);
    auto &rules = m_options.keywordLatencies;
    // At most one rule per keyword: an earlier rule for the same encoded keyword is dropped before
    // the new one is added, and a negative time leaves none.
    rules.removeIf([&](const auto &rule) { return rule.first == encoded; });
    if (milliseconds >= 0)
        rules.append({encoded, milliseconds});
}

void ServiceSimulator::SetScenario(Scenario scenario)
{
    QMutexLocker locker(&m_lock);
    // Sets all three entries, one for each SimulatedService value.
    for (Scenario &s : m_options.scenarios)
        s = scenario;
}

void ServiceSimulator::SetScenario(SimulatedService service, Scenario scenario)
{
    QMutexLocker locker(&m_lock);
    // The enum value is the index into the three scenarios.
    m_options.scenarios[int(service)] = scenario;
}

void ServiceSimulator::SetScenario(
    SimulatedService service, const QByteArray &targetPrefix, Scenario scenario)
{
    QMutexLocker locker(&m_lock);
    // Rules are only appended, never replaced. ScenarioOf scans from the end, so the latest
    // matching rule wins.
    m_options.pathScenarios.append({service, targetPrefix, scenario});
}

void ServiceSimulator::ClearScenarioRules()
{
    QMutexLocker locker(&m_lock);
    m_options.pathScenarios.clear();
}

void ServiceSimulator::SetKeywordScenario(const QString &keyword, Scenario scenario)
{
    const QByteArray encoded = Encoded(keyword);
    QMutexLocker locker(&m_lock);
    auto &rules = m_options.keywordScenarios;
    // Removing the old rule and appending the new one makes it the latest, which ScenarioOf checks
    // first.
    rules.removeIf([&](const auto &rule) { return rule.first == encoded; });
    rules.append({encoded, scenario});
}

void ServiceSimulator::ClearKeywordScenarios()
{
    QMutexLocker locker(&m_lock);
    m_options.keywordScenarios.clear();
}

void ServiceSimulator::HoldAnswers()
{
    QMutexLocker locker(&m_lock);
    m_holdAll = true;
}

void ServiceSimulator::HoldAnswers(const QString &keyword)
{
    QMutexLocker locker(&m_lock);
    // The same keyword may be appended twice. ReleaseAnswers(keyword) removes every copy, so one
    // release undoes any number of holds.
    m_heldKeywords.append(Encoded(keyword));
}

void ServiceSimulator::ReleaseAnswers()
{
    QMutexLocker locker(&m_lock);
    m_holdAll = false;
    m_heldKeywords.clear();
}

void ServiceSimulator::ReleaseAnswers(const QString &keyword)
{
    const QByteArray encoded = Encoded(keyword);
    QMutexLocker locker(&m_lock);
    // This only lifts keyword holds; a hold on every answer stays until ReleaseAnswers().
    m_heldKeywords.removeAll(encoded);
}

// Called once when an answer is built, then polled again through holdWhile until it turns false.
bool ServiceSimulator::IsHeld(const ServiceRequest &request) const
{
    QMutexLocker locker(&m_lock);
    if (m_holdAll)
        return true;
    for (const QByteArray &encoded : m_heldKeywords)
        if (IsAbout(request, encoded))
            return true;
    return false;
}

void ServiceSimulator::SetGeneratedRecords(int count)
{
    QMutexLocker locker(&m_lock);
    // Negative counts become 0, which means the fixtures' own lists.
    m_options.generatedRecords = qMax(0, count);
}

void ServiceSimulator::OverrideAnswer(
    SimulatedService service, const QByteArray &targetPrefix, const QByteArray &body, int status)
{
    QMutexLocker locker(&m_lock);
    m_options.overrides.append({service, targetPrefix, body, status});
}

void ServiceSimulator::SetKeywordLinks(const QString &keyword, const KeywordLinks &links)
{
    QMutexLocker locker(&m_lock);
    m_options.links.insert(keyword, links);
}

void ServiceSimulator::ClearKeywordLinks()
{
    QMutexLocker locker(&m_lock);
    m_options.links.clear();
}

void ServiceSimulator::SetKeywordFigures(const QString &keyword, const SimulatedFigures &figures)
{
    QMutexLocker locker(&m_lock);
    m_options.figures.insert(keyword, figures);
}

void ServiceSimulator::ClearKeywordFigures()
{
    QMutexLocker locker(&m_lock);
    m_options.figures.clear();
}

void ServiceSimulator::ClearOverrides()
{
    QMutexLocker locker(&m_lock);
    m_options.overrides.clear();
}

void ServiceSimulator::RefuseRequests(SimulatedService service, const QByteArray &targetPrefix,
    int count, int status, const QByteArray &retryAfter)
{
    QMutexLocker locker(&m_lock);
    m_refusals.append({service, targetPrefix, count, status, retryAfter});
}

void ServiceSimulator::ClearRefusals()
{
    QMutexLocker locker(&m_lock);
    m_refusals.clear();
}

std::optional<HttpResponse> ServiceSimulator::TakeRefusal(const ServiceRequest &request)
{
    QMutexLocker locker(&m_lock);
    // The first live rule in the order given wins. A used-up rule stays in the list with left at
    // 0. A prefix such as "/api/keyword" also matches "/api/keywords/...". The count drops under
    // the lock, so two requests arriving together use two counts.
    for (Refusal &rule : m_refusals) {
        if (rule.left <= 0 || rule.service != request.service
            || !request.target.startsWith(rule.targetPrefix))
            continue;
        --rule.left;
        HttpResponse response = HttpResponse::Text(
            "<html><body><h1>" + QByteArray::number(rule.status) + "</h1></body></html>",
            "text/html");
        response.status = rule.status;
        if (!rule.retryAfter.isEmpty())
            response.headerLines.append("Retry-After: " + rule.retryAfter);
        return response;
    }
    return std::nullopt;
}

QList<ServiceRequest> ServiceSimulator::Requests() const
{
    QList<ServiceRequest> requests;
    // Rebuilt from the server's record on each call; the records do not keep the service split.
    for (const HttpRequest &request : m_server.Requests())
        requests.append(ToServiceRequest(request));
    return requests;
}

QList<ServiceRequest> ServiceSimulator::Requests(SimulatedService service) const
{
    QList<ServiceRequest> requests = Requests();
    requests.removeIf([service](const ServiceRequest &r) { return r.service != service; });
    return requests;
}

QStringList ServiceSimulator::RankKeywords() const
{
    QStringList keywords;
    for (const ServiceRequest &request : Requests(SimulatedService::Pandarank)) {
        // The substring "keyword=" is 8 bytes, so mid(8) is its value. Each keyword field of the
        // query is added, so one request may add more than one.
        if (request.Path() != "/api/products/rank")
            continue;
        for (const QByteArray &field : request.Query().split('&'))
            if (field.startsWith("keyword="))
                keywords.append(QString::fromUtf8(QByteArray::fromPercentEncoding(field.mid(8))));
    }
    return keywords;
}

void ServiceSimulator::ClearRequests()
{
    m_server.ClearRequests();
}

void ServiceSimulator::SetRequestObserver(std::function<void(const ServiceRequest &)> observer)
{
    QMutexLocker locker(&m_lock);
    // Kept in the options so that each answer calls its own copy, taken outside the lock.
    m_options.observer = std::move(observer);
}

void ServiceSimulator::SetRandomSeed(quint64 seed, int normalPercent)
{
    QMutexLocker locker(&m_lock);
    m_random.seed(seed);
    // 0 makes every random pick a fault, and 100 makes every pick Normal.
    m_normalPercent = qBound(0, normalPercent, 100);
}

Scenario ServiceSimulator::PickRandomScenario()
{
    static constexpr Scenario Faults[] = {Scenario::Garbage, Scenario::Empty, Scenario::Truncated,
        Scenario::CutShort, Scenario::ServerError, Scenario::NoAnswer, Scenario::Close,
        Scenario::Trickle};
    QMutexLocker locker(&m_lock);
    // bounded(100) gives 0 to 99, so with 40 the values 0 to 39 give Normal: 40 picks in 100.
    // Otherwise one of the eight faults is picked with equal chance; Random never picks itself.
    // The generator is shared, so the sequence follows the order requests arrive.
    if (int(m_random.bounded(100)) < m_normalPercent)
        return Scenario::Normal;
    return Faults[m_random.bounded(quint32(std::size(Faults)))];
}

ServiceSimulator::Options ServiceSimulator::CurrentOptions() const
{
    QMutexLocker locker(&m_lock);
    // A snapshot: a setting changed while an answer is being built takes effect from the next
    // request.
    return m_options;
}

Scenario ServiceSimulator::ScenarioOf(const ServiceRequest &request, const Options &options)
{
    // The latest rule about the request's keyword wins.
    for (auto rule = options.keywordScenarios.crbegin(); rule != options.keywordScenarios.crend();
         ++rule)
        if (IsAbout(request, rule->first))
            return rule->second;
    // A keyword rule beats a path rule, and a path rule beats the service's own scenario.
    for (auto rule = options.pathScenarios.crbegin(); rule != options.pathScenarios.crend(); ++rule)
        if (rule->service == request.service && request.target.startsWith(rule->targetPrefix))
            return rule->scenario;
    return options.scenarios[int(request.service)];
}

HttpResponse ServiceSimulator::Answer(const HttpRequest &httpRequest)
{
    const ServiceRequest request = ToServiceRequest(httpRequest);
    const Options options = CurrentOptions();
    // The observer sees every request, including those refused or held.
    if (options.observer)
        options.observer(request);

    if (std::optional<HttpResponse> refusal = TakeRefusal(request)) {
        // A refusal waits the global latency only: keyword latencies, scenarios and holds do not
        // touch it.
        refusal->delayMs = options.latencyMs;
        return *refusal;
    }
    Scenario scenario = ScenarioOf(request, options);
    // A random stall is a long wait before the answer: the request is given up only when the
    // client gives up on it, and a run of many random requests still ends in reasonable time.
    bool stalled = false;
    if (scenario == Scenario::Random) {
        scenario = PickRandomScenario();
        // A random NoAnswer would leave the client waiting forever, so it becomes a normal answer
        // delayed by RandomStallMs.
        stalled = scenario == Scenario::NoAnswer;
        if (stalled)
            scenario = Scenario::Normal;
    }
    HttpResponse response;
    if (scenario != Scenario::Normal && scenario != Scenario::Truncated
        && scenario != Scenario::CutShort && scenario != Scenario::Trickle) {
        response = ScenarioAnswer(scenario);
    } else {
        bool overridden = false;
        // Overrides replace both the fixture and generated answers, and a reshaping scenario still
        // applies to the override's body.
        for (auto o = options.overrides.crbegin(); o != options.overrides.crend(); ++o) {
            if (o->service == request.service && request.target.startsWith(o->targetPrefix)) {
                response = HttpResponse::Text(o->body, "application/json; charset=utf-8");
                response.status = o->status;
                overridden = true;
                break;
            }
        }
        if (!overridden)
            response = m_answers->Answer(request, m_server.BaseUrl().toUtf8(),
                options.generatedRecords, options.links, options.figures);
        if (scenario == Scenario::Truncated)
            response.body.truncate(response.body.size() / 2);
        if (scenario == Scenario::CutShort)
            response.cutAfter = response.body.size() / 2;
        if (scenario == Scenario::Trickle) {
            // Two hundred pieces, 10 ms apart: about 2 s for any answer.
            response.bodyDripMs = 10;
            // A 5000-byte body drips 25 bytes every 10 ms. The minimum of 1 keeps a very small
            // body moving.
            response.bodyDripBytes = qMax<qsizetype>(1, response.body.size() / 200);
        }
    }
    response.delayMs = options.latencyMs;
    // Every rule is checked and each match overwrites the delay, so the last matching rule in the
    // list wins.
    for (const auto &[keyword, latency] : options.keywordLatencies)
        if (IsAbout(request, keyword))
            response.delayMs = latency;
    if (stalled)
        response.delayMs += RandomStallMs;
    if (IsHeld(request))
        response.holdWhile = [this, request] { return IsHeld(request); };
    return response;
}

} // namespace kwtest
