#pragma once

#include "distribution/RegisterWindow.h"
#include "distribution/SaleRegister.h"

namespace vz::distribution {

// "Sale Report" (`frmSale`): the sale register; the window of a SaleRegister.
class frmSale : public RegisterWindow {
    Q_OBJECT
public:
    frmSale(AppSession& session, RegisterHooks hooks, QWidget* parent = nullptr);

    SaleRegister& saleRegister() { return m_register; }
    void open() { m_register.open(); }

private:
    RegisterHooks withWindow(RegisterHooks hooks);

    SaleRegister& m_register;
};

} // namespace vz::distribution
