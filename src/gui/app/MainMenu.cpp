/*
 * Supplies the main menu bar's definition from the shared menu texts.
 */
#include "gui/app/MainMenu.h"

#include "core/app/MenuTexts.h"

namespace rg_Kavel_ChengXu {

QString rg_ZhuCaiChan::DefinitionText() const
{
    return kw::MainMenuText();
}

} // namespace rg_Kavel_ChengXu
