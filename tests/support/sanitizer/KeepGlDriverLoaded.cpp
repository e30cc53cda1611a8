// Linked into the tests that open an X display, in the AddressSanitizer build only.
//
// The browser engine needs an OpenGL context, and under Xvfb Qt gets it from Mesa's software
// driver, which Mesa unloads again when the display closes. Blocks the driver still points to
// from its own static data then lose their only reference, and LeakSanitizer, which looks at
// the end of the process, reports them as leaks of a module that is gone. Loading the driver
// once more here, never to be unloaded, keeps its data (and those references) to the end.

#include <dlfcn.h>

namespace {

[[maybe_unused]] const bool kDriverKept = [] {
    dlopen(KW_GL_DRIVER, RTLD_NOW | RTLD_NODELETE);
    return true;
}();

} // namespace
