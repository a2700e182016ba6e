#pragma once

#include "distribution/SalesmanBook.h"
#include "forms/FormWindow.h"

namespace vz::distribution {

// "Sale Man": the salesman master with its grid, and the register filters; the window of a
// SalesmanBook.
class FrmSaleman : public forms::FormWindow {
    Q_OBJECT
public:
    FrmSaleman(AppSession& session, forms::WindowHooks hooks, QWidget* parent = nullptr);

    SalesmanBook& book() { return m_book; }
    void open() { m_book.open(); }

private:
    SalesmanBook& m_book;
};

} // namespace vz::distribution
