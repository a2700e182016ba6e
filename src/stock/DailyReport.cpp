/*
 * Drives a window whose state lives as text in the named controls of m_screen. Clicks, keys and
 * chosen dates lead to search(), which reads the mode, the value box and the month box back from
 * the screen, so these must be set before it runs. A search fills m_totals, the labels and two
 * grids, then keeps its sales statement and mode, from which the text list is later printed by
 * reading the rows again. The month search and the list's rows are read on a worker that fills
 * locals; the screen changes after it returns. The first timer tick fills the month, year and
 * company lists.
 */
#include "stock/DailyReport.h"

#include "data/AppSession.h"
#include "data/DbError.h"
#include "data/KeyFilters.h"
#include "data/ReportCommands.h"
#include "data/ReportFailure.h"
#include "data/ReportFilling.h"
#include "data/TextNumber.h"
#include "data/WorkerRun.h"
#include "forms/Calculator.h"
#include "forms/ControlNames.h"
#include "forms/KeyCodes.h"
#include "forms/OptionGroup.h"
#include "forms/QueryGrid.h"
#include "forms/ReportRun.h"
#include "platform/Twips.h"
#include "report/Formatter.h"
#include "stock/CompanyTab.h"
#include "stock/DailyReportPrint.h"

#include <QHeaderView>

