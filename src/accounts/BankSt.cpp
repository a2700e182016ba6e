/*
 * Lays out the bank statement window around a BankStatement, which holds the behaviour and owns
 * the two grids shown here. The constructor creates that object first, builds the framed controls,
 * then adds the bank grid, the tab strip and the entry grid, and ends with colours, fonts and the
 * seeding of the screen state. The entry controls and the summary share one area, so the summary
 * starts hidden.
 */
#include "accounts/BankSt.h"

#include "forms/EditableGrid.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"

namespace vz::accounts {

namespace {

using forms::ControlKind;

// In twips, the same unit as the positions in the tables below.
constexpr int kBankWidth = 15000;
constexpr int kBankHeight = 8800;

} // namespace

BankSt::BankSt(AppSession& session, BankHooks hooks, QWidget* parent)
    : forms::FormWindow(QStringLiteral("BankSt"), QStringLiteral("Bank Statement"), parent),
      m_statement(adopt(std::make_unique<BankStatement>(session, std::move(hooks))))
{
    resize(twipsToPixels(kBankWidth), twipsToPixels(kBankHeight));
    // The third field names the parent, and a child's position counts from its parent's corner:
    // Combo1 at 1700 in Frame1, itself at 120, stands at 1820 in the window. Each frame is listed
    // ahead of its children.
    build({
        // "Bank Basic": the pick, the balance and the bank list.
        {"Frame1", ControlKind::Group, {}, 120, 120, 4600, 8500, "Bank Basic"},
        {"Label1", ControlKind::Label, "Frame1", 120, 360, 1500, 300, "Bank Name"},
        {"Combo1", ControlKind::Combo, "Frame1", 1700, 320, 2750, 330},
        {"Label3", ControlKind::Label, "Frame1", 120, 820, 1500, 300, "Current Balance"},
        {"Label4", ControlKind::Label, "Frame1", 1700, 740, 2750, 450, "0",
         forms::Centred | forms::Amount},
        {"Label5", ControlKind::Label, "Frame1", 120, 1300, 2500, 300, "Add / Remove Bank"},
        {"Command4", ControlKind::Button, "Frame1", 3250, 7900, 1200, 420, "Refresh"},
        {"Label6", ControlKind::Label, {}, 4900, 120, 9900, 450},
        // The entry row.
        {"Frame2", ControlKind::Frame, {}, 4900, 1100, 9900, 1250},
        // The headings `Label8`, each over its box.
        {"Label8(0)", ControlKind::Label, "Frame2", 60, 60, 900, 300, "S.No"},
        {"Label8(1)", ControlKind::Label, "Frame2", 1020, 60, 1700, 300, "Date"},
        {"Label8(2)", ControlKind::Label, "Frame2", 2780, 60, 3600, 300, "Details"},
        {"Label8(3)", ControlKind::Label, "Frame2", 6440, 60, 1800, 300, "Amount"},
        {"Text1", ControlKind::Box, "Frame2", 60, 400, 900, 330, {}, forms::ReadOnly},
        {"DT3", ControlKind::Date, "Frame2", 1020, 400, 1700, 330, "dd-MMM-yyyy"},
        {"Text2", ControlKind::Box, "Frame2", 2780, 400, 3600, 330, " "},
        {"Text3", ControlKind::Box, "Frame2", 6440, 400, 1800, 330, " ", forms::Amount},
        {"Command2", ControlKind::Button, "Frame2", 8300, 375, 750, 380, "&Save"},
        {"Command5", ControlKind::Button, "Frame2", 9100, 375, 750, 380, "Delete"},
        {"Label7", ControlKind::Label, "Frame2", 60, 850, 4000, 300},
        // The summary, over the entries while its tab is shown.
        {"List1", ControlKind::List, {}, 4900, 1100, 9900, 5500, {}, forms::Hidden},
        {"Label2",
         ControlKind::Label,
         {},
         4900,
         6700,
         9900,
         350,
         "TOTAL BALANCE :   000",
         forms::Hidden},
        {"Frame4", ControlKind::Group, {}, 4900, 7250, 8000, 850, "Search"},
        {"FromCaption", ControlKind::Label, "Frame4", 120, 340, 600, 300, "From:"},
        {"DT1", ControlKind::Date, "Frame4", 720, 300, 1700, 330, "dd-MM-yyyy"},
        {"ToCaption", ControlKind::Label, "Frame4", 2550, 340, 400, 300, "To:"},
        {"DT2", ControlKind::Date, "Frame4", 2950, 300, 1700, 330, "dd-MM-yyyy"},
        {"Command3", ControlKind::Button, "Frame4", 4900, 260, 2000, 420, "&Print Statement"},
        {"Command1", ControlKind::Button, {}, 13400, 7450, 1400, 450, "Cancel"},
    });
    // Has to follow the first build, since Frame1 is looked up by name as the grid's parent. It
    // ends at 1650 + 6100 = 7750, just above the Refresh button at 7900.
    addControl(&m_statement.bankGrid(), QStringLiteral("DGB"), control(QStringLiteral("Frame1")),
               120, 1650, 4360, 6100);
    // Only the strip's tabs show: the controls they choose between lie outside its pages.
    build(
        {"SST", ControlKind::Tabs, {}, 4900, 650, 9900, 400, "&Deposites\n&With drawal\n&Summary"});
    // Fits between the entry row, which ends at 1100 + 1250 = 2350, and the search group at 7250:
    // from 2450 it reaches 7100. The hidden summary list and total line overlap it, so they and
    // the grid are not meant to be seen together.
    addControl(&m_statement.entryGrid(), QStringLiteral("DGDep"), this, 4900, 2450, 9900, 4650);

    control(QStringLiteral("Label4"))
        ->setStyleSheet(QStringLiteral("background: white; color: blue; font: bold 14pt Arial;"));
    control(QStringLiteral("Label6"))
        ->setStyleSheet(QStringLiteral("background: green; color: white; font: bold 14pt Arial;"));
    // Only the font is set here, so the list keeps its normal colours, unlike the two labels
    // above.
    control(QStringLiteral("List1"))->setFont(QFont(QStringLiteral("Arial"), 11, QFont::Bold));
    // Kept at the end, after both build calls and both grids: a control added below this line
    // would not exist yet when the seeding runs.
    seedScreenState();
}

} // namespace vz::accounts
