/*
 * Lays out the salesman window: the entry boxes, buttons and grid on the left, and the filters for
 * the sale report on the right. The data work belongs to a SalesmanBook, which the window creates
 * and to which it passes clicks on the grid. Controls are listed by name with their parent's name,
 * and a parent stands before its children. Positions are relative to that parent.
 */
#include "distribution/FrmSaleman.h"

#include "platform/FlexGrid.h"

namespace vz::distribution {

using forms::ControlKind;

namespace {

// The outer frame has to hold both columns of controls. The filter group ends at 6200 + 6380 =
// 12580 across and the grid at 2750 + 4900 = 7650 down, so there is little room left on either
// side.
constexpr int kSalesmanFrameWidth = 12700;
constexpr int kSalesmanFrameHeight = 7800;

} // namespace

// The book is handed to adopt() and kept here as a reference, so m_book is not the owner. The
// hooks are moved into the book and must not be used in the body.
FrmSaleman::FrmSaleman(AppSession& session, forms::WindowHooks hooks, QWidget* parent)
    : forms::FormWindow(QStringLiteral("FrmSaleman"), QStringLiteral("Sale Man"), parent),
      m_book(adopt(std::make_unique<SalesmanBook>(session, std::move(hooks))))
{
    // In the order of the tab stops.
    build({
        {"frmMn", ControlKind::Frame, {}, 0, 0, kSalesmanFrameWidth, kSalesmanFrameHeight},
        {"Frame1", ControlKind::Group, "frmMn", 120, 120, 5900, 1900, "Sales man Entry"},
        {"lblText1", ControlKind::Label, "Frame1", 120, 340, 1500, 300, "Salesman ID"},
        {"Text1", ControlKind::Box, "Frame1", 1700, 300, 1500, 360},
        {"lblText2", ControlKind::Label, "Frame1", 120, 840, 1500, 300, "Name"},
        {"Text2", ControlKind::Box, "Frame1", 1700, 800, 4000, 360},
        {"lblText3", ControlKind::Label, "Frame1", 120, 1340, 1500, 300, "Mobile No:"},
        {"Text3", ControlKind::Box, "Frame1", 1700, 1300, 4000, 360},
        {"Command1", ControlKind::Button, "frmMn", 120, 2150, 1300, 420, "&Save"},
        {"Command5", ControlKind::Button, "frmMn", 1550, 2150, 1300, 420, "Clear"},
        {"Command2", ControlKind::Button, "frmMn", 2980, 2150, 1300, 420, "&Delete"},
    });
    // The grid is the book's own widget, so it is added by hand instead of through build(). It
    // comes between the two lists to take its place in the tab order, after Delete and before the
    // filters.
    addControl(&m_book.grid(), QStringLiteral("MSH"), control(QStringLiteral("frmMn")), 120, 2750,
               5900, 4900);
    // Each check box has its group of limits beside it, and the five pairs follow at steps of 850:
    // the groups start at 200, 1050, 1900, 2750 and 3600. A sixth would start at 4450 and overrun
    // Frame2, which is 4500 high, so the frame would have to grow first.
    build({
        {"Frame2", ControlKind::Group, "frmMn", 6200, 120, 6380, 4500, "Sale Record"},
        {"Check1", ControlKind::Check, "Frame2", 120, 420, 1300, 300, "Date"},
        {"Frame3", ControlKind::Group, "Frame2", 1500, 200, 4760, 760, "Date Range"},
        {"lblDTP1", ControlKind::Label, "Frame3", 100, 340, 520, 300, "From:"},
        {"DTP1", ControlKind::Date, "Frame3", 700, 300, 1700, 360, "dd-MMM-yyyy"},
        {"lblDTP2", ControlKind::Label, "Frame3", 2500, 340, 400, 300, "To:"},
        {"DTP2", ControlKind::Date, "Frame3", 2950, 300, 1750, 360, "dd-MMM-yyyy"},
        {"Check2", ControlKind::Check, "Frame2", 120, 1270, 1300, 300, "Invoice"},
        {"Frame4", ControlKind::Group, "Frame2", 1500, 1050, 4760, 760, "Invoice Range"},
        {"lblText4", ControlKind::Label, "Frame4", 100, 340, 520, 300, "From:"},
        {"Text4", ControlKind::Box, "Frame4", 700, 300, 1700, 360, "1"},
        {"lblText5", ControlKind::Label, "Frame4", 2500, 340, 400, 300, "To:"},
        {"Text5", ControlKind::Box, "Frame4", 2950, 300, 1750, 360},
        {"Check3", ControlKind::Check, "Frame2", 120, 2120, 1300, 300, "Area"},
        {"Frame5", ControlKind::Group, "Frame2", 1500, 1900, 4760, 760, "Area"},
        {"Combo1", ControlKind::Combo, "Frame5", 100, 300, 4560, 360},
        {"Check4", ControlKind::Check, "Frame2", 120, 2970, 1300, 300, "Company"},
        {"Frame6", ControlKind::Group, "Frame2", 1500, 2750, 4760, 760, "Company"},
        {"Combo2", ControlKind::Combo, "Frame6", 100, 300, 4560, 360},
        {"Check5", ControlKind::Check, "Frame2", 120, 3820, 1300, 300, "Group"},
        {"Frame7", ControlKind::Group, "Frame2", 1500, 3600, 4760, 760, "Group Range"},
        {"lblCombo3", ControlKind::Label, "Frame7", 100, 340, 520, 300, "From:"},
        {"Combo3", ControlKind::Combo, "Frame7", 700, 300, 1200, 360},
        {"lblCombo4", ControlKind::Label, "Frame7", 2500, 340, 400, 300, "To:"},
        {"Combo4", ControlKind::Combo, "Frame7", 2950, 300, 1200, 360},
        {"Command4", ControlKind::Button, "frmMn", 6200, 4800, 2000, 420, "Show &Report"},
        {"Command3", ControlKind::Button, "frmMn", 8350, 4800, 1500, 420, "Close"},
    });
    keepCentred(QStringLiteral("frmMn"));
    // The column is dropped because a click in any cell of a row means that row. With the window
    // as context object, Qt ends the connection when the window is destroyed.
    connect(&m_book.grid(), &QTableWidget::cellClicked, this,
            [this](int row, int) { m_book.gridClicked(row); });
    // Comes last, when both lists and the grid have been added, so that the controls exist when
    // the state is seeded.
    seedScreenState();
}

} // namespace vz::distribution
