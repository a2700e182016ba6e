/*
 * Lays out the company-wise stock dialog and leaves its behaviour to the CompanyStockReport that
 * the window adopts and keeps a reference to.
 */
#include "stock/frmCompStock.h"

#include "platform/Twips.h"
#include "platform/WindowKeys.h"

namespace vz::stock {

using forms::ControlKind;

frmCompStock::frmCompStock(AppSession& session, forms::WindowHooks hooks, QWidget* parent)
    : forms::FormWindow(QStringLiteral("frmCompStock"), QStringLiteral("Company Wise Stock"),
                        parent),
      m_report(adopt(std::make_unique<CompanyStockReport>(session, std::move(hooks))))
{
    build({
        {"Frame1", ControlKind::Group, {}, 240, 120, 5520, 2040},
        {"Option1", ControlKind::Option, "Frame1", 240, 300, 2400, 300, "All Companies"},
        {"Option2", ControlKind::Option, "Frame1", 2760, 300, 2520, 300, "Selected Company"},
        {"Combo1", ControlKind::Combo, "Frame1", 240, 780, 5040, 360},
        {"Command4", ControlKind::Button, "Frame1", 3360, 1380, 1920, 480, "Show Report"},
    });
    // In twips, like the table above: the frame ends at 240 + 5520 = 5760, and another 240 on the
    // right makes 6000.
    resize(twipsToPixels(6000), twipsToPixels(2520));
    setProperty(kClosedByEscapeProperty, true);
    seedScreenState();
}

} // namespace vz::stock
