/*
 * Lays out the supplier balance window around a SupplierAccountReport, which holds the chosen
 * filter and runs the report. The close button reaches the window through the callback passed in
 * at construction.
 */
#include "accounts/frmSuppAccRep.h"

namespace vz::accounts {

using forms::ControlKind;

frmSuppAccRep::frmSuppAccRep(AppSession& session, ReportPresenter& presenter, QWidget* parent)
    : forms::FormWindow(QStringLiteral("frmSuppAccRep"), QStringLiteral("Supplier Account Reports"),
                        parent),
      m_report(adopt(
          std::make_unique<SupplierAccountReport>(session, presenter, [this] { closeWindow(); })))
{
    // The control names tie this layout to SupplierAccountReport, and each caption must match the
    // filter at its position: Option5, "Non Negative", is the fifth and selects Amt >= 0.
    build({
        {"Frame1", ControlKind::Group, {}, 600, 600, 4200, 4200},
        {"Label1", ControlKind::Label, "Frame1", 200, 200, 3000, 300, "Balance Status"},
        {"Option1", ControlKind::Option, "Frame1", 300, 600, 3000, 350, "All"},
        {"Option2", ControlKind::Option, "Frame1", 300, 1000, 3000, 350, "Greater than zero"},
        {"Option3", ControlKind::Option, "Frame1", 300, 1400, 3000, 350, "Less than zero"},
        {"Option4", ControlKind::Option, "Frame1", 300, 1800, 3000, 350, "Zero Only"},
        {"Option5", ControlKind::Option, "Frame1", 300, 2200, 3000, 350, "Non Negative"},
        {"Option6", ControlKind::Option, "Frame1", 300, 2600, 3000, 350, "Non Positive"},
        {"Command1", ControlKind::Button, "Frame1", 300, 3200, 1500, 450, "Report"},
        {"Command2", ControlKind::Button, "Frame1", 2000, 3200, 1500, 450, "Close"},
    });
    seedScreenState();
}

} // namespace vz::accounts
