/*
 * Builds the data deletion window: a password box, sixteen tick boxes in two columns and two
 * buttons. The tick boxes come from a loop over the DeletionBox numbers, which ties each caption
 * and control name to the number the deletion uses. What the controls do is left to the
 * DataSetting that the form adopts.
 */
#include "closing/DataSet.h"

#include <QLineEdit>

namespace vz::closing {

using forms::ControlKind;

namespace {

constexpr int kPanelWidth = 8600;
constexpr int kPanelHeight = 5900;
constexpr int kBoxWidth = 3900;
constexpr int kBoxRowHeight = 420;

// Box n takes entry n - 1, so the order must follow the DeletionBox constants: entry 2, "Delete
// Sale/Purchase", belongs to SalesAndPurchases = 3.
const char* const kBoxCaptions[DeletionBox::Count] = {
    "Delete Complete Record",
    "Delete Company",
    "Delete Sale/Purchase",
    "Delete Stock Items",
    "Delete the Customers Accounts",
    "Delete the Supplier Accounts",
    "Delete Sale Track",
    "Set Stock Quantity to Zero",
    "Delete Areas",
    "Delete Customers",
    "Delete Salesman",
    "Delete Suppliers",
    "Delete Expense Head",
    "Delete Expense details",
    "Delete Banks",
    "Delete Bank Account Details",
};

} // namespace

DataSet::DataSet(AppSession& session, forms::WindowHooks hooks, QWidget* parent)
    : forms::FormWindow(QStringLiteral("DataSet"), QStringLiteral("Data Setting"), parent),
      m_setting(adopt(std::make_unique<DataSetting>(session, std::move(hooks))))
{
    // In the order of the tab stops.
    build({
        {"frmMn", ControlKind::Frame, {}, 0, 0, kPanelWidth, kPanelHeight},
        {"Frame1", ControlKind::Group, "frmMn", 120, 120, 8360, 900, "Security"},
        {"Label1", ControlKind::Label, "Frame1", 240, 400, 1700, 300, "Enter Password"},
        {"Text1", ControlKind::Box, "Frame1", 2000, 360, 3000, 360},
        {"Frame2", ControlKind::Group, "frmMn", 120, 1140, 8360, 3960, "Data Management"},
    });
    constexpr int half = DeletionBox::Count / 2;
    // The first eight boxes fill the left column and the rest the right. Box 9 gives column 1 and
    // row 0, so it stands at 4300, 360; box 16 gives row 7 and stands at 4300, 3300.
    for (int number = 1; number <= DeletionBox::Count; ++number) {
        const int column = (number - 1) / half;
        const int row = (number - 1) % half;
        build({DataSetControls::box(number), ControlKind::Check, QStringLiteral("Frame2"),
               240 + column * (kBoxWidth + 160), 360 + row * kBoxRowHeight, kBoxWidth, 330,
               QString::fromLatin1(kBoxCaptions[number - 1])});
    }
    // Built after the loop so that the buttons follow the tick boxes in the tab order.
    build({
        {"Command1", ControlKind::Button, "frmMn", 120, 5260, 2600, 450, "Proceed the Request"},
        {"Command2", ControlKind::Button, "frmMn", 2860, 5260, 1500, 450, "Close"},
    });
    // Needs Text1 to exist already and to be a QLineEdit; the typed password is then masked.
    qobject_cast<QLineEdit*>(control(QStringLiteral("Text1")))->setEchoMode(QLineEdit::Password);
    keepCentred(QStringLiteral("frmMn"));
    seedScreenState();
}

} // namespace vz::closing
