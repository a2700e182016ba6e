#pragma once

#include "data/BoundQuery.h"

namespace vz {
class Dialect;
}

namespace vz::distribution {

class CompanyReports;
struct ExportFilters;

// The sale lines of the DSR files and lists: lines of sale invoices (numbered above 0) of the
// period, company and groups, by invoice and item.
BoundQuery dsrSaleLines(const ExportFilters& filters);
// The purchase card lines of the period and company with their batch's balance in stock, in the
// order of their cards and items (a card's lines of one item in their order on the card).
BoundQuery codeFolderBatchLines(const Dialect& dialect, const ExportFilters& filters);

// The buttons of the company reports panel, each in the file of its family.
// DSR files ("Data/DSR").
void exportDsrCustomers(CompanyReports& panel);
void exportDsrProducts(CompanyReports& panel);
void exportDsrSaleLines(CompanyReports& panel);
void exportDsrStock(CompanyReports& panel);
// DSR files of the code folder ("Data/DSR" and the code).
void exportCodeFolderCustomers(CompanyReports& panel);
void exportCodeFolderProducts(CompanyReports& panel);
void exportCodeFolderSaleLines(CompanyReports& panel);
void exportCodeFolderStock(CompanyReports& panel);
void exportCodeFolderBatches(CompanyReports& panel);
void openCodeFolder(CompanyReports& panel);
// KEB files ("Data/KEB").
void exportKebCustomers(CompanyReports& panel);
void exportKebInvoiceLines(CompanyReports& panel);
void exportKebDollarCustomers(CompanyReports& panel);
void exportKebDollarInvoiceLines(CompanyReports& panel);
void exportKebDollarProducts(CompanyReports& panel);
// KEB-ZQ ("Data/KEBZQ") and KEB-Lumo ("Data/KEB" and the code) files.
void exportZqCustomers(CompanyReports& panel);
void exportZqInvoiceLines(CompanyReports& panel);
void exportZqStock(CompanyReports& panel);
void exportLumoCustomers(CompanyReports& panel);
void exportLumoInvoiceLines(CompanyReports& panel);
// The printed lists.
void showCustomerList(CompanyReports& panel);
void showProductList(CompanyReports& panel);
void showSaleLinesList(CompanyReports& panel);

} // namespace vz::distribution
