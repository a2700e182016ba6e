/*
 * Lays out the entry window of a customer or supplier ledger and leaves its behaviour to a
 * PartyEntry. The ledger description picks the variant: with a salesman column and filter, or
 * without them and with coloured headings. The constructor takes the PartyEntry first, since the
 * build steps read its ledger and place its grids and combos, then makes the tab control, because
 * both pages are found by name on it. Colours go to the PartyEntry's screen state last. open() is
 * a separate step after construction.
 */
#include "accounts/PartyEntryWindow.h"

#include "forms/ColumnTotals.h"
#include "forms/ControlNames.h"
#include "platform/FlexGrid.h"

#include <QDateEdit>
#include <QLabel>

namespace vz::accounts {

namespace {

using forms::ControlKind;

// In twips: the entry boxes share one row from 700 to 1060, above the grid that starts at 1200.
constexpr int kBoxTop = 700;
constexpr int kBoxHeight = 360;

// The entry boxes from left to right, with their headings and their widths in twips; the
// supplier window has no salesman box.
struct EntryBox {
    // isAmount(), isNumber() and the lookup of the total labels' positions go by this name, so a
    // renamed box must be changed there too.
    const char* name;
    const char* heading;
    int width;
    bool locked;
};

} // namespace

// m_entry is bound to the object given to adopt() before the body runs; the build functions depend
// on that.
PartyEntryWindow::PartyEntryWindow(AppSession& session, OptionTicks& ticks,
                                   const PartyLedger& ledger, PartyEntryHooks hooks,
                                   QWidget* parent)
    : forms::FormWindow(ledger.windowName, ledger.caption, parent),
      m_entry(adopt(std::make_unique<PartyEntry>(session, ticks, ledger, std::move(hooks))))
{
    // The newline parts the captions of the two pages, which tabPage() addresses as 0 and 1.
    build({"SST", ControlKind::Tabs, {}, 0, 0, 14400, 8600, "Account Entry\nReports"});
    buildEntryTab();
    buildReportsTab();
    keepCentred(QStringLiteral("SST"));
    seedScreenState();
    showDesignColours();
}

void PartyEntryWindow::open()
{
    m_entry.open();
    // The account number is the first box of the row that takes typing: Text1 and Text2 are
    // read-only.
    m_entry.screen().placeFocus(QStringLiteral("Text3"));
}

namespace {

// The entry row's boxes that hold amounts: previous balance, due, received and new balance.
bool isAmount(const QString& box)
{
    static const QStringList amounts = {"Text5", "Text7", "Text8", "Text9"};
    return amounts.contains(box);
}

// The entry row's boxes that hold whole numbers: the line, entry and account numbers.
bool isNumber(const QString& box)
{
    static const QStringList numbers = {"Text1", "Text2", "Text3"};
    return numbers.contains(box);
}

} // namespace

void PartyEntryWindow::buildEntryTab()
{
    const PartyLedger& ledger = m_entry.ledger();
    const QString tab = forms::tabPage(QStringLiteral("SST"), 0);
    // The widths add up to 14000 in both rows, as wide as the grid below. Without the salesman's
    // 1500, the name gets 900 more and the details 600 more, so a change to one width needs
    // another to balance it.
    const std::vector<EntryBox> boxes =
        ledger.salesman ? std::vector<EntryBox>{{"Text1", "S.N", 400, true},
                                                {"Text2", "Ent#", 500, true},
                                                {"Text3", "AccNo", 800, false},
                                                {"Text4", "Name", 1700, true},
                                                {"Combo1", "S.Man", 1500, false},
                                                {"Text5", "Prev Ba", 1800, true},
                                                {"Text6", "Details", 1900, false},
                                                {"Text7", "Amt Due", 1800, false},
                                                {"Text8", "Amt Rec", 1800, false},
                                                {"Text9", "New Balance", 1800, true}}
                        : std::vector<EntryBox>{
                              {"Text1", "S.No", 400, true},      {"Text2", "Ent#", 500, true},
                              {"Text3", "Acc.No", 800, false},   {"Text4", "Name", 2600, true},
                              {"Text5", "Prev Bal", 1800, true}, {"Text6", "Details", 2500, false},
                              {"Text7", "Amt Due", 1800, false}, {"Text8", "Amt Paid", 1800, false},
                              {"Text9", "New Bal", 1800, true}};
    // The heading row `Label1`: each heading over its box.
    build({"Label1", ControlKind::Frame, tab, 60, 350, 14000, 300, {}, forms::Filled});
    int left = 60;
    // The left edge of each box, kept for the total labels: Text7 comes to 8800 with the salesman
    // box and to 8780 without it.
    QHash<QString, int> lefts;
    for (int k = 0; k < int(boxes.size()); ++k) {
        const EntryBox& box = boxes[k];
        const QString name = QLatin1String(box.name);
        lefts.insert(name, left);
        // The heading's parent is the frame, itself 60 from the tab's edge, so 60 is taken off:
        // the box at 480 gets its heading at 420 inside the frame, which is 480 on the tab.
        build({forms::indexed(QStringLiteral("Label1"), k), ControlKind::Label, "Label1", left - 60,
               0, box.width, 300, QLatin1String(box.heading), forms::Centred});
        if (name == QLatin1String("Combo1")) {
            // The combo comes ready from the PartyEntry, so it is placed here instead of being
            // built.
            addControl(&m_entry.salesmen(), name, control(tab), left, kBoxTop, box.width,
                       kBoxHeight, forms::Number);
        } else {
            // Name and details are in neither list and get no figure flag.
            const unsigned figure = isAmount(name)   ? forms::Amount
                                    : isNumber(name) ? forms::Number
                                                     : 0u;
            build({name,
                   ControlKind::Box,
                   tab,
                   left,
                   kBoxTop,
                   box.width,
                   kBoxHeight,
                   {},
                   (box.locked ? forms::ReadOnly : 0u) | figure});
        }
        // Leaves a gap of 20 between boxes: the second starts at 60 + 400 + 20 = 480.
        left += box.width + 20;
    }
    FlexGrid& grid = m_entry.grid();
    addControl(&grid, QStringLiteral("MSCA"), control(tab), 60, 1200, 14000, 4800);
    // The signal's row and column are dropped; the PartyEntry is told only which control was
    // double-clicked.
    connect(&grid, &QTableWidget::cellDoubleClicked, this,
            [this] { m_entry.doubleClicked(QStringLiteral("MSCA")); });
    build({
        {"Label2", ControlKind::Label, tab, 60, 6050, 1000, 300, "Total"},
        // The totals of the amounts due and received, kept under their columns of the grid.
        {"Label3",
         ControlKind::Label,
         tab,
         lefts.value("Text7"),
         6050,
         1800,
         300,
         {},
         forms::Amount},
        {"Label4",
         ControlKind::Label,
         tab,
         lefts.value("Text8"),
         6050,
         1800,
         300,
         {},
         forms::Amount},
        {"Label9", ControlKind::Label, tab, 60, 6450, 7000, 300},
    });
    // The grid's first column is its fixed one; then the ledger's columns.
    const int due = ledger.salesman ? 9 : 7;
    // The totals follow columns 9 and 10 for customers, 7 and 8 for suppliers, so the amount
    // received or paid must stay directly right of the amount due.
    forms::keepTotalUnder(qobject_cast<QLabel*>(control(QStringLiteral("Label3"))), &grid, due);
    forms::keepTotalUnder(qobject_cast<QLabel*>(control(QStringLiteral("Label4"))), &grid, due + 1);
    FlexGrid& picker = m_entry.picker();
    // Starts hidden, because its area, from 1100 to 4600, overlaps the entry grid's.
    addControl(&picker, QStringLiteral("MsSrc"), control(tab), 1300, 1100, 8000, 3500,
               forms::Hidden);
    build({
        {"Label5", ControlKind::Label, tab, 60, 6900, 1300, 300, "Load Entry #"},
        {"Text10", ControlKind::Box, tab, 1400, 6860, 900, 360, {}, forms::Number},
        {"Command5", ControlKind::Button, tab, 2400, 6850, 1000, 400, "Prev <<"},
        {"Command4", ControlKind::Button, tab, 3450, 6850, 1000, 400, ">> Next"},
        {"Command1", ControlKind::Button, tab, 5000, 6850, 1200, 400, "Save"},
        {"Command3", ControlKind::Button, tab, 6250, 6850, 1200, 400, "Clear"},
        {"Command6", ControlKind::Button, tab, 7500, 6850, 1500, 400, "Entry Report"},
        {"Command9", ControlKind::Button, tab, 9050, 6850, 1700, 400, ledger.partyReport},
        {"Command2", ControlKind::Button, tab, 10800, 6850, 1200, 400, "Close"},
    });
}

void PartyEntryWindow::buildReportsTab()
{
    const QString tab = forms::tabPage(QStringLiteral("SST"), 1);
    // Only this row depends on the ledger. The rows below keep their places, so the supplier's
    // page begins with the dates.
    if (m_entry.ledger().salesman) {
        build({"Label6", ControlKind::Label, tab, 600, 600, 1200, 300, "Salesman:"});
        addControl(&m_entry.salesmanFilter(), QStringLiteral("Combo2"), control(tab), 1900, 560,
                   3000, 360);
    }
    build({
        {"Label7", ControlKind::Label, tab, 600, 1140, 1200, 300, "From :"},
        {"DT1", ControlKind::Date, tab, 1900, 1100, 2000, 360},
        {"Label8", ControlKind::Label, tab, 600, 1640, 1200, 300, "To:"},
        {"Dt2", ControlKind::Date, tab, 1900, 1600, 2000, 360},
        {"Command7", ControlKind::Button, tab, 1900, 2200, 1200, 400, "Report"},
        {"Command8", ControlKind::Button, tab, 3200, 2200, 1200, 400, "Close"},
    });
    for (const char* name : {"DT1", "Dt2"}) {
        // The cast needs both names to be QDateEdit controls built above, as the pointer is used
        // at once.
        auto* picker = qobject_cast<QDateEdit*>(control(QLatin1String(name)));
        picker->setCalendarPopup(false);
        picker->setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
    }
}

void PartyEntryWindow::showDesignColours()
{
    // Colours of the design: the new balance white on dark blue; the supplier window's heading
    // row and "Total" white on dark orange.
    const int headingBack = m_entry.ledger().headingBack;
    // Without a heading colour of its own the ledger has -1, and the text then takes -1 as well,
    // so that white text is not set on the window's own background.
    const int headingFore = headingBack < 0 ? -1 : forms::VbColour::White;
    forms::ScreenState& screen = m_entry.screen();
    screen.setColours(QStringLiteral("Text9"), forms::VbColour::DarkBlue, forms::VbColour::White);
    screen.setColours(QStringLiteral("Label1"), headingBack, headingFore);
    screen.setColours(QStringLiteral("Label2"), headingBack, headingFore);
}

} // namespace vz::accounts
