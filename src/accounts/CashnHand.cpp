/*
 * Builds the cash window around a CashBook, which holds the behaviour and the screen state while
 * this class supplies the controls. The book is made first, because its grid is placed on the
 * details page between two build calls. Control names are the link between the two: the book reads
 * and writes them by text, so renaming one here means renaming it there. The figures shown at
 * first are placeholders until open reads the balances.
 */
#include "accounts/CashnHand.h"

#include "forms/ControlNames.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"

namespace vz::accounts {

namespace {

using forms::ControlKind;

// The screen state holds the chosen page as text counted from 0: "0" is the summary, "1" the
// details.
const QString kCashTabs = QStringLiteral("SSTab1");
constexpr int kCashWidth = 12000;
constexpr int kCashHeight = 8400;

} // namespace

// hooks is copied into the book, not moved, because the lambda takes printImage from it in the
// same argument list. The order in which arguments are evaluated is not fixed, so a move could
// leave print empty.
CashnHand::CashnHand(AppSession& session, CashHooks hooks, QWidget* parent)
    : forms::FormWindow(QStringLiteral("CashnHand"), QStringLiteral("Cash Transactions"), parent),
      m_book(adopt(std::make_unique<CashBook>(session, hooks, [this, print = hooks.printImage] {
          // The book always gets a callable here, so its own test for an empty printForm cannot
          // tell that the hook is unset; this one does.
          if (print)
              print(*this);
      })))
{
    // Sizes are in twips, 1440 to the inch: at 96 pixels to the inch, 12000 by 8400 comes to 800
    // by 560 pixels.
    resize(twipsToPixels(kCashWidth), twipsToPixels(kCashHeight));
    // Each parent stands in the list before the controls placed in it, as SummaryPage before
    // Frame1 and Frame1 before its options.
    build({
        {"Label1(0)",
         ControlKind::Label,
         {},
         120,
         60,
         11760,
         450,
         "Cash Transactions",
         forms::Centred},
        {kCashTabs, ControlKind::Tabs, {}, 120, 600, 11760, 7600, "&Summary\n&Details"},
        // "&Summary": the period and the reports.
        {"SummaryPage", ControlKind::Frame, forms::tabPage(kCashTabs, 0), 0, 0, 11500, 6900},
        {"Frame1", ControlKind::Group, "SummaryPage", 240, 240, 4000, 3000, "Duration"},
        {"Option1(0)", ControlKind::Option, "Frame1", 240, 360, 2000, 300, "&Today"},
        {"Option1(1)", ControlKind::Option, "Frame1", 240, 760, 2000, 300, "This &Month"},
        {"Option1(2)", ControlKind::Option, "Frame1", 240, 1160, 2000, 300, "Date &wise"},
        {"Label1(2)", ControlKind::Label, "Frame1", 240, 1760, 600, 300, "From"},
        {"DTP1", ControlKind::Date, "Frame1", 900, 1720, 2900, 330, "dd - MMM - yyyy"},
        {"Label1(1)", ControlKind::Label, "Frame1", 240, 2260, 600, 300, "To"},
        {"DtP2", ControlKind::Date, "Frame1", 900, 2220, 2900, 330, "dd - MMM - yyyy"},
        {"Frame2", ControlKind::Group, "SummaryPage", 4500, 240, 2600, 3000, "Reports"},
        {"Command3", ControlKind::Button, "Frame2", 240, 360, 2100, 420, "Cash Income"},
        {"Command4", ControlKind::Button, "Frame2", 240, 860, 2100, 420, "Cash Payments"},
        {"Command5", ControlKind::Button, "Frame2", 240, 1360, 2100, 420, "Expences"},
        {"Command6", ControlKind::Button, "Frame2", 240, 1860, 2100, 420, "All"},
        {"Command7", ControlKind::Button, "Frame2", 240, 2360, 2100, 420, "Print Form"},
        {"Command1", ControlKind::Button, "SummaryPage", 7400, 2820, 1200, 420, "Close"},
        // "&Details": the list, the balances and the correction.
        {"DetailsPage", ControlKind::Frame, forms::tabPage(kCashTabs, 1), 0, 0, 11500, 6900},
    });
    // The grid already exists in the book, so it is added by hand, once DetailsPage is there to
    // hold it.
    addControl(&m_book.grid(), QStringLiteral("MSF"), control(QStringLiteral("DetailsPage")), 120,
               120, 11260, 5000);
    build({
        {"Label3(0)", ControlKind::Label, "DetailsPage", 120, 5300, 3300, 300,
         "Today Opening Balance :"},
        {"Label4", ControlKind::Label, "DetailsPage", 3500, 5300, 1800, 300, "0.00", forms::Amount},
        {"Label3(1)", ControlKind::Label, "DetailsPage", 120, 5700, 3300, 300,
         "Today Closing Balance :"},
        {"Label5", ControlKind::Label, "DetailsPage", 3500, 5700, 1800, 300, "0.00", forms::Amount},
        {"Label6", ControlKind::Label, "DetailsPage", 120, 6140, 3300, 300,
         "Correct Todays Opening Balance :"},
        {"Text1", ControlKind::Box, "DetailsPage", 3500, 6100, 1800, 360, "0",
         forms::Centred | forms::Amount},
        {"Command2", ControlKind::Button, "DetailsPage", 5500, 6080, 1100, 400, "Save"},
        {"Command8", ControlKind::Button, "DetailsPage", 6700, 6080, 1100, 400, "Close"},
    });
    // The window opens on its details.
    m_book.screen().setText(kCashTabs, QStringLiteral("1"));

    control(QStringLiteral("Label1(0)"))
        ->setStyleSheet(QStringLiteral("background: blue; color: lime; font: bold 14pt Arial;"));
    control(QStringLiteral("Text1"))->setFont(QFont(QStringLiteral("Arial"), 10));
    seedScreenState();
}

} // namespace vz::accounts
