/*
 * Fills the sale and purchase summary of a chosen period: totals in labels, rows in four grids.
 * The chosen options and the picked dates live in the screen state and are read afresh for each
 * showing. Show() collects them, has a worker read everything into one struct, and only then fills
 * labels and grids; showReporting() wraps it so that an exception becomes a message. Choosing a
 * period reads again at once, while choosing a view takes effect at the next showing. The printed
 * report builds its own query from the same period.
 */
#include "stock/PeriodSummary.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/Money.h"
#include "data/ReportFailure.h"
#include "data/TextNumber.h"
#include "data/WorkerRun.h"
#include "forms/ControlNames.h"
#include "forms/QueryGrid.h"
#include "forms/ReportRun.h"
#include "report/Formatter.h"

#include <initializer_list>

namespace vz::stock {

namespace {

using forms::indexed;

// The constructor lists the three period options in this order, and period() turns the position of
// the chosen one into a period: 0 today, 1 this month, 2 date-wise.
const QString kSummaryToday = QStringLiteral("Option1(0)");
const QString kSummaryThisMonth = QStringLiteral("Option1(1)");
const QString kSummaryDateWise = QStringLiteral("Option1(2)");
const QString kSummaryFrom = QStringLiteral("DTP1");
const QString kSummaryTo = QStringLiteral("DtP2");
const QString kSummaryView = QStringLiteral("Option2(0)");
const QString kDetailView = QStringLiteral("Option2(1)");
const QString kSummaryShow = QStringLiteral("Command1");
const QString kPeriodClose = QStringLiteral("Command2");
const QString kSummaryReport = QStringLiteral("Command4");
const QString kSummaryTodayLine = QStringLiteral("Label3");
const QString kSummaryHideShow = QStringLiteral("Label9");
const QString kSummarySaleHeading = QStringLiteral("Label4");
const QString kSummaryPurchaseHeading = QStringLiteral("Label7");
const QString kSummaryPurchaseTotal = QStringLiteral("Label5");
const QString kSummaryPurchaseReturnTotal = QStringLiteral("Label6");
const QString kSummarySalesGrid = QStringLiteral("DG");
const QString kSummaryReturnsGrid = QStringLiteral("DGRET");
const QString kSummaryPurchasesGrid = QStringLiteral("MSP");
const QString kSummaryPurchaseReturnsGrid = QStringLiteral("MSPR");

// The figures are one label array: 0 to 3 stand beside the grids and can be hidden, 4, 5 and 12 to
// 15 hold the sale figures of the summary tab, and 11, 21 and 24 the purchases, the purchase
// returns and their difference.
QString summaryFigure(int index)
{
    return indexed(QStringLiteral("Label2"), index);
}

// The title of the box the window shows while a showing reads.
const QString kSummaryWaitTitle = QStringLiteral("Daily Sale");
const QString kSummaryAmount = QStringLiteral("0.00");
const QString kSummaryLineDate = QStringLiteral("dd-MMM-yyyy");
const QString kSummaryInvoiceDate = QStringLiteral("dd-mmmm-yyyy");

// How a grid shows one statement's columns: formats, right-aligned columns and widths in twips
// by column from 0 (a width of 0 leaves the column as it is).
struct SummaryGridShape {
    ColumnFormats formats;
    QList<int> rightAligned;
    QList<int> widths;
};

// Needs the rows to be in the grid already, because the alignment loop runs over the result
// columns they brought. Columns not listed as right-aligned are set to the left explicitly, so
// nothing stays from the shape shown before.
void applySummaryShape(QueryGrid& grid, const SummaryGridShape& shape)
{
    QueryRowsModel& rows = grid.rows();
    rows.setFormats(shape.formats);
    for (int column = 0; column < rows.resultColumns(); ++column)
        rows.setAlignment(column,
                          shape.rightAligned.contains(column) ? Qt::AlignRight : Qt::AlignLeft);
    // The width list may be shorter than the result; columns beyond it keep the width they have.
    for (int column = 0; column < shape.widths.size(); ++column) {
        if (shape.widths.at(column) > 0)
            grid.setColumnWidthTwips(column, shape.widths.at(column));
    }
}

// The line grids of the Detail view: number, name, date, code, item, units, bonus, price,
// discount, tax and net.
SummaryGridShape summaryLineShape()
{
    // The formats put the date in column 2 and amounts in columns 7 and 10; the number and all
    // figures from column 5 on are right-aligned.
    return {{{2, kSummaryLineDate}, {7, kSummaryAmount}, {10, kSummaryAmount}},
            {0, 5, 6, 7, 8, 9, 10},
            {500, 1500, 1100, 1000, 2000, 600, 600, 1200, 600, 800, 1000}};
}

SummaryGridShape summarySalesShape(SummaryPeriod period, SummaryView view)
{
    if (view == SummaryView::Detail) {
        SummaryGridShape shape = summaryLineShape();
        // For a month or a range, column 9 gets 1000 twips instead of 800, and the 0 for column 10
        // makes applySummaryShape leave its width alone. Both indexes rely on summaryLineShape
        // giving eleven widths.
        if (period != SummaryPeriod::Today) {
            shape.widths[9] = 1000;
            shape.widths[10] = 0;
        }
        return shape;
    }
    // Today's summary has no date column, so its amounts are in columns 2 to 4. The summary of a
    // month or a range begins with the date, which moves the amounts to columns 3 to 5.
    if (period == SummaryPeriod::Today)
        return {{{2, kSummaryAmount}, {3, kSummaryAmount}, {4, kSummaryAmount}},
                {1, 2, 3, 4},
                {2000, 2000, 2000, 2500, 2000}};
    return {
        {{0, kSummaryInvoiceDate}, {3, kSummaryAmount}, {4, kSummaryAmount}, {5, kSummaryAmount}},
        {2, 3, 4, 5},
        {2000, 2000, 1300, 1500, 1500, 1500}};
}

SummaryGridShape summaryReturnsShape(SummaryPeriod period, SummaryView view)
{
    // Unlike the sales grid, the returns grid uses the line shape unchanged for every period.
    if (view == SummaryView::Detail)
        return summaryLineShape();
    if (period == SummaryPeriod::Today)
        return {{{2, kSummaryAmount}, {3, kSummaryAmount}}, {1, 2, 3}, {3500, 2000, 2000, 2000}};
    return {{{0, kSummaryInvoiceDate}, {3, kSummaryAmount}, {4, kSummaryAmount}},
            {2, 3, 4},
            {2000, 2500, 1000, 2000, 2000}};
}

SummaryGridShape summaryPurchasesShape(SummaryPeriod period, SummaryView view)
{
    // The card's name follows its number in the Detail view of the month and of a range.
    const int o = view == SummaryView::Detail && period != SummaryPeriod::Today ? 1 : 0;
    // The offset moves formats and alignments past the extra name column: the date is in column 1
    // and the amounts in 4 and 7 for today, but in 2, 5 and 8 when the name is there.
    return {{{1 + o, kSummaryLineDate}, {4 + o, kSummaryAmount}, {7 + o, kSummaryAmount}},
            {0, 4 + o, 5 + o, 6 + o, 7 + o},
            {1000, 1500, 1000, 2500, 1000}};
}

struct SummaryHeadings {
    const char* sale;
    const char* purchase;
};

SummaryHeadings summaryHeadingsOf(SummaryPeriod period)
{
    switch (period) {
    case SummaryPeriod::Today:
        return {"Today Sale Report", "Today Purchase Report"};
    case SummaryPeriod::ThisMonth:
        return {"This Month Sale Report", "This Month Report"};
    // Date-wise leaves the switch for the return below, which also gives the function a result on
    // every path.
    case SummaryPeriod::DateWise:
        break;
    }
    return {"Date wise Sale Report", "Date wise Purchase Report"};
}

// The pickers hold their day as ISO text, the form open() writes; any other text gives an invalid
// QDate.
QDate summaryPickedDay(const forms::ScreenState& screen, const QString& picker)
{
    return QDate::fromString(screen.text(picker), Qt::ISODate);
}

QString summaryDayText(const QDate& day, const QString& format)
{
    return Formatter::formatDate(day, format);
}

} // namespace

PeriodSummary::PeriodSummary(AppSession& session, PeriodSummaryHooks hooks)
    : m_session(session), m_hooks(std::move(hooks)),
      m_periods({kSummaryToday, kSummaryThisMonth, kSummaryDateWise}),
      m_views({kSummaryView, kDetailView}), m_sales(std::make_unique<QueryGrid>()),
      m_returns(std::make_unique<QueryGrid>()), m_purchases(std::make_unique<QueryGrid>()),
      m_purchaseReturns(std::make_unique<QueryGrid>())
{
    // doubleClicked() finds its grid by comparing these names with the control's, so they must
    // stay equal to the control names.
    m_sales->setObjectName(kSummarySalesGrid);
    m_returns->setObjectName(kSummaryReturnsGrid);
    m_purchases->setObjectName(kSummaryPurchasesGrid);
    m_purchaseReturns->setObjectName(kSummaryPurchaseReturnsGrid);
    // The first option of each group is chosen as the window is designed.
    m_periods.choose(m_screen, kSummaryToday);
    // Choosing through the group only marks the option in the screen state; nothing is read until
    // open() is called.
    m_views.choose(m_screen, kSummaryView);
    // The date pickers show in date-wise mode only.
    m_screen.setVisible(kSummaryFrom, false);
    m_screen.setVisible(kSummaryTo, false);
}

PeriodSummary::~PeriodSummary() = default;

void PeriodSummary::open()
{
    const QDate today = m_session.services.clock.today();
    // The range starts as the first of this month up to today: opened on 17 May, it runs from 1
    // May to 17 May. It is set even though the pickers are hidden, so that date-wise mode has
    // valid days as soon as it is chosen.
    m_screen.setText(kSummaryFrom, QDate(today.year(), today.month(), 1).toString(Qt::ISODate));
    m_screen.setText(kSummaryTo, today.toString(Qt::ISODate));
    // A failed reading is reported inside this call and does not leave it as an exception, so the
    // date line below is still written.
    showReporting();
    m_screen.setText(kSummaryTodayLine, summaryDayText(today, QStringLiteral("mmmm dd, yyyy")));
}

SummaryPeriod PeriodSummary::period() const
{
    switch (m_periods.chosen(m_screen)) {
    case 1:
        return SummaryPeriod::ThisMonth;
    case 2:
        return SummaryPeriod::DateWise;
    // Anything but positions 1 and 2 counts as today, so there is always a period to show.
    default:
        return SummaryPeriod::Today;
    }
}

SummaryView PeriodSummary::view() const
{
    return m_views.chosen(m_screen) == 1 ? SummaryView::Detail : SummaryView::Summary;
}

// Both pickers are read whatever the period is; periodDays gets the period along with them and
// works out the days.
PeriodDays PeriodSummary::chosenDays(SummaryPeriod period) const
{
    return periodDays(period, m_session.services.clock.today(),
                      summaryPickedDay(m_screen, kSummaryFrom),
                      summaryPickedDay(m_screen, kSummaryTo));
}

namespace {

// What a showing reads: the sale totals, the four grids' rows and the purchase totals.
struct SummaryReads {
    SaleTotals totals;
    // The same as `totals` in the Summary view, but added up from the lines in the Detail view, so
    // that the labels beside the grids agree with the rows shown there.
    SaleTotals listed; // the sale and return sale beside the grids, as their rows add up
    QueryRowsModel::ReadRows sales;
    QueryRowsModel::ReadRows returns;
    QueryRowsModel::ReadRows purchases;
    QueryRowsModel::ReadRows purchaseReturns;
    QString purchaseTotal;
    QString purchaseReturnTotal;
};

void showSummaryGrid(QueryGrid& grid, QueryRowsModel::ReadRows rows, const SummaryGridShape& shape)
{
    // Formats go in before the rows, alignments and widths after them, since only the shown rows
    // tell how many columns there are.
    grid.rows().setFormats(shape.formats);
    grid.showRows(std::move(rows));
    applySummaryShape(grid, shape);
}

// Runs on the worker with the worker's own database. It gets the period, view and days as
// arguments and must not touch the screen or the grids; everything it finds goes back in the
// struct.
SummaryReads readSummary(Database& db, SummaryPeriod period, SummaryView view,
                         const PeriodDays& days, WorkerProgress& progress)
{
    SummaryReads read;
    // These are always the period's own totals, whichever view is chosen; they feed the summary
    // tab and the two profit labels.
    read.totals = periodSaleTotals(db, days);
    read.listed = view == SummaryView::Detail ? periodLineTotals(db, days) : read.totals;
    progress.tell(QStringLiteral("Reading the period's invoices"));
    const Dialect& dialect = db.dialect();
    const BoundQuery sales = salesGridQuery(dialect, period, view, days);
    read.sales = QueryRowsModel::readAll(db, sales.sql, sales.params);
    const BoundQuery returns = returnsGridQuery(dialect, period, view, days);
    read.returns = QueryRowsModel::readAll(db, returns.sql, returns.params);
    progress.tell(QStringLiteral("Reading the period's purchases"));
    // Purchases and purchase returns go through the same query builders and differ only in the
    // side passed, so a change there affects both grids and both totals.
    const BoundQuery bought = purchasesGridQuery(PurchaseSide::Purchases, period, view, days);
    read.purchases = QueryRowsModel::readAll(db, bought.sql, bought.params);
    const BoundQuery sentBack = purchasesGridQuery(PurchaseSide::Returns, period, view, days);
    read.purchaseReturns = QueryRowsModel::readAll(db, sentBack.sql, sentBack.params);
    const BoundQuery boughtTotal = purchaseTotalQuery(PurchaseSide::Purchases, days);
    const BoundQuery sentBackTotal = purchaseTotalQuery(PurchaseSide::Returns, days);
    read.purchaseTotal = SumColumnText(db, boughtTotal.sql, boughtTotal.params);
    read.purchaseReturnTotal = SumColumnText(db, sentBackTotal.sql, sentBackTotal.params);
    return read;
}

} // namespace

void PeriodSummary::Show()
{
    // Period, view and days are taken once, before the worker starts, so the reading and the grid
    // shapes below work from the same choice.
    const SummaryPeriod period = this->period();
    const SummaryView view = this->view();
    const PeriodDays days = chosenDays(period);
    // Cleared before the reading, so that if it fails the totals of the previous period do not
    // remain under the new headings.
    m_totals = SaleTotals();
    const SummaryHeadings headings = summaryHeadingsOf(period);
    m_screen.setText(kSummarySaleHeading, QLatin1String(headings.sale));
    m_screen.setText(kSummaryPurchaseHeading, QLatin1String(headings.purchase));

    // A month or a range holds thousands of lines: they are added up and the grids' rows read
    // beside the window, which fills its labels and grids once they are there.
    SummaryReads read;
    // The lambda fills `read` and uses the other locals by reference, and the next statement
    // already takes its result. This depends on runOnWorker returning only once the lambda has
    // finished, and on a failed read leaving by exception, which skips all the lines below.
    runOnWorker(m_session, kSummaryWaitTitle, QStringLiteral("Adding up the period's invoices"),
                [&](Database& db, WorkerProgress& progress) {
                    read = readSummary(db, period, view, days, progress);
                });

    m_totals = read.totals;
    const SaleTotals& t = m_totals;
    // The labels beside the grids add their rows; the summary tab keeps the invoices' figures.
    m_screen.setText(summaryFigure(0), QStringLiteral("Gross Sale :        ") +
                                           Formatter::money(read.listed.grossSale));
    m_screen.setText(summaryFigure(1),
                     QStringLiteral("Gross Profit :        ") + Formatter::money(t.grossProfit));
    m_screen.setText(summaryFigure(2), QStringLiteral("Ret Sale :        ") +
                                           Formatter::money(read.listed.returnSale));
    m_screen.setText(summaryFigure(3),
                     QStringLiteral("Ret Profit :        ") + Formatter::money(t.returnProfit));
    m_screen.setText(summaryFigure(4), Formatter::money(t.grossSale));
    m_screen.setText(summaryFigure(5), Formatter::money(t.grossProfit));
    m_screen.setText(summaryFigure(12), Formatter::money(t.returnSale));
    m_screen.setText(summaryFigure(13), Formatter::money(t.returnProfit));
    // The net figures are sales less returns: a gross sale of 1000 with 150 returned shows 850.00.
    // The profit below is worked out the same way.
    m_screen.setText(summaryFigure(14), Formatter::money(t.grossSale - t.returnSale));
    m_screen.setText(summaryFigure(15), Formatter::money(t.grossProfit - t.returnProfit));

    // The rows are moved out of `read`, so each set can be shown only once; the shapes come from
    // the same period and view the queries were built with.
    showSummaryGrid(*m_sales, std::move(read.sales), summarySalesShape(period, view));
    showSummaryGrid(*m_returns, std::move(read.returns), summaryReturnsShape(period, view));
    showSummaryGrid(*m_purchases, std::move(read.purchases), summaryPurchasesShape(period, view));
    showSummaryGrid(*m_purchaseReturns, std::move(read.purchaseReturns),
                    summaryPurchasesShape(period, view));
    // The totals were read as texts and are still intact, as only the row sets have been moved.
    showPurchaseTotals(read.purchaseTotal, read.purchaseReturnTotal);
}

// Each text goes to two labels, one by the grids and one on the summary tab. The difference is
// worked out from the texts themselves: "500.00" and "120.50" give 379.5.
void PeriodSummary::showPurchaseTotals(const QString& purchases, const QString& returns)
{
    m_screen.setText(kSummaryPurchaseTotal, purchases);
    m_screen.setText(kSummaryPurchaseReturnTotal, returns);
    m_screen.setText(summaryFigure(11), purchases);
    m_screen.setText(summaryFigure(21), returns);
    // The net purchase as a plain number; both totals are whole cents, and so is their difference.
    m_screen.setText(summaryFigure(24),
                     Value(roundToCents(Val(purchases) - Val(returns))).toText());
}

void PeriodSummary::showReporting()
{
    // Used by open() and by the clicks that read again, so that a failure ends in a message and
    // the window stays usable. Show() itself lets exceptions through.
    try {
        Show();
    } catch (const std::exception& e) {
        showReportFailure(m_session.services.prompt, e);
    }
}

void PeriodSummary::showSalesReport()
{
    // The request is put together inside the lambda, so what it raises is raised within runReport,
    // not in the click handler.
    forms::runReport(m_session, m_hooks.reports, [this] {
        const SummaryPeriod period = this->period();
        const QDate today = m_session.services.clock.today();
        QString heading;
        // The heading names the same period that chosenDays() gets below, so the printed title and
        // the rows agree. Only the date-wise heading uses the pickers; the other two come from the
        // clock.
        switch (period) {
        case SummaryPeriod::Today:
            heading = QStringLiteral("Today :") + summaryDayText(today, kSummaryLineDate);
            break;
        case SummaryPeriod::ThisMonth:
            heading =
                QStringLiteral("This Month : ") + summaryDayText(today, QStringLiteral("MMM-yyyy"));
            break;
        case SummaryPeriod::DateWise:
            heading = QStringLiteral("From : ") +
                      summaryDayText(summaryPickedDay(m_screen, kSummaryFrom),
                                     QStringLiteral("dd/MM/yyyy")) +
                      QStringLiteral("  To : ") +
                      summaryDayText(summaryPickedDay(m_screen, kSummaryTo),
                                     QStringLiteral("dd/MM/yyyy"));
            break;
        }
        return std::optional<forms::ReportRequest>(
            forms::ReportRequest(QStringLiteral("rptDsale"),
                                 salesReportQuery(m_session.db().dialect(), chosenDays(period)),
                                 {{QStringLiteral("Label1"), heading}}));
    });
}

void PeriodSummary::clicked(const QString& control)
{
    if (m_periods.contains(control)) {
        // The choice has to be marked before the reading, because Show() asks the option group
        // which period applies.
        m_periods.choose(m_screen, control);
        const bool range = control == kSummaryDateWise;
        m_screen.setVisible(kSummaryFrom, range);
        m_screen.setVisible(kSummaryTo, range);
        showReporting();
    } else if (m_views.contains(control)) {
        // Only marks the view. The grids keep their rows until the show button or a period option
        // is clicked.
        m_views.choose(m_screen, control);
    } else if (control == kSummaryShow) {
        showReporting();
    } else if (control == kSummaryReport) {
        showSalesReport();
    } else if (control == kSummaryHideShow) {
        // The first label stands for all four: its visibility decides the new state, and the loop
        // gives that to labels 0 to 3, so they always change together. The caption then names what
        // the next click will do.
        const bool shown = !m_screen.control(summaryFigure(0)).visible;
        for (int index = 0; index <= 3; ++index)
            m_screen.setVisible(summaryFigure(index), shown);
        m_screen.setText(kSummaryHideShow, shown ? QStringLiteral("Hide") : QStringLiteral("Show"));
    } else if (control == kSummarySalesGrid) {
        m_sales->setBold(!m_sales->isBold());
    } else if (control == kPeriodClose && m_hooks.close) {
        m_hooks.close();
    }
}

void PeriodSummary::doubleClicked(const QString& control)
{
    // The sales grid is left out because a single click already toggles its bold type in
    // clicked().
    for (QueryGrid* grid : {m_returns.get(), m_purchases.get(), m_purchaseReturns.get()}) {
        if (grid->objectName() == control)
            grid->setBold(!grid->isBold());
    }
}

} // namespace vz::stock
