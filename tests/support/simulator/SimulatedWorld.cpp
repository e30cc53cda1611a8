#include "support/simulator/SimulatedWorld.h"

namespace kwtest {

bool SimulatedWorld::Start()
{
    if (!m_simulator.Start())
        return false;
    m_environment.Set("KWDESK_ITEMSCOUT_URL", m_simulator.ItemscoutUrl());
    m_environment.Set("KWDESK_PANDARANK_URL", m_simulator.PandarankUrl());
    m_environment.Unset("KWDESK_DB_HOST");
    m_home = std::make_unique<TemporaryHome>();
    return true;
}

void SimulatedWorld::Reset()
{
    m_simulator.ClearOverrides();
    m_simulator.ClearRequests();
    m_simulator.SetScenario(Scenario::Normal);
    m_simulator.ClearScenarioRules();
    m_simulator.SetLatency(0);
    m_simulator.ClearKeywordLatencies();
    m_simulator.SetGeneratedRecords(0);
}

} // namespace kwtest
