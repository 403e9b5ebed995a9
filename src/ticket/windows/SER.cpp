#include "ticket/windows/SER.h"

#include "foundation/AppContext.h"

namespace tervix {

SER::SER(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("Comanda"));
}

void SER::receiveBooking(const QString&, const QString&, const QString&) {}

} // namespace tervix
