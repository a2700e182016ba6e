/*
 * Lays out the purchase report window on top of RegisterWindow, whose helpers add the filter rows,
 * range inputs, item inputs, grid and totals shared through that base. The constructor creates the
 * PurchaseRegister first, then works from the outside in: the frames, the filter rows, the inputs
 * inside those rows, the options and buttons below them, and last the grid.
 */
#include "distribution/frmPRC.h"

namespace vz::distribution {

using forms::ControlKind;
namespace reg = RegisterControls;
namespace purchase = PurchaseRegisterControls;

namespace {

const QString kPurchaseFrame = QStringLiteral("frmMn");
// Parent of the filter rows, options and buttons, whose positions therefore count from this
// group's corner.
const QString kPurchaseRecord = QStringLiteral("Frame2");
// The filters stand in the frame "Purchase Record", below its caption.
constexpr int kFiltersTop = 360;

} // namespace

frmPRC::frmPRC(AppSession& session, RegisterHooks hooks, QWidget* parent)
    : RegisterWindow(QStringLiteral("frmPRC"), QStringLiteral("Purchase Report"), parent),
      m_register(adopt(std::make_unique<PurchaseRegister>(session, std::move(hooks))))
{
    build({
        {kPurchaseFrame, ControlKind::Frame, {}, 0, 0, 11880, 7900},
        {kPurchaseRecord, ControlKind::Group, kPurchaseFrame, 0, 0, 11880, 7900, "Purchase Record"},
    });
    // A row names its tick, the tick's caption, the frame for its inputs and that frame's caption.
    // The frame names are used again below to place the inputs.
    const RegisterFilterRow rows[] = {
        {purchase::DateTick, "Date", "Frame3", "Date Range"},
        {purchase::CardTick, "Card No", "Frame4", "Invoice Range"},
        {purchase::CompanyTick, "Company", "Frame6", "Company"},
        {purchase::SupplierTick, "Supplier", purchase::SupplierFrame, "Supplier"},
        {purchase::ItemTick, "Item", "Frame8", "Item Code"},
    };
    // The row's place in the array is its position number, so reordering the array reorders the
    // filters.
    int index = 0;
    for (const RegisterFilterRow& row : rows)
        addFilterRow(kPurchaseRecord, index++, row, kFiltersTop);
    addRanges(QStringLiteral("Frame3"), QStringLiteral("Frame4"));
    // With the left edge at 80, this leaves 100 free at the right of the frame.
    const int wholeList = kFrameWidth - 180;
    build({
        {purchase::Companies, ControlKind::Combo, "Frame6", 80, kInputTop, wholeList, kInputHeight},
        {purchase::Suppliers, ControlKind::Combo, purchase::SupplierFrame, 80, kInputTop, wholeList,
         kInputHeight},
    });
    addItemInputs(QStringLiteral("Frame8"));
    // The 5 is the number of rows in the array above and must change with it, or the options would
    // no longer start 60 below the last filter step.
    const int optionsTop = kFiltersTop + 5 * kFilterStep + 60;
    build({
        {reg::Detailed, ControlKind::Option, kPurchaseRecord, 120, optionsTop, 1300, 300,
         "Detailed"},
        {reg::Grouped, ControlKind::Option, kPurchaseRecord, 1500, optionsTop, 1300, 300,
         "Grouped"},
        {reg::ShowList, ControlKind::Button, kPurchaseRecord, 120, optionsTop + 420, 2400, 420,
         "Show List"},
        {reg::Report, ControlKind::Button, kPurchaseRecord, 2600, optionsTop + 420, 2400, 420,
         "Report"},
        {purchase::SupplierStock, ControlKind::Button, kPurchaseRecord, 120, optionsTop + 940, 2400,
         420, "Supplier Remaining Stock"},
        {reg::Close, ControlKind::Button, kPurchaseRecord, 2600, optionsTop + 940, 2400, 420,
         "Close"},
    });
    addGridAndTotals(m_register, kPurchaseRecord, QStringLiteral("Total Disc:"));
    keepCentred(kPurchaseFrame);
    seedScreenState();
}

} // namespace vz::distribution
