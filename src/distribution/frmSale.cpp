/*
 * Lays out the sale report window and ties it to its register. The constructor adopts the register
 * first, with hooks that withWindow completes, then builds the outer frame, the filter rows, their
 * inputs, the buttons and the grid, each container before what stands in it. Double clicks on the
 * rows go to the register, which calls back through gridPlaced to have the grid moved. The screen
 * state is seeded last, once the controls stand.
 */
#include "distribution/frmSale.h"

#include "forms/QueryGrid.h"

namespace vz::distribution {

using forms::ControlKind;
namespace reg = RegisterControls;
namespace sale = SaleRegisterControls;

namespace {

const QString kSaleFrame = QStringLiteral("frmMn");

} // namespace

frmSale::frmSale(AppSession& session, RegisterHooks hooks, QWidget* parent)
    : RegisterWindow(QStringLiteral("frmSale"), QStringLiteral("Sale Report"), parent),
      m_register(adopt(std::make_unique<SaleRegister>(session, withWindow(std::move(hooks)))))
{
    build({kSaleFrame, ControlKind::Frame, {}, 0, 0, 11760, 8400});
    // The order here is the order on screen, since each row is placed by its index; the frame
    // numbers do not follow it (Frame6 comes before Frame5).
    const RegisterFilterRow rows[] = {
        {sale::DateTick, "Date", "Frame3", "Date Range"},
        {sale::InvoiceTick, "Invoice", "Frame4", "Invoice Range"},
        {sale::CompanyTick, "Company", "Frame6", "Company"},
        {sale::AreaTick, "Area", "Frame5", "Area"},
        {sale::CustomerTick, "Customer", "Frame7", "Customer"},
        {sale::SalesmanTick, "Salesman", "Frame9", "Salesman"},
        {sale::ItemTick, "Item", "Frame8", "Item Code"},
        {sale::SupplierTick, "Supplier", "Frame10", "Supplier"},
    };
    int index = 0;
    for (const RegisterFilterRow& row : rows)
        addFilterRow(kSaleFrame, index++, row);
    addRanges(QStringLiteral("Frame3"), QStringLiteral("Frame4"));
    // Inputs start 80 in from the frame's left, so this width leaves 100 free at the right.
    const int wholeList = kFrameWidth - 180;
    build({
        {sale::Companies, ControlKind::Combo, "Frame6", 80, kInputTop, 2300, kInputHeight},
        {sale::CompanyPrefix, ControlKind::Box, "Frame6", 2450, kInputTop, 1150, kInputHeight},
        {sale::Areas, ControlKind::Combo, "Frame5", 80, kInputTop, wholeList, kInputHeight},
        {sale::Customers, ControlKind::Combo, "Frame7", 80, kInputTop, 2300, kInputHeight},
        {sale::CustomerPrefix, ControlKind::Box, "Frame7", 2450, kInputTop, 1150, kInputHeight},
        {sale::Salesmen, ControlKind::Combo, "Frame9", 80, kInputTop, wholeList, kInputHeight},
        {sale::Suppliers, ControlKind::Combo, "Frame10", 80, kInputTop, wholeList, kInputHeight},
    });
    addItemInputs(QStringLiteral("Frame8"));
    // The 8 is the number of filter rows above: a row added there needs it raised, or the options
    // would overlap the last row.
    const int optionsTop = kFilterTop + 8 * kFilterStep + 60;
    build({
        {reg::Detailed, ControlKind::Option, kSaleFrame, 120, optionsTop, 1300, 300, "Detailed"},
        {reg::Grouped, ControlKind::Option, kSaleFrame, 1500, optionsTop, 1300, 300, "Grouped"},
        {sale::ProfitTick, ControlKind::Check, kSaleFrame, 2900, optionsTop, 1700, 300,
         "With Profit"},
        {reg::ShowList, ControlKind::Button, kSaleFrame, 100, optionsTop + 420, 2400, 420,
         "Show List"},
        {reg::Report, ControlKind::Button, kSaleFrame, 2600, optionsTop + 420, 2400, 420, "Report"},
        {sale::ToExcel, ControlKind::Button, kSaleFrame, 100, optionsTop + 940, 2400, 420,
         "To Excell"},
        {sale::CustomerInvoices, ControlKind::Button, kSaleFrame, 2600, optionsTop + 940, 2400, 420,
         "Customer Invoices"},
        {sale::InvoiceSummary, ControlKind::Button, kSaleFrame, 100, optionsTop + 1460, 2400, 420,
         "Invoice Summary"},
        {reg::Close, ControlKind::Button, kSaleFrame, 2600, optionsTop + 1460, 2400, 420, "Close"},
        {sale::Progress,
         ControlKind::Progress,
         kSaleFrame,
         100,
         optionsTop + 1980,
         4900,
         240,
         {},
         forms::Hidden},
    });
    addGridAndTotals(m_register, kSaleFrame, QStringLiteral("Net Profit :"));
    build({sale::Units, ControlKind::Label, kSaleFrame, kGridLeft, 7380, 3000, 300});
    // A double click on the rows moves the grid over the filters, or back.
    QueryGrid* grid = &m_register.grid();
    // Set only after addGridAndTotals, as the callback moves the grid placed there.
    m_register.gridPlaced = [this, grid](bool enlarged) {
        placeGrid(grid, enlarged);
    };
    // The rows take the clicks, not the grid the window watches.
    connect(grid, &QAbstractItemView::doubleClicked, this,
            [this] { m_register.doubleClicked(QLatin1String(reg::Grid)); });
    keepCentred(kSaleFrame);
    seedScreenState();
}

// Runs in the constructor's initializer list, before any control is built, so the progress bar is
// passed by name only.
RegisterHooks frmSale::withWindow(RegisterHooks hooks)
{
    // A progress hook from the caller wins; the window's own bar serves only when there is none.
    if (!hooks.progress)
        hooks.progress = progressBar(QLatin1String(sale::Progress));
    return hooks;
}

} // namespace vz::distribution
