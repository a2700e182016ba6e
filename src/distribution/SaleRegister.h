#pragma once

#include "distribution/LineRegister.h"

namespace vz::distribution {

// What the sale register `frmSale` does: the sold lines of `QSaleInv` under eight filters (date,
// invoice, company, area, customer, salesman, item, supplier), line by line or summed per item,
// with profit or with discount, their totals, the grid enlarged over the filters by a double
// click, the sale report (`rptSale`, `rptSale2`) and the invoice summary (`rptSaleSmry`), the
// list written to a workbook and a customer's invoices printed on the dot-matrix port. Return
// invoices carry negative numbers, so their amounts count with the invoice number's sign.
class SaleRegister : public LineRegister {
public:
    SaleRegister(AppSession& session, RegisterHooks hooks);

    // Load: the dates, the invoice range, the five lists, and "Customer Invoices" enabled by the
    // dot-matrix print style.
    void open();

    RegisterConditions conditions() const override;
    RegisterList list() const override;
    bool withProfit() const;
    // The statement of "Report": the list's rows with the columns of the footer's totals.
    BoundQuery reportRows(const RegisterConditions& conditions) const;

    // "Report", "Invoice Summary", "To Excell" and "Customer Invoices".
    void showReport();
    void showSummary();
    void exportToExcel();
    void printCustomerInvoices();

    // A double click on the grid: it moves over the filters, wide and bold, or back.
    void toggleEnlarged();
    bool enlarged() const { return m_enlarged; }
    // Told where the grid now stands, so the window can move it.
    std::function<void(bool enlarged)> gridPlaced;

    void textTyped(const QString& control, const QString& text) override;
    void doubleClicked(const QString& control) override;

protected:
    void showTotals(const RegisterConditions& conditions) override;
    void buttonClicked(const QString& control) override;
    void tickChanged(const QString& tick) override;

private:
    // The header lines of the three layouts.
    QList<std::pair<QString, QString>> headerLines() const;
    bool dotMatrixStyle() const;

    bool m_enlarged = false;
};

namespace SaleRegisterControls {
inline constexpr const char* DateTick = "Check1";
inline constexpr const char* InvoiceTick = "Check2";
inline constexpr const char* AreaTick = "Check3";
inline constexpr const char* CompanyTick = "Check4";
inline constexpr const char* CustomerTick = "Check5";
inline constexpr const char* SalesmanTick = "Check6";
inline constexpr const char* ItemTick = "Check7";
inline constexpr const char* ProfitTick = "Check8";
inline constexpr const char* SupplierTick = "Check9";
inline constexpr const char* Areas = "Combo1";
inline constexpr const char* Companies = "Combo2";
inline constexpr const char* Customers = "Combo3";
inline constexpr const char* Salesmen = "Combo4";
inline constexpr const char* Suppliers = "Combo5";
inline constexpr const char* CompanyPrefix = "Text2";
inline constexpr const char* CustomerPrefix = "Text3";
inline constexpr const char* ToExcel = "Command4";
inline constexpr const char* CustomerInvoices = "Command5";
inline constexpr const char* InvoiceSummary = "Command6";
inline constexpr const char* Units = "Label8";
inline constexpr const char* Progress = "PG";
} // namespace SaleRegisterControls

} // namespace vz::distribution
