/*
 * Lays out the expenses window: a page for entries and their list, a page for searching, and a
 * page for the expense heads. The ExpenseBook is created before the body runs, because its three
 * grids are placed among the controls built here. Parents are named by string, so each frame has
 * to be built before the controls inside it. The build is split into several calls wherever a
 * ready widget must take its turn in the tab order.
 */
#include "accounts/frmExpenses.h"

#include "forms/ControlNames.h"
#include "forms/EditableGrid.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"

#include <QComboBox>
#include <QPlainTextEdit>

namespace vz::accounts {

namespace {

using forms::ControlKind;

const QString kExpenseTabs = QStringLiteral("SST");
// One caption per line; their order gives the page numbers 0, 1 and 2 used with tabPage().
const QString kTabCaptions = QStringLiteral("Add Expenses\nSearch and Report\nExpense Head");
// In twips. The tabs end at 120 + 11160 = 11280, which leaves the same margin of 120 on the right
// as on the left.
constexpr int kWidth = 11400;
constexpr int kHeight = 9600;

} // namespace

frmExpenses::frmExpenses(AppSession& session, ExpenseHooks hooks, QWidget* parent)
    : forms::FormWindow(QStringLiteral("frmExpenses"), QStringLiteral("Expenses Details"), parent),
      m_expenses(adopt(std::make_unique<ExpenseBook>(session, std::move(hooks))))
{
    resize(twipsToPixels(kWidth), twipsToPixels(kHeight));
    // In the order of the tab stops.
    build({
        {"LbSec", ControlKind::Label, {}, 120, 60, 6000, 450, "Expense Section"},
        {kExpenseTabs, ControlKind::Tabs, {}, 120, 600, 11160, 8300, kTabCaptions},
        // The first tab: the entry and the list from a date.
        {"AddPage", ControlKind::Frame, forms::tabPage(kExpenseTabs, 0), 0, 0, 11100, 7800},
        {"Frame1", ControlKind::Group, "AddPage", 120, 60, 10800, 3300},
        {"Label1(0)", ControlKind::Label, "Frame1", 120, 240, 1300, 300, "SNO."},
        {"Text1", ControlKind::Box, "Frame1", 1500, 200, 1500, 330, {}, forms::ReadOnly},
        {"Label1(5)", ControlKind::Label, "Frame1", 3300, 240, 800, 300, "Date:"},
        {"DTP", ControlKind::Date, "Frame1", 4100, 200, 1900, 330, "dd-MMM-yyyy"},
        {"Label1(1)", ControlKind::Label, "Frame1", 120, 640, 1300, 300, "Exp. Head:"},
        {"Combo3", ControlKind::Combo, "Frame1", 1500, 600, 4500, 330},
        {"Label1(3)", ControlKind::Label, "Frame1", 120, 1040, 1300, 300, "Details:"},
    });
    // A box of several lines, made here and given Frame1 as its parent. It ends at 2100, so the
    // amount's row can start at 2200.
    addControl(new QPlainTextEdit, QStringLiteral("Text4"), control(QStringLiteral("Frame1")), 1500, 1000,
               9100, 1100);
    // The ampersands in the captions give the buttons their Alt shortcuts, so the letters should
    // stay distinct: S, C, E, D and P here, L on the search page.
    build({
        {"Label1(4)", ControlKind::Label, "Frame1", 120, 2240, 1300, 300, "Amount:"},
        {"Text5", ControlKind::Box, "Frame1", 1500, 2200, 2000, 330, {}, forms::Amount},
        {"Command1", ControlKind::Button, "Frame1", 1500, 2750, 1200, 420, "&Save"},
        {"Command2", ControlKind::Button, "Frame1", 2800, 2750, 1200, 420, "&Clear"},
        {"Command5", ControlKind::Button, "Frame1", 4100, 2750, 1200, 420, "&Edit"},
        {"Command3", ControlKind::Button, "Frame1", 5400, 2750, 1200, 420, "&Delete"},
        {"Command8", ControlKind::Button, "Frame1", 6700, 2750, 1200, 420, "&Print"},
        {"Label6", ControlKind::Label, "AddPage", 120, 3500, 1100, 300, "From Date:"},
        {"DTS", ControlKind::Date, "AddPage", 1300, 3460, 1900, 330, "dd-MMM-yyyy"},
    });
    // The grid comes from the ExpenseBook and is only placed here. It fills the space between the
    // date row, which ends at 3790, and the labels at 7300.
    addControl(&m_expenses.list(), QStringLiteral("AsGrd"), control(QStringLiteral("AddPage")), 120,
               3900, 10800, 3300);
    build({
        {"Label5", ControlKind::Label, "AddPage", 120, 7300, 6000, 300,
         "Double Click the Entry to edit or Delete."},
        {"Label3", ControlKind::Label, "AddPage", 8900, 7300, 2000, 300, "0.00", forms::Amount},
        // The second tab: the search and its report.
        {"SearchPage", ControlKind::Frame, forms::tabPage(kExpenseTabs, 1), 0, 0, 11100, 7800},
        {"Frame2", ControlKind::Group, "SearchPage", 120, 60, 10800, 1700, "Criteria"},
        {"Check1", ControlKind::Check, "Frame2", 120, 300, 1000, 300, "Date"},
        {"Label2(0)", ControlKind::Label, "Frame2", 1200, 300, 600, 300, "From:"},
        {"DT1", ControlKind::Date, "Frame2", 1800, 260, 1900, 330, "dd-MMM-yyyy"},
        {"Label2(1)", ControlKind::Label, "Frame2", 3900, 300, 450, 300, "To:"},
        {"DT2", ControlKind::Date, "Frame2", 4400, 260, 1900, 330, "dd-MMM-yyyy"},
        {"Check2", ControlKind::Check, "Frame2", 120, 750, 1000, 300, "Head"},
        {"Combo1", ControlKind::Combo, "Frame2", 1200, 710, 5100, 330},
        {"Command6", ControlKind::Button, "Frame2", 3900, 1150, 1200, 420, "Show &List"},
        {"Command7", ControlKind::Button, "Frame2", 5200, 1150, 1100, 420, "Report"},
    });
    // Ends at 7000, just above the label at 7100, which starts at "0.00" like the one under the
    // first list.
    addControl(&m_expenses.found(), QStringLiteral("MSS"), control(QStringLiteral("SearchPage")),
               120, 1900, 10800, 5100);
    build(
        {"Label4", ControlKind::Label, "SearchPage", 8900, 7100, 2000, 300, "0.00", forms::Amount});
    // The third tab is the heads' grid itself.
    addControl(&m_expenses.headGrid(), QStringLiteral("DGEx"), control(forms::tabPage(kExpenseTabs, 2)), 0,
               0, 11100, 7800);
    // Its parent is the window and not a page, so it stays visible on every tab; it starts at
    // 9000, below the tabs' end at 8900.
    build({"Command4", ControlKind::Button, {}, 9900, 9000, 1300, 420, "Close"});

    // Lets a head be typed as well as picked. The cast relies on Combo3 having been built as a
    // combo box.
    qobject_cast<QComboBox*>(control(QStringLiteral("Combo3")))->setEditable(true);
    // The size is in points, not twips, and the last argument makes the font italic.
    control(QStringLiteral("LbSec"))
        ->setFont(QFont(QStringLiteral("Times New Roman"), 16, QFont::Bold, true));
    // Runs after the last control has been added.
    seedScreenState();
}

} // namespace vz::accounts
