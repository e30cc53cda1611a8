/*
 * Gives the two context menus their definition texts, taken from the shared menu texts.
 */
#include "gui/results/ContextMenus.h"

#include "core/app/MenuTexts.h"

namespace rg_Kavel_ChengXu {

QString rg_YouJiCaiChan::DefinitionText() const
{
    return kw::RowMenuText();
}

QString rg_ShouCangCaiChan::DefinitionText() const
{
    return kw::FavouritesMenuText();
}

} // namespace rg_Kavel_ChengXu
