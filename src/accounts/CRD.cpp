/*
 * Lays out a balance sheet window with assets on one tab, liabilities on the other, and the net
 * line and buttons below the tabs. The sheet is made and adopted before the controls, since its
 * two grids are placed on the tab pages; the window keeps just a reference to it.
 */
#include "accounts/CRD.h"

#include "forms/ControlNames.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace vz::accounts {

using forms::ControlKind;
using forms::tabPage;

CRD::CRD(AppSession& session, BalanceSheetHooks hooks, QWidget* parent)
    : forms::FormWindow(QStringLiteral("CRD"), QStringLiteral("Balance Sheet"), parent),
      m_sheet(adopt(std::make_unique<BalanceSheet>(session, std::move(hooks))))
{
    build({
        {"Frame1", ControlKind::Group, {}, 0, 120, 11760, 7740},
        {"SST", ControlKind::Tabs, "Frame1", 120, 240, 11520, 6600, "Assets\nLiabilities"},
        {"Label1", ControlKind::Label, tabPage("SST", 0), 120, 120, 3000, 300, "ASSETS"},
        {"Label20", ControlKind::Label, tabPage("SST", 0), 6960, 5700, 4200, 300, " Assets  :"},
        {"Label2", ControlKind::Label, tabPage("SST", 1), 120, 120, 3000, 300, "LIABILITIES"},
        {"Label21", ControlKind::Label, tabPage("SST", 1), 6960, 5700, 4200, 300,
         " Liabilities     :"},
        {"Label22", ControlKind::Label, "Frame1", 120, 7020, 5000, 300, " Net :"},
        {"Command2", ControlKind::Button, "Frame1", 6480, 6960, 1600, 450, "Print"},
        {"Command9", ControlKind::Button, "Frame1", 8160, 6960, 1600, 450, "Refresh"},
        {"Command1", ControlKind::Button, "Frame1", 9840, 6960, 1600, 450, "C&lose"},
    });
    // The grids come from the sheet, so they are not in the table above; build must have made the
    // tab pages before control can find them.
    addControl(&m_sheet.assets(), QStringLiteral("MSAss"), control(tabPage("SST", 0)), 120, 480,
               11160, 5100);
    addControl(&m_sheet.liabilities(), QStringLiteral("MSLiab"), control(tabPage("SST", 1)), 120,
               480, 11160, 5100);
    // The frame stands in the middle of the screen's width, as the window opens.
    QWidget* frame = control(QStringLiteral("Frame1"));
    // With a screen 1920 wide and a frame of 784, x is 568. A screen narrower than the frame would
    // give a negative x, which max turns into 0.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        frame->move(std::max(0, (screen->size().width() - frame->width()) / 2), frame->y());
    seedScreenState();
}

} // namespace vz::accounts
