#pragma once

#include "foundation/windows/SubMenu.h"

namespace tervix {

// "Menu - Cadastros": its entries are listed in MenuCatalog under "OPERA3".
class OPERA3 : public SubMenu
{
    Q_OBJECT
public:
    OPERA3(AppContext& context, QWidget* parent = nullptr)
        : SubMenu(context, QStringLiteral("OPERA3"), parent)
    {
    }
};

} // namespace tervix