namespace vz::stock {

namespace {

using forms::indexed;

// "Daily Sa&le"
const QString kDlrepMode = QStringLiteral("Text3");
const QString kDlrepPrompt = QStringLiteral("Label1");
const QString kDlrepValue = QStringLiteral("Text1");
const QString kDlrepDay = QStringLiteral("DTP");
const QString kDlrepMonth = QStringLiteral("Combo3");
const QString kDlrepFind = QStringLiteral("Command1");
const QString kDlrepStatus = QStringLiteral("Label2");
const QString kDlrepPrint = QStringLiteral("Command5");
const QString kDlrepCalculator = QStringLiteral("Command3");
const QString kDlrepExit = QStringLiteral("Command7");
// These two must stay equal to dlrepOption(5) and dlrepOption(6). The control's text reads "1"
// while its button is chosen, which printResult() and keyDown() test.
const QString kDlrepMonthOption = QStringLiteral("Option5");
const QString kDlrepInvoiceOption = QStringLiteral("Option6");
const QString kDlrepTimer = QStringLiteral("Timer1");
// "&Profit Chart"
const QString kDlrepYears = QStringLiteral("Combo2");
const QString kDlrepShownYear = QStringLiteral("Label12");
const QString kDlrepChart = QStringLiteral("Chart1");
const QString kDlrepFigures = QStringLiteral("Frame1");
const QString kDlrepYearReport = QStringLiteral("Command2");
const QString kDlrepChartExit = QStringLiteral("CmdClose");
// "Comp&any"
const QString kDlrepFreeCode = QStringLiteral("Text4");
const QString kDlrepCompanyName = QStringLiteral("Text5");
const QString kDlrepCompanies = QStringLiteral("Combo1");
const QString kDlrepCompanyExit = QStringLiteral("Command8");

const QString kDlrepTitle = QStringLiteral("Daily Report");

// Builds the control name from the option number, so 3 gives "Option3"; clicked() compares against
// the same names to find the number again.
QString dlrepOption(int number)
{
    return QStringLiteral("Option") + QString::number(number);
}

const forms::OptionGroup kDlrepSearchOptions({dlrepOption(1), dlrepOption(2), dlrepOption(3),
                                              dlrepOption(4), dlrepOption(5), dlrepOption(6)});

// The inputs an option button sets before its search.
struct DlrepOptionInputs {
    const char* prompt;
    bool typed;       // the value box takes a number, "1" to start with; else today, read-only
    bool dayShown;    // the date picker lies over the value box
    bool monthChosen; // the month box is open
    // Written before the search, which may replace it with a status of its own.
    const char* status;
    const char* printCaption;
};

// Indexed by option number less one, so the order of the rows is the numbering of the buttons and
// of the mode numbers: option 2 reads row 1, the customer code prompt. A row moved here would give
// a button another search's inputs.
const DlrepOptionInputs kDlrepOptions[] = {
    {"Enter Item Code", true, false, false, "Status : ", "Print"},
    {"Enter Customer Code", true, false, false, "Status : ", "Print"},
    {"Enter Date", false, true, false, "Status : ", "Print"},
    {"Today's Details", false, false, false, "Status : ", "Print"},
    {"Total of this month", false, false, true, "Status : Total Invoices Sum of this month",
     "Report"},
    {"Enter invoice Number", true, false, false, "Status : ", "Print"},
};

QString dlrepMoney(double value)
{
    return Formatter::money(value);
}

} // namespace

// Creates the four grids empty, under the object names the window knows them by. The mode text and
// the shown button are set directly and not through clicked(), so m_optionChosen stays false and
// the first tick can tell this preset from a choice of the user.
DailyReport::DailyReport(AppSession& session, DailyReportHooks hooks)
    : m_session(session), m_hooks(std::move(hooks)), m_sales(std::make_unique<QueryGrid>()),
      m_returns(std::make_unique<QueryGrid>()), m_companies(std::make_unique<QueryGrid>()),
      m_items(std::make_unique<QueryGrid>())
{
    m_sales->setObjectName(QStringLiteral("DG"));
    m_returns->setObjectName(QStringLiteral("DGRET"));
    m_companies->setObjectName(QStringLiteral("DG2"));
    m_items->setObjectName(QStringLiteral("Fxg3"));
    // The company grid keeps its designed columns.
    m_companies->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_screen.setText(kDlrepMode, QString::number(int(DailySaleMode::Today)));
    // "&Todays Total" is shown chosen when the window opens; no search comes with it.
    kDlrepSearchOptions.choose(m_screen, dlrepOption(int(DailySaleMode::Today)));
}

DailyReport::~DailyReport() = default;

// The mode is kept as a number in a control's text and read back from there. Text that is no
// number converts to 0, so an empty box, "0" and "7" alike give Today, and the cast is made for 1
// to 6 alone.
DailySaleMode DailyReport::mode() const
{
    const int number = m_screen.text(kDlrepMode).toInt();
    return number >= 1 && number <= 6 ? DailySaleMode(number) : DailySaleMode::Today;
}

// Calls chooseOption() directly instead of clicked(): the mode, the inputs and the search change,
// while the option group and m_optionChosen are left alone. The mode text can therefore differ
// from the button shown as chosen.
void DailyReport::activate()
{
    // Every activation shows today's invoices again; the option shown chosen stays.
    chooseOption(int(DailySaleMode::DateWise));
}

void DailyReport::timerTick(const QString& timer)
{
    if (timer == kDlrepTimer)
        firstTick();
}

void DailyReport::firstTick()
{
    // The flag is set before the work and not after it, so a further tick returns at once even
    // while the first is still filling the lists.
    if (std::exchange(m_initialised, true))
        return;
    fillMonthList();
    fillYearList();
    fillCompanyTab();
    // Must follow fillMonthList(), which closes the month box whatever the mode is; with the month
    // option already chosen, the box is opened again here.
    if (m_optionChosen) {
        // An option chosen before the tick stays chosen, with its search, its month box and
        // its Print or Report button: the tick only fills the lists.
        m_screen.setEnabled(kDlrepMonth, mode() == DailySaleMode::Month);
    } else {
        // With no button clicked, an earlier activate() may have left the date mode set and the
        // print button open. The mode goes back to Today and the button stays closed until
        // chooseOption() opens it; no search is run here.
        m_screen.setText(kDlrepMode, QString::number(int(DailySaleMode::Today)));
        m_screen.setText(kDlrepStatus, QStringLiteral("Status :"));
        m_screen.setEnabled(kDlrepPrint, false);
    }
    try {
        // Upper limit for stepping through invoices with the Down key in keyDown(). A failed read
        // leaves 0, so that key then steps no further from invoice 1 on.
        m_highestInvoice = qint32(
            m_session.db().scalar(QStringLiteral("SELECT MAX(InvNo) FROM InvPar")).numberOr(0));
    } catch (const DbError&) {
        m_highestInvoice = 0;
    }
}

// Fills the month box with the months that have a summary row, the oldest first, and shows the
// current month even if it is not among them. The box's text is what search() and
// printMonthlyReport() later turn back into a date with monthOfText().
void DailyReport::fillMonthList()
{
    const QDate today = m_session.services.clock.today();
    QStringList months;
    try {
        QSqlQuery q = m_session.db().exec(QStringLiteral(
            "SELECT DISTINCT mont, Yr FROM YearRep WHERE mont IS NOT NULL ORDER BY Yr, mont"));
        while (q.next()) {
            // A month number outside 1 to 12 has no name to show, so such rows are passed over.
            const qint64 month = m_session.db().read(q, 0).numberOr(0);
            if (month >= 1 && month <= 12)
                months << monthBoxText(int(month), int(m_session.db().read(q, 1).numberOr(0)));
        }
    } catch (const DbError&) {
        // The box offers the current month alone.
    }
    m_screen.setEnabled(kDlrepMonth, false);
    m_screen.setEntries(kDlrepMonth, months);
    m_screen.setText(kDlrepMonth, monthBoxText(today.month(), today.year()));
}

// Shows the last year of the list and draws its figures. With no years the box stays without
// entries and readYear() is not called, so m_year keeps its initial figures.
void DailyReport::fillYearList()
{
    const QStringList years = summaryYears(m_session.db());
    m_screen.setEntries(kDlrepYears, years);
    if (years.isEmpty())
        return;
    // The text goes in first because readYear() takes the year from the box.
    m_screen.setText(kDlrepYears, years.last());
    readYear();
}

// Loads the company tab in order under one try: a failure in one step shows its message and skips
// the steps after it, while what was already filled stays.
void DailyReport::fillCompanyTab()
{
    Database& db = m_session.db();
    try {
        m_companies->load(db, companyGridQuery().sql);
        // Widths are set after the load, once the grid has the columns of its result.
        m_companies->setColumnWidthTwips(0, 800);
        m_companies->setColumnWidthTwips(1, 5220);
        m_companies->rows().setAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
        m_screen.setText(kDlrepFreeCode, QString::number(lowestFreeCompanyCode(db)));
        // The items grid is loaded for code 1 first. When companies are listed, showCompanyItems()
        // replaces these rows with the items of the first one; with an empty list they remain.
        const BoundQuery first = companyItemsQuery(1);
        loadGrid(*m_items, first, {{}, {{0, 700}, {1, 3000}, {2, 600}}, {}});
        const QStringList companies = companyListItems(db);
        m_screen.setEntries(kDlrepCompanies, companies);
        if (!companies.isEmpty()) {
            m_screen.setText(kDlrepCompanies, companies.first());
            showCompanyItems();
        }
    } catch (const std::exception& error) {
        m_session.services.prompt.message(PromptIcon::Critical, kDlrepTitle,
                                          QString::fromLocal8Bit(error.what()));
    }
}

// Prepares the inputs for one of the six searches, runs it, then settles the focus and the print
// button. The order matters: search() reads the mode, value and month from the screen. Option 2,
// for example, writes "1" into an unlocked value box and at once lists customer 1; option 5 writes
// today into a locked box and opens the month box. A number outside 1 to 6 changes nothing, which
// also guards the table index.
void DailyReport::chooseOption(int number)
{
    if (number < 1 || number > 6)
        return;
    const DlrepOptionInputs& inputs = kDlrepOptions[number - 1];
    const QDate today = m_session.services.clock.today();
    m_screen.setText(kDlrepMode, QString::number(number));
    m_screen.setText(kDlrepPrompt, QString::fromLatin1(inputs.prompt));
    m_screen.setText(kDlrepValue, inputs.typed ? QStringLiteral("1") : invoiceDayText(today));
    m_screen.setLocked(kDlrepValue, !inputs.typed);
    // The picker is set to the same day as the value box, so both agree when the picker is shown
    // over the box.
    if (!inputs.typed)
        m_screen.setText(kDlrepDay, today.toString(Qt::ISODate));
    m_screen.setVisible(kDlrepDay, inputs.dayShown);
    m_screen.setEnabled(kDlrepMonth, inputs.monthChosen);
    m_screen.setText(kDlrepStatus, QString::fromLatin1(inputs.status));
    search();
    if (inputs.typed) {
        // The box takes the focus with its number selected, to be typed over.
        m_screen.placeFocus(kDlrepValue);
        m_screen.selectAll(kDlrepValue);
    } else if (inputs.dayShown)
        m_screen.placeFocus(kDlrepDay);
    // Reached after a failed search too, because search() reports its errors itself and does not
    // pass them on.
    m_screen.setEnabled(kDlrepPrint, true);
    m_screen.setText(kDlrepPrint, QString::fromLatin1(inputs.printCaption));
}

// Runs the search the screen describes. The totals are cleared first, so a search that fails
// before giving new ones shows zeros and not the sums of the search before. The kept statement and
// mode are replaced last, after both grids are loaded: when anything throws earlier,
// printGroupList() still has the pair from the last search that went through.
void DailyReport::search()
{
    DailySaleQuery query;
    query.mode = mode();
    query.value = m_screen.text(kDlrepValue);
    query.month = monthOfText(m_screen.text(kDlrepMonth), m_session.services.clock.today());
    m_totals = {};
    try {
        // An error in the month's worker or grids also lands in the catch below, as searchMonth()
        // has none of its own.
        if (query.mode == DailySaleMode::Month) {
            searchMonth(query);
            return;
        }
        const DailySaleResult found = searchDailySale(m_session.db(), query);
        m_totals = found.totals;
        if (found.status)
            m_screen.setText(kDlrepStatus, *found.status);
        showTotals();
        loadGrid(*m_sales, found.sales, salesGridShape(query.mode));
        loadGrid(*m_returns, found.returns, returnsGridShape(query.mode));
        m_keptSales = found.sales;
        m_keptMode = query.mode;
    } catch (const std::exception& error) {
        showTotals();
        m_session.services.prompt.message(PromptIcon::Critical, kDlrepTitle,
                                          QString::fromLocal8Bit(error.what()));
    }
}

// Does the work of search() for a month in two stages: the worker fills three locals, then this
// thread moves them into the members, labels and grids. An error on the way leaves the grids and
// the kept statement as they were.
void DailyReport::searchMonth(const DailySaleQuery& query)
{
    // A month holds thousands of lines: they are added up and both grids' rows read beside the
    // window, which fills its labels and grids once they are there.
    DailySaleResult found;
    QueryRowsModel::ReadRows sales;
    QueryRowsModel::ReadRows returns;
    // The locals are captured by reference and used right after the call, so this relies on
    // runOnWorker() returning once the work is done. The lambda uses the Database it is handed,
    // since a Qt SQL connection belongs to the thread that opened it, and it touches neither
    // m_screen nor a grid.
    runOnWorker(m_session, kDlrepTitle, QStringLiteral("Adding up the month's invoices"),
                [&](Database& db, WorkerProgress& progress) {
                    found = searchDailySale(db, query);
                    progress.tell(QStringLiteral("Reading the month's invoices"));
                    sales = QueryRowsModel::readAll(db, found.sales.sql, found.sales.params);
                    returns = QueryRowsModel::readAll(db, found.returns.sql, found.returns.params);
                });
    m_totals = found.totals;
    if (found.status)
        m_screen.setText(kDlrepStatus, *found.status);
    showTotals();
    showGrid(*m_sales, std::move(sales), salesGridShape(query.mode));
    showGrid(*m_returns, std::move(returns), returnsGridShape(query.mode));
    m_keptSales = found.sales;
    m_keptMode = query.mode;
}

// Writes m_totals into the six labels. Both the successful and the failing path of a search call
// it, so the labels follow m_totals in either case. The sale labels count from index 1, the profit
// labels from 0.
void DailyReport::showTotals()
{
    const QString gap = QStringLiteral("        ");
    m_screen.setText(indexed("Label4", 0),
                     QStringLiteral("Gross Profit :") + gap + dlrepMoney(m_totals.grossProfit));
    m_screen.setText(indexed("Label4", 1),
                     QStringLiteral("Ret Profit :") + gap + dlrepMoney(m_totals.returnProfit));
    m_screen.setText(indexed("Label4", 2),
                     QStringLiteral("Net Profit :") + gap + dlrepMoney(m_totals.netProfit()));
    m_screen.setText(indexed("Label3", 1),
                     QStringLiteral("Gross Sale :") + gap + dlrepMoney(m_totals.grossSale));
    m_screen.setText(indexed("Label3", 2),
                     QStringLiteral("Ret Sale :") + gap + dlrepMoney(m_totals.returnSale));
    m_screen.setText(indexed("Label3", 3),
                     QStringLiteral("Net Sale :") + gap + dlrepMoney(m_totals.netSale()));
}

// Formats go in before the rows; alignments and widths come after, because shapeGrid() walks the
// columns of the result just loaded.
void DailyReport::loadGrid(QueryGrid& grid, const BoundQuery& rows, const SaleGridShape& shape)
{
    grid.rows().setFormats(shape.formats);
    grid.load(m_session.db(), rows.sql, rows.params);
    shapeGrid(grid, shape);
}

// The counterpart of loadGrid() for rows a worker has already read: the same order of steps, but
// no statement is run. The rows are taken by value and moved on, so a month's lines are not
// copied.
void DailyReport::showGrid(QueryGrid& grid, QueryRowsModel::ReadRows rows,
                           const SaleGridShape& shape)
{
    grid.rows().setFormats(shape.formats);
    grid.showRows(std::move(rows));
    shapeGrid(grid, shape);
}

void DailyReport::shapeGrid(QueryGrid& grid, const SaleGridShape& shape)
{
    QueryRowsModel& model = grid.rows();
    // Each column gets an alignment, left when the shape names none, so none remains from the
    // search before in the same grid. A column without a listed width keeps the one it has.
    for (int column = 0; column < model.resultColumns(); ++column) {
        model.setAlignment(column,
                           shape.alignments.value(column, Qt::AlignLeft | Qt::AlignVCenter));
        if (shape.widths.contains(column))
            grid.setColumnWidthTwips(column, shape.widths.value(column));
    }
}

// Goes by the option button and not by mode(), since activate() can change the mode while the
// month button stays chosen.
void DailyReport::printResult()
{
    if (m_screen.text(kDlrepMonthOption) == QLatin1String("1"))
        printMonthlyReport();
    else
        printGroupList();
}

// Independent of the last search: the month is taken from the box when the request is made, and
// the report reads its own rows.
void DailyReport::printMonthlyReport()
{
    forms::runReport(m_session, m_hooks.reports, [this] {
        const QDate month =
            monthOfText(m_screen.text(kDlrepMonth), m_session.services.clock.today());
        return std::optional(monthlyReportRequest(kDlrepTitle, month));
    });
}

// Gathers the request on this thread, reads the rows on a worker and prints them back here. The
// printer is checked first, so without a page no rows are read; that refusal, a failed read and a
// failed print all reach the same message.
void DailyReport::printGroupList()
{
    GroupListRequest request;
    // The layout follows the mode the window is in now, the cell formats the mode the kept
    // statement was made for. The two differ when the mode has changed without a search that went
    // through.
    request.mode = mode();
    request.rowsMode = m_keptMode;
    request.sales = m_keptSales;
    request.status = m_screen.text(kDlrepStatus);
    request.lineHeight = m_session.globals.textLineHeight;
    try {
        if (!m_hooks.page)
            throw PrinterRefused(nullptr);
        // The search's rows are read again beside the window.
        std::vector<QStringList> rows;
        runOnWorker(m_session, kDlrepTitle, QStringLiteral("Reading the invoices listed"),
                    [&](Database& db, WorkerProgress&) { rows = groupListRows(db, request); });
        printGroupInvoiceList(*m_hooks.page, request, rows);
    } catch (const std::exception& error) {
        showReportFailure(m_session.services.prompt, error);
    }
}

// Reads the year in the box into m_year and writes its twelve months to the labels, index 0 being
// January. The chart and the figures are made visible here, after the numbers are in place.
void DailyReport::readYear()
{
    m_year = readYearFigures(m_session.db(), yearOfText(m_screen.text(kDlrepYears)));
    m_screen.setText(kDlrepShownYear, QString::number(m_year.year));
    for (int month = 0; month < 12; ++month) {
        m_screen.setText(indexed("LabS", month),
                         Formatter::formatNumber(m_year.profit[size_t(month)], "0"));
        m_screen.setText(indexed("LabP", month),
                         Formatter::formatNumber(m_year.expenses[size_t(month)], "0"));
        m_screen.setText(indexed("LabN", month), Formatter::formatNumber(m_year.net(month), "0"));
    }
    m_screen.setVisible(kDlrepChart, true);
    m_screen.setVisible(kDlrepFigures, true);
    // The window draws the chart again from the figures.
    m_screen.setText(kDlrepChart, QString::number(++m_chartDrawings));
}

// The report's data is read when prepare is called with its database; the lambda captures nothing,
// so it does not depend on this window or on the year shown in it.
void DailyReport::showYearReport()
{
    forms::ReportRequest request(QStringLiteral("YearReport"), {});
    request.preparing = kDlrepTitle;
    request.prepare = [](Database& db, forms::ReportRequest& asked) {
        asked.data = toReportData(runReportCommand(db, QStringLiteral("YearRep"), {}), true);
    };
    forms::runReport(m_session, m_hooks.reports, std::move(request));
}

void DailyReport::showCompanyItems()
{
    // The box holds the entry as text, and the company's code is taken back out of it for the
    // query.
    const BoundQuery items = companyItemsQuery(companyCodeOfItem(m_screen.text(kDlrepCompanies)));
    try {
        loadGrid(*m_items, items, {{}, {{0, 700}, {1, 3000}, {2, 600}}, {}});
    } catch (const std::exception& error) {
        m_session.services.prompt.message(PromptIcon::Critical, kDlrepTitle,
                                          QString::fromLocal8Bit(error.what()));
    }
}

// A code with no company leaves the name box as it is. The focus moves to the name box in each
// case, also after an error message.
void DailyReport::lookUpCompanyCode()
{
    try {
        if (const std::optional<QString> name =
                companyNameOfCode(m_session.db(), m_screen.text(kDlrepFreeCode))) {
            m_screen.setText(kDlrepCompanyName, *name);
            m_screen.selectAll(kDlrepCompanyName);
        }
    } catch (const std::exception& error) {
        m_session.services.prompt.message(PromptIcon::Critical, kDlrepTitle,
                                          QString::fromLocal8Bit(error.what()));
    }
    m_screen.placeFocus(kDlrepCompanyName);
}

// Removes blanks around the name once the focus is on another control. The text is written back
// only when trimming changes it, so an already trimmed name causes no screen change.
void DailyReport::leaveCompanyName()
{
    const QString text = m_screen.text(kDlrepCompanyName);
    if (text.trimmed() != text)
        m_screen.setText(kDlrepCompanyName, text.trimmed());
}

// Acts on the value box while the invoice option is chosen. Up goes to the lower number and Down
// to the higher one, within 1 and m_highestInvoice: with 250 as the highest, Down at "250" leaves
// the box alone and Up gives 249. The result is false even after a step, so the key is not
// reported as handled.
bool DailyReport::keyDown(const QString& control, int key, Qt::KeyboardModifiers)
{
    if (control != kDlrepValue || m_screen.text(kDlrepInvoiceOption) != QLatin1String("1"))
        return false;
    // Stepping through the invoices: the search runs on every key with the box's number as it
    // is before the key's character goes in.
    const double number = Val(m_screen.text(kDlrepValue));
    if (key == Qt::Key_Up && number > 1)
        m_screen.setText(kDlrepValue, plainNumberText(number - 1));
    else if (key == Qt::Key_Down && number < m_highestInvoice)
        m_screen.setText(kDlrepValue, plainNumberText(number + 1));
    search();
    return false;
}

UiPrompt* DailyReport::refusalPrompt()
{
    return &m_session.services.prompt;
}

// Returns the key code to use in place of the one typed. Each box passes the key through its own
// filter first, and Enter is tested on the filtered code, so it works only as long as the filter
// lets Enter through. Enter itself is answered with 0 after its action.
int DailyReport::keyPress(const QString& control, int ascii)
{
    // One filter serves all modes, because this box holds a code or invoice number in some and a
    // day's text in others.
    if (control == kDlrepValue) {
        const int passed = DateKey(ascii);
        if (passed == forms::kEnter) {
            search();
            m_screen.selectAll(kDlrepValue);
            return 0;
        }
        return passed;
    }
    if (control == kDlrepFreeCode) {
        const int passed = DigitsOnly(ascii);
        if (passed == forms::kEnter) {
            // Enter in an empty code box looks nothing up and leaves the focus where it is.
            if (!m_screen.isEmpty(kDlrepFreeCode))
                lookUpCompanyCode();
            return 0;
        }
        return passed;
    }
    return ascii;
}

// The base class handles the date for any control first. For the day picker the day is then copied
// into the value box, since search() reads the box and not the picker.
void DailyReport::dateChosen(const QString& control, const QDate& day)
{
    WindowLogic::dateChosen(control, day);
    if (control != kDlrepDay)
        return;
    m_screen.setText(kDlrepValue, invoiceDayText(day));
    search();
}

void DailyReport::focusArrived(const QString& control)
{
    // The value box shows green while the date picker over it has the focus.
    m_screen.setBack(kDlrepValue,
                     control == kDlrepDay ? forms::VbColour::LightGreen : forms::VbColour::White);
    if (control == kDlrepValue)
        m_screen.selectAll(kDlrepValue);
    // Runs for the arrival at any control but the name box itself, which stands in for an event of
    // leaving that box.
    if (control != kDlrepCompanyName)
        leaveCompanyName();
}

// Sends a click to its action, the six option buttons first. A click on a control not named here
// does nothing.
void DailyReport::clicked(const QString& control)
{
    for (int number = 1; number <= 6; ++number) {
        if (control == dlrepOption(number)) {
            // The button and the flag are set before the search starts, so a first tick that comes
            // later finds the choice made and keeps it.
            kDlrepSearchOptions.choose(m_screen, control);
            m_optionChosen = true;
            chooseOption(number);
            return;
        }
    }
    if (control == kDlrepFind || control == kDlrepMonth)
        search();
    else if (control == kDlrepPrint)
        printResult();
    else if (control == kDlrepCalculator)
        forms::startCalculator(m_session);
    else if (control == kDlrepYears)
        readYear();
    else if (control == kDlrepYearReport)
        showYearReport();
    else if (control == kDlrepCompanies)
        showCompanyItems();
    else if ((control == kDlrepExit || control == kDlrepChartExit ||
              control == kDlrepCompanyExit) &&
             m_hooks.close)
        m_hooks.close();
}

} // namespace vz::stock
