#pragma once

#include "distribution/LineRegister.h"

namespace vz::distribution {

// What the purchase register `frmPRC` does: the purchase card lines of `QPurchDet` under five
// filters (date, card number, company, supplier, item), line by line or summed per item, with
// the net amount and the discount value totals, the sale report layouts under purchase
// captions, and the present stock value of every item bought from one supplier.
class PurchaseRegister : public LineRegister {
public:
    PurchaseRegister(AppSession& session, RegisterHooks hooks);

    // Load: the dates, the last card number, the company and supplier lists.
    void open();

    RegisterConditions conditions() const override;
    RegisterList list() const override;

    // "Report" and "Supplier Remaining Stock".
    void showReport();
    void showSupplierStock();

protected:
    void showTotals(const RegisterConditions& conditions) override;
    void buttonClicked(const QString& control) override;
};

namespace PurchaseRegisterControls {
inline constexpr const char* DateTick = "Check1";
inline constexpr const char* CardTick = "Check2";
inline constexpr const char* CompanyTick = "Check4";
inline constexpr const char* SupplierTick = "Check5";
inline constexpr const char* ItemTick = "Check7";
inline constexpr const char* SupplierFrame = "Frame7";
inline constexpr const char* Companies = "Combo2";
inline constexpr const char* Suppliers = "Combo3";
inline constexpr const char* SupplierStock = "Command4";
} // namespace PurchaseRegisterControls

} // namespace vz::distribution
