#include "distribution/DistButtons.h"

#include "distribution/CustomerSaleReports.h"

namespace vz::distribution {

const std::vector<DistButton>& distButtons()
{
    static const std::vector<DistButton> buttons = {
        {"Command6", &showCompanyCustomers},
        {"Command22", &showCustomerCompanySale},
        {"Command28", &showDateWiseSale},
        {"Command17", &showDateWiseCustomerSummary},
        {"Command16", &showSalesmanInvoices},
        {"Command8", &showAreaInvoices},
    };
    return buttons;
}

} // namespace vz::distribution
