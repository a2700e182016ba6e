#pragma once

namespace vz::distribution {

class DistributionPanel;

// The report buttons that list sales cut by company, customer, date, salesman or area. Each
// shows one report layout; none prints text.

// `Command6`: every customer who ever bought an item of the company of `Combo1`, with his
// balance (`CustRep`).
void showCompanyCustomers(DistributionPanel& panel);
// `Command22`: the items sold to the customer of `Text2` in the period, of the company of
// `Combo3` or of every company when it is blank (`rptComcust`).
void showCustomerCompanySale(DistributionPanel& panel);
// `Command28`: the sale lines of a company in an area from `DT1` to `DT2` (`rptDateSale`).
void showDateWiseSale(DistributionPanel& panel);
// `Command17`: the same period's sale of the company in the area by customer
// (`rptCustSaleSumm`).
void showDateWiseCustomerSummary(DistributionPanel& panel);
// `Command16`: the invoices of the salesman of `Combo10` in the period with their totals
// (`rptSalesmanInv`).
void showSalesmanInvoices(DistributionPanel& panel);
// `Command8`: every invoice of the customers of the area of `Combo5`, whatever its date
// (`TodayCust`).
void showAreaInvoices(DistributionPanel& panel);

} // namespace vz::distribution
