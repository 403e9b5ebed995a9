#pragma once

#include "foundation/windows/SubMenu.h"

namespace tervix {

// "Menu - Financeiro": its entries are listed in MenuCatalog under "OPERA2".
class OPERA2 : public SubMenu
{
    Q_OBJECT
public:
    OPERA2(AppContext& context, QWidget* parent = nullptr)
        : SubMenu(context, QStringLiteral("OPERA2"), parent)
    {
    }
};

} // namespace tervix
