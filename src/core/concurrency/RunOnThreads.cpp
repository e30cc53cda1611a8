/*
 * Starts every thread before joining any, so the copies of the work run at once; zero or a
 * negative count still starts one.
 */
#include "core/concurrency/RunOnThreads.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace kw {

void RunOnThreads(int count, const std::function<void()> &work)
{
    std::vector<std::thread> threads;
    for (int i = 0; i < std::max(count, 1); ++i)
        threads.emplace_back(work);
    for (std::thread &thread : threads)
        thread.join();
}

} // namespace kw
