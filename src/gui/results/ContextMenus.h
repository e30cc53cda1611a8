#pragma once

#include "gui/ui/KavMenu.h"

namespace rg_Kavel_ChengXu {

// The row context menu of the five query windows.
class rg_YouJiCaiChan final : public rg_Kavel_MFCJieMian_JiBen::rg_CaiChanLei
{
public:
    QString DefinitionText() const override;
};

// The context menu of the favourites window.
class rg_ShouCangCaiChan final : public rg_Kavel_MFCJieMian_JiBen::rg_CaiChanLei
{
public:
    QString DefinitionText() const override;
};

} // namespace rg_Kavel_ChengXu
