#pragma once

#include "distribution/PurchaseRegister.h"
#include "distribution/RegisterWindow.h"

namespace vz::distribution {

// "Purchase Report" (`frmPRC`): the purchase register; the window of a PurchaseRegister.
class frmPRC : public RegisterWindow {
    Q_OBJECT
public:
    frmPRC(AppSession& session, RegisterHooks hooks, QWidget* parent = nullptr);

    PurchaseRegister& purchaseRegister() { return m_register; }
    void open() { m_register.open(); }

private:
    PurchaseRegister& m_register;
};

} // namespace vz::distribution
