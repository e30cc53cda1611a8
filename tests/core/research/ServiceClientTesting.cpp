/*
 * Helpers for the service-client tests. SimulatedServices owns libcurl's global state and a
 * simulated world. It rebuilds the header lines a request function sends, so a recorded request
 * can be checked line for line, and it lets a test replace a service's answer. The two free
 * functions fill QTest data rows and failure messages.
 */
#include "ServiceClientTesting.h"

#include "core/net/RequestFunctions.h"

#include <QStringList>
#include <QTest>

using namespace Qt::StringLiterals;

namespace kwtest {

bool SimulatedServices::Start()
{
    // The && short-circuits: if libcurl's global state failed to initialise, the world is not
    // started.
    return m_curl.IsInitialised() && m_world.Start();
}

void SimulatedServices::Reset()
{
    m_world.Reset();
}

QList<QByteArray> SimulatedServices::HeaderLines(Block block, qsizetype bodySize) const
{
    // For Json with bodySize 0 the result is Host, four block lines, "Content-Length: 0" and the
    // form Content-Type. This is the same order the GET rows of the request-function tests expect.
    const QStringView text = block == Block::Json ? kw::JsonHeaderBlock
        : block == Block::Form                    ? kw::FormHeaderBlock
                                                  : kw::AnyHeaderBlock;
    QList<QByteArray> lines {"Host: 127.0.0.1:" + QByteArray::number(m_simulator.Port())};
    // The blocks have no trailing CRLF, so splitting yields no empty line.
    for (const QStringView line : text.split(u"\r\n"))
        lines.append(line.toUtf8());
    lines.append("Content-Length: " + QByteArray::number(bodySize));
    // Form carries its Content-Type in the block, so only Content-Length follows it.
    if (block != Block::Form)
        lines.append("Content-Type: application/x-www-form-urlencoded");
    return lines;
}

void SimulatedServices::AnswerWith(SimulatedService service, const QByteArray &answer)
{
    // Only a null array leaves the fixtures in place; an empty but non-null one still overrides
    // the answer.
    if (!answer.isNull())
        m_simulator.OverrideAnswer(service, "/", answer);
}

void SimulatedServices::VerifyOnlyRequest(SimulatedService service, const QByteArray &method,
    const QByteArray &target, const QByteArray &body, Block block) const
{
    const QList<ServiceRequest> requests = Requests(service);
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].method, method);
    QCOMPARE(requests[0].target, target);
    QCOMPARE(requests[0].body, body);
    QCOMPARE(requests[0].headerLines, HeaderLines(block, body.size()));
}

void AddBrokenAnswerRows(const QList<std::pair<const char *, Call>> &calls, bool withCut)
{
    const QList<std::pair<const char *, Scenario>> scenarios {
        {"not JSON", Scenario::Garbage},
        {"empty", Scenario::Empty},
        {"server error", Scenario::ServerError},
        {"cut in half", Scenario::Truncated},
        {"transfer cut short", Scenario::CutShort},
        {"connection closed", Scenario::Close},
    };
    for (const auto &[callName, call] : calls) {
        for (const auto &[scenarioName, scenario] : scenarios) {
            // With withCut false, only the Truncated rows are dropped; otherwise each call gets
            // six rows.
            if (withCut || scenario != Scenario::Truncated)
                QTest::addRow("%s, %s", callName, scenarioName) << call << int(scenario);
        }
    }
}

char *DescribeFields(std::initializer_list<std::pair<const char *, QVariant>> fields)
{
    QStringList parts;
    for (const auto &[name, value] : fields)
        parts.append(QString::fromLatin1(name) + u": "_s + value.toString());
    // Allocates with new[] so the text outlives the temporaries built here.
    return qstrdup(parts.join(u", "_s).toUtf8().constData());
}

} // namespace kwtest
