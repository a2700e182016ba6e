/*
 * Lays out the data import window and hands its work to a DataImport object that the form adopts.
 * The constructor builds the controls from tables of positions, sets the object's own grid among
 * them, and then styles, centres and seeds the finished screen. Frame1, Frame3 and Frame5 start
 * hidden, so at first only the login group and the Close button show.
 */
#include "closing/frmDataImport.h"

#include "platform/FlexGrid.h"

#include <QLineEdit>

namespace vz::closing {

using forms::ControlKind;

namespace {

// The size of Frame4, which holds all the rest: the inner frames reach 120 + 8760 = 8880 across,
// and the Close button ends at 7800 + 420 = 8220 down.
constexpr int kImportFrameWidth = 9000;
constexpr int kImportFrameHeight = 8400;

} // namespace

frmDataImport::frmDataImport(AppSession& session, forms::WindowHooks hooks, QWidget* parent)
    : forms::FormWindow(QStringLiteral("frmDataImport"), QStringLiteral("Data Import"), parent),
      m_import(adopt(std::make_unique<DataImport>(session, std::move(hooks))))
{
    // In the order of the tab stops.
    build({
        {"Frame4", ControlKind::Frame, {}, 0, 0, kImportFrameWidth, kImportFrameHeight},
        {"Frame2", ControlKind::Group, "Frame4", 120, 120, 8760, 900, "Login"},
        {"Label1", ControlKind::Label, "Frame2", 120, 400, 2400, 300, "Enter Admin Password:"},
        {"Text1", ControlKind::Box, "Frame2", 2600, 360, 3000, 360},
        {"Command1", ControlKind::Button, "Frame2", 5800, 330, 1400, 420, "Login"},
        {"Frame1", ControlKind::Frame, "Frame4", 120, 1140, 8760, 6500, {}, forms::Hidden},
        {"Label2", ControlKind::Label, "Frame1", 120, 160, 2000, 300, "Select Data Source:"},
        {"Command3", ControlKind::Button, "Frame1", 2200, 100, 1400, 420, "Browse"},
        {"Label3", ControlKind::Label, "Frame1", 120, 640, 8500, 360, {}, forms::Filled},
        {"Label4", ControlKind::Label, "Frame1", 120, 1120, 8500, 480,
         "Warning ! All the present data will be deleted."},
        {"Command4", ControlKind::Button, "Frame1", 120, 1750, 2400, 420, "Check Data Record"},
        {"Frame3", ControlKind::Group, "Frame1", 120, 2300, 4200, 1500, "Options", forms::Hidden},
        {"Check1", ControlKind::Check, "Frame3", 120, 330, 3900, 300,
         "Transfer inhand stock quantity"},
        {"Check2", ControlKind::Check, "Frame3", 120, 720, 3900, 300, "Transfer Customer Balances"},
        {"Check3", ControlKind::Check, "Frame3", 120, 1110, 3900, 300,
         "Transfer Supplier Balances"},
        {"Command5", ControlKind::Button, "Frame1", 120, 3950, 2400, 420, "Import Data"},
        {"Frame5", ControlKind::Group, "Frame1", 4500, 2300, 4140, 4050, "Duplicates",
         forms::Hidden},
    });
    // The grid belongs to m_import, so it is added by hand rather than built from a table. Frame5
    // must exist by then, and Close is built afterwards to stay last in the tab order.
    addControl(&m_import.duplicatesGrid(), QStringLiteral("MSD"), control(QStringLiteral("Frame5")),
               120, 330, 3900, 3600, forms::Unwatched);
    build({{"Command2", ControlKind::Button, "Frame4", 120, 7800, 1400, 420, "Close"}});

    auto* password = qobject_cast<QLineEdit*>(control(QStringLiteral("Text1")));
    password->setEchoMode(QLineEdit::Password);
    // The font is changed as a copy, which has no effect until setFont() gives it back to the
    // label.
    QWidget* warning = control(QStringLiteral("Label4"));
    QFont large = warning->font();
    large.setPointSize(14);
    large.setBold(true);
    warning->setFont(large);
    warning->setStyleSheet(QStringLiteral("color: grey;"));
    control(QStringLiteral("Frame5"))->setStyleSheet(QStringLiteral("QGroupBox { color: red; }"));
    keepCentred(QStringLiteral("Frame4"));
    seedScreenState();
}

} // namespace vz::closing
