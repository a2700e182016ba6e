/*
 * Lays out the period summary window and connects its grids to the logic. All of the work is in
 * the constructor: it creates the PeriodSummary, builds the named controls, places the logic's
 * four grids on their tabs, and adds the summary figures. The signals are connected after the
 * grids are placed, and seedScreenState() comes last, once the controls stand. The window computes
 * no amounts; its figures start as "0.00" under the names by which they can be reached.
 */
#include "stock/DSale.h"

#include "forms/ControlNames.h"
#include "forms/QueryGrid.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace vz::stock {

namespace {

using forms::ControlKind;
using forms::tabPage;

const QString kDSaleFrame = QStringLiteral("frmMn");
const QString kDSaleTabs = QStringLiteral("SSTab1");
// One caption a line. Their order gives the page numbers 0 to 4 used with tabPage() in the
// constructor.
const QString kDSaleTabCaptions =
    QStringLiteral("&Sale\nSale Retur&n\nPurc&hase\nPurchase Return\nS&ummary");

// The grids fill their tabs above the line of totals.
constexpr int kDSaleGridLeft = 60;
constexpr int kDSaleGridWidth = 11280;
// From a top of 60 a grid of this height ends at 5340, which is 100 above the totals line at 5440.
// Change the two values together.
constexpr int kDSaleGridHeight = 5280;
constexpr int kDSaleTotalsTop = 5440;

} // namespace

