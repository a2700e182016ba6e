#pragma once

#include "forms/FormWindow.h"
#include "stock/PurchaseOrderList.h"

namespace vz::stock {

// "Purchase Order " (`frmList`): a company's items beside the order list and the addressee, all
// in one frame that stands in the middle of the window; the window of a PurchaseOrderList.
class frmList : public forms::FormWindow {
    Q_OBJECT
public:
    frmList(AppSession& session, PurchaseOrderHooks hooks, QWidget* parent = nullptr);

    PurchaseOrderList& orderList() { return m_list; }
    void open() { m_list.open(); }

private:
    PurchaseOrderList& m_list;
};

} // namespace vz::stock
