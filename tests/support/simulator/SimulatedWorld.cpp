#include "support/simulator/SimulatedWorld.h"

#include <QDeadlineTimer>
#include <QThread>

namespace kwtest {

bool SimulatedWorld::Start()
{
    if (!m_simulator.Start())
        return false;
    m_environment.Set("KWDESK_ITEMSCOUT_URL", m_simulator.ItemscoutUrl());
    m_environment.Set("KWDESK_PANDARANK_URL", m_simulator.PandarankUrl());
    m_environment.Unset("KWDESK_DB_HOST");
    // Runs of many keywords go unpaced unless a test of the pace sets a rate.
    m_environment.Set("KWDESK_ITEMSCOUT_RATE", QStringLiteral("0"));
    m_environment.Set("KWDESK_PANDARANK_RATE", QStringLiteral("0"));
    m_home = std::make_unique<TemporaryHome>();
    return true;
}

void SimulatedWorld::Reset()
{
    m_simulator.ClearOverrides();
    m_simulator.ClearRefusals();
    m_simulator.SetScenario(Scenario::Normal);
    m_simulator.ClearScenarioRules();
    m_simulator.SetLatency(0);
    m_simulator.ClearKeywordLatencies();
    m_simulator.ClearKeywordScenarios();
    m_simulator.ReleaseAnswers();
    m_simulator.SetGeneratedRecords(0);
    m_simulator.ClearKeywordLinks();
    m_simulator.ClearKeywordFigures();
    // Answers an earlier test left waiting (held, or for a client that gave up) go first, so
    // that they are neither recorded nor counted as pending for the next one.
    const QDeadlineTimer deadline(5000);
    while (m_simulator.PendingAnswers() > 0 && !deadline.hasExpired())
        QThread::msleep(5);
    m_simulator.ClearRequests();
}

} // namespace kwtest
