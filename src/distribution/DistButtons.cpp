/*
 * Binds the control names of the report panel to the functions that run its reports, so the panel
 * can start a report without knowing any of them. `DistributionPanel::clicked` walks the list from
 * the top and runs the first entry whose name equals the clicked control, handing itself over so
 * that the function can read the inputs. A control that is missing here, and is neither the close
 * button nor a printer option, does nothing when clicked.
 */
#include "distribution/DistButtons.h"

#include "distribution/CustomerRecoverySlip.h"
#include "distribution/CustomerSaleReports.h"
#include "distribution/DebtorLists.h"
#include "distribution/InvoiceRangeReports.h"
#include "distribution/RangeItemSummaries.h"
#include "distribution/StockSaleReports.h"
#include "distribution/StockSaleStatements.h"
#include "distribution/PrincipalClaims.h"
#include "distribution/AreaCompanySale.h"
#include "distribution/YearlySale.h"
#include "distribution/AreaChoice.h"
#include "distribution/RecoverySlips.h"
#include "distribution/SaleSummary.h"

namespace vz::distribution {

const std::vector<DistButton>& distButtons()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Names are compared exactly, case included, and a second entry for the same name would
    // never be reached.
    static const std::vector<DistButton> buttons = {
        {"Command6", &showCompanyCustomers},
        {"Command22", &showCustomerCompanySale},
        {"Command28", &showDateWiseSale},
        {"Command17", &showDateWiseCustomerSummary},
        {"Command16", &showSalesmanInvoices},
        {"Command8", &showAreaInvoices},
        {"Command10", &showStockSale},
        {"Command18", &showSupplierReport},
        {"Command14", &printInvoiceSummary},
        {"Command13", &showContinuousInvoices},
        {"Command20", &stockAndSaleReport},
        {"Command7", &stockSaleShort},
        {"Command29", &stockAndSaleWithBonus},
        {"Command30", &stockAndSaleWithoutClosing},
        {"Command9", &showDiscountClaim},
        {"Command27", &showTradePriceClaim},
        {"Command26", &showBonusClaim},
        {"Command19", &showAreaSaleMatrix},
        {"Command23", &showAreaSaleDetail},
        {"Command21", &showYearSale},
        {"Command4", &refreshSaleSummary},
        {"Command5", &reportSaleSummary},
        {"Check4", &selectAllAreas},
        {"Command2", &printRecoverySlip},
        {"Command31", &printShortSlip},
        {"Command3", &printDebtorList},
        {"Command25", &showDebtorList},
        {"Command24", &printDueAmounts},
        {"Command15", &showRangePosting},
        {"Command32", &showRangeSaleSummary},
        {"Command11", &showRecoveryStatement},
        {"Command12", &printBalanceSummary},
    };
    return buttons;
}

} // namespace vz::distribution
