/*
 * Ends the process at once with stdio flushed, or hands the exit code to the ender that tests
 * install; an empty ender means the real exit.
 */
#include "gui/ui/ProcessEnd.h"

#include <cstdio>
#include <cstdlib>

namespace kw::gui {
namespace {

std::function<void(int)> &ender()
{
    static std::function<void(int)> instance;
    return instance;
}

} // namespace

void EndProcessNow(int exitCode)
{
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

void EndProcess(int exitCode)
{
    if (ender())
        ender()(exitCode);
    else
        EndProcessNow(exitCode);
}

void SetProcessEnder(std::function<void(int)> e)
{
    ender() = std::move(e);
}

} // namespace kw::gui