// m_summary is a reference and must be bound here. adopt() takes the new object over and returns
// the reference to it.
DSale::DSale(AppSession& session, PeriodSummaryHooks hooks, QWidget* parent)
    : forms::FormWindow(QStringLiteral("DSale"), QString(), parent),
      m_summary(adopt(std::make_unique<PeriodSummary>(session, std::move(hooks))))
{
    // tabPage() gives only a page's name, so it can be called before build() has made the tabs.
    const QString salePage = tabPage(kDSaleTabs, 0);
    const QString returnPage = tabPage(kDSaleTabs, 1);
    const QString purchasePage = tabPage(kDSaleTabs, 2);
    const QString purchaseReturnPage = tabPage(kDSaleTabs, 3);
    const QString summaryPage = tabPage(kDSaleTabs, 4);
    // Parents are listed before their children: the frame first, then the tabs, then what stands
    // on the pages. Label4 and Label7 are group boxes in spite of their names, and the summary
    // figures are placed inside them further down.
    build({
        {kDSaleFrame, ControlKind::Group, {}, 0, 0, 11760, 8400, "Duration"},
        {"Option1(0)", ControlKind::Option, kDSaleFrame, 240, 300, 1100, 300, "&Today"},
        {"Option1(1)", ControlKind::Option, kDSaleFrame, 1440, 300, 1500, 300, "This &Month"},
        {"Option1(2)", ControlKind::Option, kDSaleFrame, 3040, 300, 1400, 300, "&Date wise"},
        {"DTP1", ControlKind::Date, kDSaleFrame, 4560, 270, 1700, 360, "dd-MMM-yyyy",
         forms::Hidden},
        {"DtP2", ControlKind::Date, kDSaleFrame, 6360, 270, 1700, 360, "dd-MMM-yyyy",
         forms::Hidden},
        {"Label3", ControlKind::Label, kDSaleFrame, 8400, 300, 3200, 300},
        {"Frame2", ControlKind::Group, kDSaleFrame, 240, 700, 3800, 560},
        {"Option2(0)", ControlKind::Option, "Frame2", 120, 200, 1300, 300, "Summary"},
        {"Option2(1)", ControlKind::Option, "Frame2", 1560, 200, 2000, 300, "Detail Report"},
        {"Command1", ControlKind::Button, kDSaleFrame, 4200, 780, 1200, 420, "Sho&w"},
        {"Label8", ControlKind::Label, kDSaleFrame, 5560, 840, 3800, 300,
         "Double Click the Table to make bold"},
        {"Command2", ControlKind::Button, kDSaleFrame, 10320, 780, 1200, 420, "Close"},
        {kDSaleTabs, ControlKind::Tabs, kDSaleFrame, 120, 1380, 11520, 6900, kDSaleTabCaptions},
        // "&Sale"
        {"Label2(0)", ControlKind::Label, salePage, 120, kDSaleTotalsTop, 4500, 300},
        {"Label2(1)", ControlKind::Label, salePage, 4700, kDSaleTotalsTop, 4500, 300},
        {"Label9", ControlKind::Label, salePage, 9300, kDSaleTotalsTop, 600, 300, "Hide",
         forms::Clickable},
        {"Command4", ControlKind::Button, salePage, 10000, kDSaleTotalsTop - 60, 1300, 420,
         "Report"},
        // "Sale Retur&n"
        {"Label2(2)", ControlKind::Label, returnPage, 120, kDSaleTotalsTop, 4500, 300},
        {"Label2(3)", ControlKind::Label, returnPage, 4700, kDSaleTotalsTop, 4500, 300},
        // "Purc&hase" and "Purchase Return"
        {"Label5", ControlKind::Label, purchasePage, 8800, kDSaleTotalsTop, 2500, 300, "0.00",
         forms::Amount},
        {"Label6", ControlKind::Label, purchaseReturnPage, 8800, kDSaleTotalsTop, 2500, 300, "0.00",
         forms::Amount},
        // "S&ummary"
        {"Label4", ControlKind::Group, summaryPage, 360, 300, 6600, 2400, "Sale Report"},
        {"Label7", ControlKind::Group, summaryPage, 7200, 300, 3960, 2400, "Purchase Report"},
    });
    addControl(&m_summary.sales(), QStringLiteral("DG"), control(salePage), kDSaleGridLeft, 60,
               kDSaleGridWidth, kDSaleGridHeight);
    // The returns grid carries its caption above its rows.
    auto* returnCaption = new QLabel(QStringLiteral("Return"));
    returnCaption->setAlignment(Qt::AlignCenter);
    addControl(returnCaption, {}, control(returnPage), kDSaleGridLeft, 60, kDSaleGridWidth, 300);
    // The caption takes the top 320, so the grid starts at 380 and is 320 shorter. It ends at 380
    // + 4960 = 5340, level with the grids of the other tabs.
    addControl(&m_summary.returns(), QStringLiteral("DGRET"), control(returnPage), kDSaleGridLeft,
               380, kDSaleGridWidth, kDSaleGridHeight - 320);
    addControl(&m_summary.purchases(), QStringLiteral("MSP"), control(purchasePage), kDSaleGridLeft,
               60, kDSaleGridWidth, kDSaleGridHeight);
    addControl(&m_summary.purchaseReturns(), QStringLiteral("MSPR"), control(purchaseReturnPage),
               kDSaleGridLeft, 60, kDSaleGridWidth, kDSaleGridHeight);

    // The summary tab: rows "Gross", "Return" and "Net" under their columns.
    const struct {
        const char* box;
        int left;
        const char* heading;
        // Indexes of Label2 for the rows Gross, Return and Net, in that order: the sale column
        // uses Label2(4), Label2(12) and Label2(14). A changed number would put another figure in
        // that row.
        int figures[3];
    } columns[] = {
        {"Label4", 1200, "Sale", {4, 12, 14}},
        {"Label4", 3900, "Profit", {5, 13, 15}},
        {"Label7", 1200, "Purchase", {11, 21, 24}},
    };
    const char* const rows[] = {"Gross", "Return", "Net"};
    // Both boxes get their own row headings. The tops 800, 1300 and 1800 come from the same
    // formula as those of the figures below, which keeps each heading level with its figures.
    for (const char* box : {"Label4", "Label7"}) {
        for (int row = 0; row < 3; ++row)
            addControl(new QLabel(QLatin1String(rows[row])), {}, control(QLatin1String(box)), 120,
                       800 + 500 * row, 1000, 300);
    }
    // The two columns of Label4 span 1200 to 3700 and 3900 to 6400 within its width of 6600; the
    // one in Label7 ends at 3700 of 3960.
    for (const auto& column : columns) {
        QWidget* box = control(QLatin1String(column.box));
        auto* heading = new QLabel(QLatin1String(column.heading));
        heading->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        addControl(heading, {}, box, column.left, 360, 2500, 300);
        for (int row = 0; row < 3; ++row) {
            const QString name = forms::indexed(QStringLiteral("Label2"), column.figures[row]);
            auto* figure = new QLabel(QStringLiteral("0.00"));
            figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            addControl(figure, name, box, column.left, 800 + 500 * row, 2500, 300, forms::Amount);
        }
    }
    // A button of the design that does nothing.
    build({"SummaryReport", ControlKind::Button, summaryPage, 360, 3000, 2000, 420,
           "Summary Report", forms::NoFocus | forms::Unwatched});

    // These two totals were made by build() above, so they are aligned afterwards to match the
    // figures of the summary tab.
    for (const char* total : {"Label5", "Label6"})
        qobject_cast<QLabel*>(control(QLatin1String(total)))
            ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A click on the sales grid, a double click on the others, toggles the grid's bold font.
    connect(&m_summary.sales(), &QAbstractItemView::clicked, this,
            [this] { m_summary.clicked(QStringLiteral("DG")); });
    // The three grids share one handler and are told apart by objectName(), so the logic has to
    // know them by the names they were placed under.
    for (QueryGrid* grid :
         {&m_summary.returns(), &m_summary.purchases(), &m_summary.purchaseReturns()})
        connect(grid, &QAbstractItemView::doubleClicked, this,
                [this, grid] { m_summary.doubleClicked(grid->objectName()); });

    // The frame stands in the middle of the screen's width, as the window opens.
    QWidget* frame = control(kDSaleFrame);
    // On a screen 1920 pixels wide, a frame of 784 pixels moves to (1920 - 784) / 2 = 568. A
    // screen narrower than the frame would give a negative position, so the result is held at 0 to
    // keep the left edge visible. Without a screen the frame stays where it was built.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        frame->move(std::max(0, (screen->size().width() - frame->width()) / 2), frame->y());
    seedScreenState();
}

} // namespace vz::stock
