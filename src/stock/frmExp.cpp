/*
 * Lays out the expiry report window: a frame of search criteria across the top and the result grid
 * below it. The searching itself belongs to the ExpiryReport, which the window adopts and refers
 * to from then on; the grid comes from that object too.
 */
#include "stock/frmExp.h"

#include "forms/QueryGrid.h"

namespace vz::stock {

using forms::ControlKind;

// Positions count from the parent named in each row. The criteria stand 120 apart: the date column
// starts at 120 and is 2160 wide, so the next starts at 2400, then 4440, 7560 and 10680. Widening
// one means moving all those to its right.
frmExp::frmExp(AppSession& session, forms::WindowHooks hooks, QWidget* parent)
    : forms::FormWindow(QStringLiteral("frmExp"), QStringLiteral("Expiry Report"), parent),
      m_expiry(adopt(std::make_unique<ExpiryReport>(session, std::move(hooks))))
{
    // In the order of the tab stops: each tick box before the frame of its input.
    build({
        {"Frame2", ControlKind::Group, {}, 120, 60, 14280, 2100, "Search Criteria"},
        {"Check1", ControlKind::Check, "Frame2", 120, 300, 2160, 300, "Date"},
        {"Frame3", ControlKind::Group, "Frame2", 120, 640, 2160, 780, "Expiry Upto"},
        {"DTP1", ControlKind::Date, "Frame3", 120, 300, 1920, 360, " MMM,    yyyy"},
        {"Check2", ControlKind::Check, "Frame2", 2400, 300, 1920, 300, "Batch No"},
        {"Frame4", ControlKind::Group, "Frame2", 2400, 640, 1920, 780, "Batch Number"},
        {"Text2", ControlKind::Box, "Frame4", 120, 300, 1680, 360},
        {"Check4", ControlKind::Check, "Frame2", 4440, 300, 3000, 300, "Company"},
        {"Frame6", ControlKind::Group, "Frame2", 4440, 640, 3000, 780, "Company"},
        {"Combo2", ControlKind::Combo, "Frame6", 120, 300, 2760, 360},
        {"Check5", ControlKind::Check, "Frame2", 7560, 300, 3000, 300, "Supplier"},
        {"Frame7", ControlKind::Group, "Frame2", 7560, 640, 3000, 780, "Supplier"},
        {"Combo3", ControlKind::Combo, "Frame7", 120, 300, 2760, 360},
        {"Check7", ControlKind::Check, "Frame2", 10680, 300, 3480, 300, "Item"},
        {"Frame8", ControlKind::Group, "Frame2", 10680, 640, 3480, 780, "Item Code"},
        {"Text1", ControlKind::Box, "Frame8", 120, 300, 1000, 360, "00"},
        {"Label1", ControlKind::Label, "Frame8", 1200, 330, 2160, 300},
        {"Command1", ControlKind::Button, "Frame2", 9600, 1560, 1440, 420, "Show List"},
        {"Command2", ControlKind::Button, "Frame2", 11160, 1560, 1440, 420, "Report"},
        {"Command3", ControlKind::Button, "Frame2", 12720, 1560, 1440, 420, "Close"},
    });
    // Placed on the window itself, 120 below the criteria frame, which ends at 60 + 2100 = 2160.
    addControl(&m_expiry.grid(), QStringLiteral("MSG"), this, 120, 2280, 14280, 6000);
    seedScreenState();
}

} // namespace vz::stock
