// A library for the loader's tests, built into a directory beside the test program. It notes
// the current directory while it is being loaded.
#include <unistd.h>

#include <climits>

namespace {

char loadDirectory[PATH_MAX] = {};

[[gnu::constructor]] void noteLoadDirectory()
{
    if (!getcwd(loadDirectory, sizeof loadDirectory))
        loadDirectory[0] = '\0';
}

} // namespace

extern "C" {

[[gnu::visibility("default")]] int kwtest_answer()
{
    return 42;
}

[[gnu::visibility("default")]] const char *kwtest_load_directory()
{
    return loadDirectory;
}
}
