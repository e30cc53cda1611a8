#pragma once

#include "gui/ui/KavMenu.h"

namespace rg_Kavel_ChengXu {

// The main window's menu bar.
class rg_ZhuCaiChan final : public rg_Kavel_MFCJieMian_JiBen::rg_CaiChanLei
{
public:
    QString DefinitionText() const override;
};

} // namespace rg_Kavel_ChengXu
