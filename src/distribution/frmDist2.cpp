/*
 * Lays out the company reports window from one table of controls: a criteria group across the top
 * and, below it, columns of button groups. The constructor first creates the CompanyReports that
 * the window works for, then builds the controls, centres the outer frame and seeds the screen
 * state. No button is tied to an action here; the table fixes names, places and captions, and the
 * header's open() passes straight on to the CompanyReports object.
 */
#include "distribution/frmDist2.h"

#include "platform/Twips.h"

namespace vz::distribution {

namespace {

using forms::ControlKind;

// A button is inset 120 on the left of its group, so 120 + 2100 + 120 gives the group width of
// 2340 in kFrameWidth; change the two together.
constexpr int kButtonWidth = 2100;
constexpr int kButtonHeight = 420;
// From the top of one button to the top of the next: 420 of button and 80 of gap. The tops in the
// table (300, 800, 1300 and so on) are written out, so a change here resizes the groups but does
// not move their buttons.
constexpr int kButtonStep = 500;
// The columns start 2450 apart, which leaves 110 between groups. The sixth starts at 12250 and
// ends at 14590, just inside the 14600 of Frame9, so a wider group would overrun it.
constexpr int kFrameWidth = 2340;

// A frame of buttons one under the other.
int buttonFrameHeight(int buttons)
{
    // 300 is the top of the first button, below the group's caption. For 3 buttons this gives 300
    // + 1500 + 60 = 1860; the last button runs from 1300 to 1720, leaving 140 under it (the 80 of
    // its step and the 60 added).
    return 300 + buttons * kButtonStep + 60;
}

} // namespace

// The unique_ptr is handed to adopt() and the member keeps just a reference, so the class has
// nothing to delete. The hooks are moved into the CompanyReports and must not be used in this
// constructor afterwards.
frmDist2::frmDist2(AppSession& session, CompanyReportsHooks hooks, QWidget* parent)
    : forms::FormWindow(QStringLiteral("frmDist2"), QStringLiteral("Company Reports"), parent),
      m_reports(adopt(std::make_unique<CompanyReports>(session, std::move(hooks))))
{
    // A row gives name, kind, parent, left, top, width and height, then a text where there is one.
    // Parents stand before their children, and positions count from the parent: every group's
    // first button is at 120, 300. Captions such as "Cust.txt" occur in several groups, so a
    // button is told apart by its name, and the numbers in the names do not follow the order on
    // screen. Frame8 sits under Frame4 in the same column: Frame4 ends at 1700 + 1360 = 3060 and
    // Frame8 starts at 3200, so a third button in Frame4 would make them overlap.
    build({
        {"Frame9", ControlKind::Frame, {}, 120, 120, 14600, 8000},
        {"Frame1", ControlKind::Group, "Frame9", 0, 0, 14600, 1500, "Report Selection Criteria"},
        {"lblDate", ControlKind::Label, "Frame1", 200, 380, 600, 300, "Date"},
        {"lblDt1", ControlKind::Label, "Frame1", 850, 380, 600, 300, "From"},
        {"Dt1", ControlKind::Date, "Frame1", 1500, 340, 1900, 360, "dd-MMM-yyyy"},
        {"lblDt2", ControlKind::Label, "Frame1", 3550, 380, 450, 300, "To"},
        {"Dt2", ControlKind::Date, "Frame1", 4050, 340, 1900, 360, "dd-MMM-yyyy"},
        {"lblCombo1", ControlKind::Label, "Frame1", 6200, 380, 1000, 300, "Company"},
        {"Combo1", ControlKind::Combo, "Frame1", 7250, 340, 4300, 360},
        {"lblGroup", ControlKind::Label, "Frame1", 200, 900, 650, 300, "Group"},
        {"lblCombo2", ControlKind::Label, "Frame1", 850, 900, 600, 300, "From"},
        {"Combo2", ControlKind::Combo, "Frame1", 1500, 860, 900, 360},
        {"lblCombo3", ControlKind::Label, "Frame1", 2550, 900, 450, 300, "To"},
        {"Combo3", ControlKind::Combo, "Frame1", 3050, 860, 900, 360},
        {"lblText1", ControlKind::Label, "Frame1", 6200, 900, 1000, 300, "DSR Code"},
        {"Text1", ControlKind::Box, "Frame1", 7250, 860, 1600, 360, "115"},
        {"Command10", ControlKind::Button, "Frame1", 11900, 320, 1400, kButtonHeight, "Clear"},
        {"Command5", ControlKind::Button, "Frame1", 11900, 840, 1400, kButtonHeight, "Close"},
        {"Frame2", ControlKind::Group, "Frame9", 0, 1700, kFrameWidth, buttonFrameHeight(3),
         "General Reports"},
        {"Command1", ControlKind::Button, "Frame2", 120, 300, kButtonWidth, kButtonHeight,
         "&Customer List"},
        {"Command2", ControlKind::Button, "Frame2", 120, 800, kButtonWidth, kButtonHeight,
         "&Product List "},
        {"Command3", ControlKind::Button, "Frame2", 120, 1300, kButtonWidth, kButtonHeight,
         "&Sale Invoice"},
        {"Frame3", ControlKind::Group, "Frame9", 2450, 1700, kFrameWidth, buttonFrameHeight(4),
         "DSR"},
        {"Command6", ControlKind::Button, "Frame3", 120, 300, kButtonWidth, kButtonHeight,
         " DSRCust.txt"},
        {"Command7", ControlKind::Button, "Frame3", 120, 800, kButtonWidth, kButtonHeight,
         "DSRProd.txt"},
        {"Command8", ControlKind::Button, "Frame3", 120, 1300, kButtonWidth, kButtonHeight,
         "DSRTran.txt"},
        {"Command9", ControlKind::Button, "Frame3", 120, 1800, kButtonWidth, kButtonHeight,
         "DSRStock.txt"},
        {"Frame6", ControlKind::Group, "Frame9", 4900, 1700, kFrameWidth, buttonFrameHeight(6),
         "DSR (MIRVANE )"},
        {"Command4", ControlKind::Button, "Frame6", 120, 300, kButtonWidth, kButtonHeight, "Cust"},
        {"Command17", ControlKind::Button, "Frame6", 120, 800, kButtonWidth, kButtonHeight, "Prod"},
        {"Command22", ControlKind::Button, "Frame6", 120, 1300, kButtonWidth, kButtonHeight,
         "Tran"},
        {"Command16", ControlKind::Button, "Frame6", 120, 1800, kButtonWidth, kButtonHeight,
         "Stock"},
        {"Command18", ControlKind::Button, "Frame6", 120, 2300, kButtonWidth, kButtonHeight,
         "Batch"},
        {"Command24", ControlKind::Button, "Frame6", 120, 2800, kButtonWidth, kButtonHeight,
         "Open Folder"},
        {"Frame4", ControlKind::Group, "Frame9", 7350, 1700, kFrameWidth, buttonFrameHeight(2),
         "KEB"},
        {"Command11", ControlKind::Button, "Frame4", 120, 300, kButtonWidth, kButtonHeight,
         "Invoice"},
        {"Command12", ControlKind::Button, "Frame4", 120, 800, kButtonWidth, kButtonHeight,
         "Customer"},
        {"Frame5", ControlKind::Group, "Frame9", 9800, 1700, kFrameWidth, buttonFrameHeight(3),
         "KEB"},
        {"Command15", ControlKind::Button, "Frame5", 120, 300, kButtonWidth, kButtonHeight,
         "Cust.txt"},
        {"Command14", ControlKind::Button, "Frame5", 120, 800, kButtonWidth, kButtonHeight,
         "Inv.txt"},
        {"Command13", ControlKind::Button, "Frame5", 120, 1300, kButtonWidth, kButtonHeight,
         "Prod.txt"},
        {"Frame7", ControlKind::Group, "Frame9", 12250, 1700, kFrameWidth, buttonFrameHeight(3),
         "KEB-ZQ"},
        {"Command19", ControlKind::Button, "Frame7", 120, 300, kButtonWidth, kButtonHeight,
         "Cust.txt"},
        {"Command20", ControlKind::Button, "Frame7", 120, 800, kButtonWidth, kButtonHeight,
         "Inv.txt"},
        {"Command21", ControlKind::Button, "Frame7", 120, 1300, kButtonWidth, kButtonHeight,
         "Prod.txt"},
        {"Frame8", ControlKind::Group, "Frame9", 7350, 3200, kFrameWidth, buttonFrameHeight(2),
         "KEB-Lumo"},
        {"Command25", ControlKind::Button, "Frame8", 120, 300, kButtonWidth, kButtonHeight,
         "Inv.txt"},
        {"Command26", ControlKind::Button, "Frame8", 120, 800, kButtonWidth, kButtonHeight,
         "Cust.txt"},
    });
    keepCentred(QStringLiteral("Frame9"));
    // Comes after build(), when the controls of the table exist.
    seedScreenState();
}

} // namespace vz::distribution
