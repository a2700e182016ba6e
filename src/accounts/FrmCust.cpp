/*
 * Lays out the customer report dialog from one table of control specs around a CustomerReports
 * object, which supplies the area list and closes the window through a callback.
 */
#include "accounts/FrmCust.h"

#include "platform/Twips.h"

namespace vz::accounts {

using forms::ControlKind;

// The reports object is adopted before the body runs, because the area list is read from it while
// building.
FrmCust::FrmCust(AppSession& session, ReportPresenter* reports, QWidget* parent)
    : forms::FormWindow(QStringLiteral("FrmCust"), QStringLiteral("Customer Report"), parent,
                        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_reports(
          adopt(std::make_unique<CustomerReports>(session, reports, [this] { closeWindow(); })))
{
    setFixedSize(twipsToPixels(6100), twipsToPixels(3400));
    const QString areas = m_reports.areaEntries().join(QLatin1Char('\n'));
    // Options name their group as parent, so their positions count from its corner and the order
    // and balance choices exclude only their own kind. Each group stands before its options.
    build({
        {"Label1", ControlKind::Label, {}, 240, 270, 1200, 300, "Area Name"},
        {"Combo1", ControlKind::Combo, {}, 1500, 240, 4360, 360, areas},
        {"Frame1", ControlKind::Group, {}, 240, 780, 2700, 1560, "Order by"},
        {"Option1", ControlKind::Option, "Frame1", 200, 330, 2300, 300, "Name"},
        {"Option2", ControlKind::Option, "Frame1", 200, 720, 2300, 300, "Code"},
        {"Option6", ControlKind::Option, "Frame1", 200, 1110, 2300, 300, "Address"},
        {"Frame2", ControlKind::Group, {}, 3160, 780, 2700, 1560, "Balance Status"},
        {"Option3", ControlKind::Option, "Frame2", 200, 330, 2300, 300, "All"},
        {"Option4", ControlKind::Option, "Frame2", 200, 720, 2300, 300, "Positive Balance"},
        {"Option5", ControlKind::Option, "Frame2", 200, 1110, 2300, 300, "Neagative Bal"},
        {"Command1", ControlKind::Button, {}, 240, 2580, 1740, 480, "General Report"},
        {"Command3", ControlKind::Button, {}, 2080, 2580, 2760, 480, "Area Wise Recovery Sheet"},
        {"Command2", ControlKind::Button, {}, 4940, 2580, 920, 480, "Close"},
    });
    seedScreenState();
}

} // namespace vz::accounts
