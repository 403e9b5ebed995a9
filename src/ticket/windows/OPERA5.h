#pragma once

#include "foundation/windows/SubMenu.h"

namespace tervix {

// "Menu - Comanda": the full ticket SER or the simplified ticket comanda2, each after the
// permission check for "Comanda"; its entries are listed in MenuCatalog under "OPERA5". The menu
// stays open behind the ticket window it opens.
class OPERA5 : public SubMenu
{
    Q_OBJECT
public:
    OPERA5(AppContext& context, QWidget* parent = nullptr)
        : SubMenu(context, QStringLiteral("OPERA5"), parent)
    {
    }
};

} // namespace tervix
