#pragma once

#include "foundation/windows/SubMenu.h"

namespace tervix {

// "Menu - Operacional": its entries are listed in MenuCatalog under "OPERA".
class OPERA : public SubMenu
{
    Q_OBJECT
public:
    OPERA(AppContext& context, QWidget* parent = nullptr) : SubMenu(context, QStringLiteral("OPERA"), parent)
    {
    }
};

} // namespace tervix
