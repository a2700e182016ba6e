#pragma once

#include "forms/FormWindow.h"
#include "sales/InvoicePosting.h"

namespace vz {

// "Invoice Posting" (`frmPostInv`): the window of its InvoicePosting, which lists the invoices as
// it opens.
class frmPostInv : public forms::FormWindow {
    Q_OBJECT
public:
    explicit frmPostInv(AppSession& session, QWidget* parent = nullptr);

    InvoicePosting& posting() { return m_posting; }

protected:
    bool showOwnChange(const QString& name, QWidget* widget, forms::ControlAspect aspect) override;

private:
    InvoicePosting& m_posting;
};

} // namespace vz
