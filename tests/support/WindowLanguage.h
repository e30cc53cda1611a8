#pragma once

#include "gui/ui/Translation.h"

namespace kwtest {

// The window's texts in a language while it lives, as a start in that language loads them;
// Chinese again after. Windows take their titles when they are made: make them after it.
// (Qt has no English texts of its own to load, so a test checks InstalledLanguage.)
class WindowLanguage final
{
public:
    explicit WindowLanguage(kw::UiLanguage language) { kw::gui::InstallTranslations(language); }
    ~WindowLanguage() { kw::gui::InstallTranslations(kw::UiLanguage::Chinese); }
    WindowLanguage(const WindowLanguage &) = delete;
    WindowLanguage &operator=(const WindowLanguage &) = delete;
};

} // namespace kwtest
