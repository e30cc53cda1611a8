#pragma once

#include "support/TestEnvironment.h"
#include "support/simulator/ServiceSimulator.h"

#include <memory>

namespace kwtest {

// What a test of the whole query needs around it: the service simulator with the program's
// itemscout and PANDA Rank endpoints pointed at it, no database, a temporary data directory,
// and no pace for runs of many keywords (tests of the pace set the rates).
class SimulatedWorld final
{
public:
    // Starts the simulator and changes the settings; false when the simulator cannot listen.
    bool Start();
    ServiceSimulator &Simulator() { return m_simulator; }
    // Back to the fixtures' answers, with no request recorded and none waiting for its answer
    // (it waits up to 5 s for those to go).
    void Reset();

private:
    ServiceSimulator m_simulator;
    ScopedEnvironment m_environment;
    std::unique_ptr<TemporaryHome> m_home;
};

} // namespace kwtest
