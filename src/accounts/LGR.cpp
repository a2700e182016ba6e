/*
 * Builds the ledger window in stages: a table of control specs, then the cells of the pick rows,
 * then the grids that LedgerViewer supplies, each on its own inner tab page. The strip SST holds
 * the three inner strips SSTS, SSTC and SSTP, so pages are addressed by strip name and index. The
 * viewer keeps the screen state, which is seeded when all is built. Afterwards the window itself
 * reacts to one change only, sizing the pick panel when it appears.
 */
#include "accounts/LGR.h"

#include "data/KeyWidths.h"
#include "forms/ControlNames.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

namespace vz::accounts {

namespace {

using forms::ControlKind;
using forms::indexed;
using forms::tabPage;

// Serves as the cells' parent and as the test in showOwnChange, and must equal the name the spec
// table gives the panel.
const QString kPickPanelName = QStringLiteral("Pan");

// One cell of a pick row: the element `row` of its array, on the panel, hidden until used.
forms::ControlSpec pickCell(const char* array, int row, ControlKind kind, int left, int width,
                            unsigned flags = 0)
{
    return forms::ControlSpec(indexed(QLatin1String(array), row), kind, kPickPanelName, left,
                              10 + 350 * row, width, 330, {},
                              flags | forms::Hidden | forms::Filled);
}

// The page each grid lies on, and its height there in twips.
struct GridPlace {
    LedgerPage page;
    const char* tabs;
    // Counted from 0 within its own strip, whatever the caption says: "&5-Sale" is tab 0 of SSTC.
    int tab;
    int height;
};

} // namespace

LGR::LGR(AppSession& session, LedgerViewerHooks hooks, QWidget* parent)
    : forms::FormWindow(QStringLiteral("LGR"), QStringLiteral("Ledger"), parent),
      m_viewer(adopt(std::make_unique<LedgerViewer>(session, std::move(hooks))))
{
    // Only a name at this point, so it can be formed before the strip exists; index 3 is the
    // fourth caption, the net position.
    const QString netPage = tabPage("SSTS", 3);
    // Children name their parent, so a parent stands before them: frmMn, then SST, then the strips
    // on its pages. The pick list's heading and panel come last because later siblings are stacked
    // above earlier ones. They meet without a gap, the heading ending at 1860 + 330 = 2190, where
    // the panel starts.
    build({
        {"frmMn", ControlKind::Frame, {}, 0, 0, 11760, 8160},
        {"Frame2", ControlKind::Group, "frmMn", 120, 60, 11520, 1180, "Basic Information"},
        {"Label1", ControlKind::Label, "Frame2", 120, 330, 600, 300, "Code"},
        {"Text1", ControlKind::Box, "Frame2", 780, 290, 2500, 360, {}, forms::Centred},
        {"Label5", ControlKind::Label, "Frame2", 3440, 330, 700, 300, "Name:"},
        {"Label2", ControlKind::Label, "Frame2", 4200, 330, 7200, 300},
        {"Label3", ControlKind::Label, "Frame2", 120, 770, 600, 300, "From:"},
        {"DTP1", ControlKind::Date, "Frame2", 780, 730, 1800, 360},
        {"Label4", ControlKind::Label, "Frame2", 2760, 770, 500, 300, "To :"},
        {"DTP2", ControlKind::Date, "Frame2", 3300, 730, 1800, 360},
        {"Command1", ControlKind::Button, "Frame2", 5400, 710, 1200, 400, "&Find"},
        {"Command2", ControlKind::Button, "Frame2", 6780, 710, 1200, 400, "&Exit"},
        {"SST", ControlKind::Tabs, "frmMn", 120, 1320, 11520, 6780,
         "&Item Ledger\n&Customer Ledger\nSupplier Leager"},
        // The item tab: its pages, the net position and the totals strip.
        {"SSTS", ControlKind::Tabs, tabPage("SST", 0), 60, 60, 11280, 5520,
         "&1-Sale\n&2-Purchase\n&3-Return\n&4-Net Position"},
        {"Command5", ControlKind::Button, tabPage("SSTS", 0), 9960, 4500, 1200, 400, "Report"},
        {"Frame3", ControlKind::Frame, netPage, 3000, 240, 5000, 3060, {}, forms::Hidden},
        {"Label7", ControlKind::Label, "Frame3", 120, 120, 4760, 300, "ITEM NAME"},
        {"Label8", ControlKind::Label, "Frame3", 120, 540, 2800, 300, "OPENING STOCK   :"},
        {"Label11", ControlKind::Label, "Frame3", 3000, 540, 1800, 300, "0"},
        {"Lab8", ControlKind::Label, "Frame3", 120, 960, 2800, 300, "TOTAL PURCHASE :"},
        {"Label12", ControlKind::Label, "Frame3", 3000, 960, 1800, 300, "0"},
        {"Lab9", ControlKind::Label, "Frame3", 120, 1380, 2800, 300, "TOTAL SALE          :"},
        {"Label13", ControlKind::Label, "Frame3", 3000, 1380, 1800, 300, "0"},
        {"Lab10", ControlKind::Label, "Frame3", 120, 1800, 2800, 300, "TOTAL RETURN     :"},
        {"Label14", ControlKind::Label, "Frame3", 3000, 1800, 1800, 300, "0"},
        {"Lab11", ControlKind::Label, "Frame3", 120, 2220, 2800, 300, "PURCH. RETURN"},
        {"Label15", ControlKind::Label, "Frame3", 3000, 2220, 1800, 300, "0"},
        {"Lab12", ControlKind::Label, "Frame3", 120, 2640, 2800, 300, "NET POSITION       :"},
        {"Label10", ControlKind::Label, "Frame3", 3000, 2640, 1800, 300, "0"},
        {"Frame1", ControlKind::Frame, tabPage("SST", 0), 60, 5640, 11280, 420},
        {"Label6", ControlKind::Label, "Frame1", 60, 60, 4500, 300, "Total :         0"},
        {"Label16", ControlKind::Label, "Frame1", 4800, 60, 4500, 300},
        // The customer and supplier tabs.
        {"SSTC", ControlKind::Tabs, tabPage("SST", 1), 60, 60, 11280, 6000,
         "&5-Sale\n&6-Return\n&7-Account Ledger"},
        {"Command3", ControlKind::Button, tabPage("SSTC", 2), 9960, 4980, 1200, 400, "Report"},
        {"SSTP", ControlKind::Tabs, tabPage("SST", 2), 60, 60, 11280, 6000,
         "&Purchase\nPurch Return\nLedger"},
        // The pick list floats over the tabs, under its heading strip.
        {"Frm4", ControlKind::Frame, {}, 420, 1860, 8220, 330, {}, forms::Hidden | forms::Filled},
        {"Label9", ControlKind::Label, "Frm4", 60, 15, 8100, 300},
        {"Pan", ControlKind::Frame, {}, 420, 2190, 8220, 2815, {}, forms::Hidden | forms::Filled},
    });
    const QFont rowFont(QStringLiteral("Arial"), 10, QFont::Bold);
    // The cells lie on the panel, so this follows the table. Row 7 starts at 10 + 350 * 7 = 2460
    // and ends at 2790, just inside the panel's 2815.
    for (int row = 0; row < LedgerPickList::kPanelRows; ++row) {
        build(pickCell("T1", row, ControlKind::Box, 90, 1000,
                       forms::ReadOnly | forms::Centred | forms::NoFocus | forms::Clickable));
        build(pickCell("L1", row, ControlKind::Label, 1125, 3900));
        build(pickCell("L2", row, ControlKind::Label, 5085, 1400));
        build(pickCell("L3", row, ControlKind::Label, 6570, 1500));
        // Relies on ControlKind::Box giving a QLineEdit, as the alignment below relies on Label
        // giving a QLabel.
        qobject_cast<QLineEdit*>(control(indexed("T1", row)))->setFrame(false);
        for (const char* label : {"L2", "L3"})
            qobject_cast<QLabel*>(control(indexed(label, row)))
                ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        for (const char* array : {"T1", "L1", "L2", "L3"})
            control(indexed(array, row))->setFont(rowFont);
    }
    qobject_cast<QFrame*>(control(kPickPanelName))->setFrameShape(QFrame::Box);

    // Heights follow what else is on the page. The item sale grid ends at 60 + 4320 = 4380, above
    // the Report button at 4500, and the customer ledger's at 4860, above the one at 4980. The
    // other item grids are lower than 5300 because SSTS is shorter than the other two strips.
    static const GridPlace grids[] = {
        {LedgerPage::ItemSale, "SSTS", 0, 4320},
        {LedgerPage::ItemPurchase, "SSTS", 1, 4800},
        {LedgerPage::ItemReturn, "SSTS", 2, 4800},
        {LedgerPage::CustomerSale, "SSTC", 0, 5300},
        {LedgerPage::CustomerReturn, "SSTC", 1, 5300},
        {LedgerPage::CustomerLedger, "SSTC", 2, 4800},
        {LedgerPage::SupplierPurchase, "SSTP", 0, 5300},
        {LedgerPage::SupplierReturn, "SSTP", 1, 5300},
        {LedgerPage::SupplierLedger, "SSTP", 2, 5300},
    };
    for (const GridPlace& place : grids) {
        FlexGrid& grid = m_viewer.grid(place.page);
        // The grid is registered under the object name it already carries, so the name is not
        // repeated here.
        addControl(&grid, grid.objectName(), control(tabPage(place.tabs, place.tab)), 60, 60, 11100,
                   place.height);
    }

    auto* code = qobject_cast<QLineEdit*>(control(QStringLiteral("Text1")));
    // An item code, the longest key it takes, whole.
    code->setMaxLength(kItemCodeLength);
    for (const char* picker : {"DTP1", "DTP2"})
        qobject_cast<QDateEdit*>(control(QLatin1String(picker)))
            ->setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
    // The figures of the net position from top to bottom; Label10 comes last because it is the
    // bottom row.
    for (const char* figure : {"Label11", "Label12", "Label13", "Label14", "Label15", "Label10"})
        qobject_cast<QLabel*>(control(QLatin1String(figure)))
            ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    seedScreenState();
}

// Takes the visible state from the viewer's screen and the height from its pick list at each
// showing, since the number of found rows can differ between searches. Hiding leaves the size
// alone and the width is never changed. The result is false in every case, also after resizing.
bool LGR::showOwnChange(const QString& name, QWidget* widget, forms::ControlAspect aspect)
{
    // The pick panel shows as tall as its rows.
    if (name == kPickPanelName && aspect == forms::ControlAspect::Visible &&
        m_viewer.screen().control(name).visible)
        widget->resize(widget->width(), twipsToPixels(m_viewer.pickPanelHeight()));
    return false;
}

} // namespace vz::accounts
