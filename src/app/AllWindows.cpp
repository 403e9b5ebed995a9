/*
 * Fills the window registry by handing it in turn to one register function per group of windows.
 * The registry is the only thing the calls share, and no result passes from one to the next. A
 * group's windows can be opened by name only once its function has run.
 */
#include "app/AllWindows.h"

#include "appointments/windows/AppointmentWindows.h"
#include "banks/windows/BankWindows.h"
#include "cash/windows/CardAndFlowWindows.h"
#include "cash/windows/CashReportWindows.h"
#include "cash/windows/CashWindows.h"
#include "catalogue/windows/ProfessionalWindows.h"
#include "catalogue/windows/ServiceWindows.h"
#include "clients/windows/ClientReportWindows.h"
#include "clients/windows/ClientWindows.h"
#include "commissions/windows/CommissionWindows.h"
#include "communication/windows/CommunicationWindows.h"
#include "foundation/widgets/WindowRegistry.h"
#include "foundation/windows/FoundationWindows.h"
#include "foundation/windows/ProfileAndCalendarWindows.h"
#include "products/windows/ProductReportWindows.h"
#include "products/windows/ProductWindows.h"
#include "products/windows/StockWindows.h"
#include "receivables/windows/ReceivableDocumentWindows.h"
#include "receivables/windows/ReceivableWindows.h"
#include "suppliers/windows/SupplierWindows.h"
#include "ticket/windows/TicketWindows.h"

namespace tervix {

// main calls this after it has put the registry into the application context and before it builds
// the start-up window, so the names are already there when that window loads.
void registerAllWindows(WindowRegistry& registry)
{
    // A new group needs its header included above and a call in this list. An exception from one
    // call ends the sequence, with the later groups left unregistered.
    registerFoundationWindows(registry);
    registerProfileAndCalendarWindows(registry);
    registerClientWindows(registry);
    registerClientReportWindows(registry);
    registerServiceWindows(registry);
    registerSupplierWindows(registry);
    registerCommunicationWindows(registry);
    registerProfessionalWindows(registry);
    registerStockWindows(registry);
    registerProductWindows(registry);
    registerProductReportWindows(registry);
    registerCashReportWindows(registry);
    registerCashWindows(registry);
    registerCardAndFlowWindows(registry);
    registerBankWindows(registry);
    registerReceivableDocumentWindows(registry);
    registerReceivableWindows(registry);
    registerCommissionWindows(registry);
    registerTicketWindows(registry);
    registerAppointmentWindows(registry);
}

} // namespace tervix
