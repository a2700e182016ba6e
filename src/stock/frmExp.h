#pragma once

#include "forms/FormWindow.h"
#include "stock/ExpiryReport.h"

namespace vz::stock {

// "Expiry Report" (`frmExp`): the search criteria over the grid `MSG`; the window of an
// ExpiryReport.
class frmExp : public forms::FormWindow {
    Q_OBJECT
public:
    frmExp(AppSession& session, forms::WindowHooks hooks, QWidget* parent = nullptr);

    ExpiryReport& expiry() { return m_expiry; }
    void open() { m_expiry.open(); }

private:
    ExpiryReport& m_expiry;
};

} // namespace vz::stock
