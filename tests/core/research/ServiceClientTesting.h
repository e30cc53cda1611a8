#pragma once

#include "core/net/CurlGlobal.h"
#include "support/simulator/SimulatedWorld.h"

#include <QByteArray>
#include <QList>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <utility>

namespace kwtest {

// A client call that checks its own outcome, for tables of calls.
using Call = std::function<void()>;

// The service simulator with the program's itemscout and PANDA Rank endpoints pointed at it,
// for tests of the service clients.
class SimulatedServices final
{
public:
    enum class Block { Json, Form, Any };

    // Starts the simulator and points KWDESK_ITEMSCOUT_URL and KWDESK_PANDARANK_URL at it.
    bool Start();
    // Back to the normal answers, with no requests recorded.
    void Reset();

    ServiceSimulator &Simulator() { return m_simulator; }
    // Makes every request to `service` answer `answer`, unless it is null (then the fixtures
    // answer).
    void AnswerWith(SimulatedService service, const QByteArray &answer);
    QList<ServiceRequest> Requests(SimulatedService service) const
    {
        return m_simulator.Requests(service);
    }

    // The header lines of a request function's request as they arrive: Host, the lines of the
    // function's header block in order, and what libcurl adds for the body (a GET is sent with
    // an empty form body).
    QList<QByteArray> HeaderLines(Block block, qsizetype bodySize) const;

    // Verifies (with QTest's checks) that exactly one request reached `service`, with this
    // method, target below the service's address, body and the header lines of `block`.
    void VerifyOnlyRequest(SimulatedService service, const QByteArray &method,
        const QByteArray &target, const QByteArray &body, Block block) const;

private:
    kw::CurlGlobal m_curl;
    SimulatedWorld m_world;
    ServiceSimulator &m_simulator = m_world.Simulator();
};

// Rows "<call>, <how the answer breaks>" in the columns "call" (Call) and "scenario" (int) for
// each call and each way a service's answer breaks: not JSON, empty, a server error page, a
// whole answer of half the text (unless `withCut` is false), a transfer that ends before the
// announced length and a closed connection.
void AddBrokenAnswerRows(const QList<std::pair<const char *, Call>> &calls, bool withCut = true);

// A record's fields as "name: value, ..." for the messages of failed comparisons (the caller,
// QTest, takes the text).
char *DescribeFields(std::initializer_list<std::pair<const char *, QVariant>> fields);

} // namespace kwtest

Q_DECLARE_METATYPE(kwtest::Call)
