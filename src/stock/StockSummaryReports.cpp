/*
 * Turns the dialog's control events into a summary choice and sends the built summary to a layout,
 * a text printer or a workbook. Each of the three runs through buildBeside, which has the
 * workstation's rows in `Summary` rebuilt on a worker. The layout and the workbook then query
 * those rows through summaryLines, so the build has to succeed first, while the printout works
 * from lines already read back. A failed build is reported to the user and ends the action.
 */
#include "stock/StockSummaryReports.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/LikePattern.h"
#include "data/OptionTicks.h"
#include "data/ProgressDisplay.h"
#include "data/ReportFailure.h"
#include "data/TextNumber.h"
#include "data/WorkerRun.h"
#include "forms/OptionGroup.h"
#include "forms/ReportRun.h"
#include "platform/FlexGrid.h"
#include "platform/RawPort.h"
#include "printing/PartyLines.h"
#include "printing/TextPorts.h"
#include "printing/TextWriter.h"
#include "stock/GridWorkbook.h"
#include "stock/StockSummaryPrintout.h"

namespace vz::stock {

namespace {

const QString kCompanyName = QStringLiteral("Text1");
const QString kCompany = QStringLiteral("Combo1");
const QString kAllStock = QStringLiteral("Option1");
const QString kPresentStock = QStringLiteral("Option2");
const QString kReport = QStringLiteral("Command1");
const QString kToExcel = QStringLiteral("Command3");
const QString kSummaryClose = QStringLiteral("Command2");
const QString kSummaryWait = QStringLiteral("Stock Summary");

const forms::OptionGroup& stockOptions()
{
    // The order counts: choice() takes index 1, the second entry, as the present stock option.
    static const forms::OptionGroup options({kAllStock, kPresentStock});
    return options;
}

} // namespace

StockSummaryReports::StockSummaryReports(AppSession& session, StockSummaryHooks hooks)
    : m_session(session), m_hooks(std::move(hooks)), m_grid(std::make_unique<FlexGrid>())
{
    stockOptions().choose(m_screen, kAllStock);
}

// Defined here, where FlexGrid is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete the grid.
StockSummaryReports::~StockSummaryReports() = default;

void StockSummaryReports::open()
{
    const QStringList entries =
        ListItems(m_session.db(), QStringLiteral("SELECT SNO, Name FROM Company ORDER BY Name"), {},
                  true, true);
    m_screen.setEntries(kCompany, entries);
    m_screen.setText(kCompany, entries.value(0));
    m_screen.placeFocus(kCompanyName);
}

void StockSummaryReports::findCompanies(const QString& typed)
{
    Database& db = m_session.db();
    // Only the dialect's comparison is put into the SQL text; the typed name travels as a bound
    // parameter.
    const QStringList entries =
        ListItems(db,
                  QStringLiteral("SELECT SNO, Name FROM Company WHERE %1 ORDER BY Name")
                      .arg(db.dialect().likeIgnoringCase(QStringLiteral("Name"))),
                  {Value(startsWithPattern(typed.trimmed()))}, true);
    m_screen.setEntries(kCompany, entries);
    // value(0) gives an empty text when no company matches, and choice() reads an empty text as
    // every company.
    m_screen.setText(kCompany, entries.value(0));
}

void StockSummaryReports::textTyped(const QString& control, const QString& text)
{
    m_screen.textTyped(control, text);
    if (control == kCompanyName)
        findCompanies(text);
}

void StockSummaryReports::clicked(const QString& control)
{
    if (stockOptions().contains(control))
        stockOptions().choose(m_screen, control);
    else if (control == kReport)
        report();
    else if (control == kToExcel)
        toExcel();
    else if (control == kSummaryClose && m_hooks.close)
        m_hooks.close();
}

SummaryChoice StockSummaryReports::choice() const
{
    SummaryChoice chosen;
    chosen.presentStock = stockOptions().chosen(m_screen) == 1;
    const QString company = m_screen.text(kCompany);
    // Blank text leaves the company unset, which means every company. Text without a readable code
    // becomes company 0 instead, so the filter stays on rather than widening to all items.
    if (!company.trimmed().isEmpty())
        chosen.company = listEntryCode(company).value_or(0);
    return chosen;
}

void StockSummaryReports::report()
{
    if (m_hooks.ticks && m_hooks.ticks->isTicked(QStringLiteral("Drpt")))
        printSummary();
    else
        showSummary();
}

// The key and the choice are read before the worker starts, so its code touches no screen state.
// It uses the Database it is handed and writes to locals by reference, which relies on runOnWorker
// returning only when the work is over. The callers wrap this in a try block to report what it
// throws.
SummaryShape StockSummaryReports::buildBeside(std::vector<SummaryLine>* lines)
{
    const QString key = m_session.globals.workstationKey;
    const SummaryChoice chosen = choice();
    SummaryShape shape;
    runOnWorker(m_session, kSummaryWait, QStringLiteral("Arranging the items in three columns"),
                [&](Database& db, WorkerProgress&) {
                    shape = BuildSummary(db, key, chosen);
                    if (lines)
                        *lines = readSummaryLines(db, key);
                });
    return shape;
}

void StockSummaryReports::showSummary()
{
    const QString key = m_session.globals.workstationKey;
    try {
        buildBeside();
    } catch (const std::exception& error) {
        showReportFailure(m_session.services.prompt, error);
        return;
    }
    // Reached only after a successful build, so a failure leaves the dialog open for another
    // attempt.
    if (m_hooks.close)
        m_hooks.close();
    QList<std::pair<QString, QString>> captions;
    const QString company = m_screen.text(kCompany);
    if (!company.trimmed().isEmpty())
        captions.append({QStringLiteral("lblCmp"), QStringLiteral("Company : ") + company});
    // The layout gets a query, not the lines themselves, so the rows may be emptied only
    // afterwards. When runReport returns false they stay until the next build replaces them.
    if (!forms::runReport(m_session, m_hooks.reports,
                          {QStringLiteral("StkSmry"), summaryLines(key), captions}))
        return;
    try {
        runOnWorker(m_session, kSummaryWait, QStringLiteral("Emptying the summary"),
                    [&](Database& db, WorkerProgress&) { clearSummary(db, key); });
    } catch (const std::exception& error) {
        showReportFailure(m_session.services.prompt, error);
    }
}

void StockSummaryReports::printSummary()
{
    const QString portName = dotMatrixPortName(m_session.globals);
    RawPort* port = m_hooks.port.get();
    if (!port)
        return;
    TextPortJob portJob(*port, portName, m_session.services.prompt);
    if (!portJob.open())
        return;
    Database& db = m_session.db();
    std::vector<SummaryLine> lines;
    SummaryPrintSettings settings;
    try {
        // The lines are read back into memory with the build, so writing the printout needs no
        // further query.
        buildBeside(&lines);
        settings = {m_session.globals.reverseFeedLines, printing::boldFontsOn(db)};
    } catch (const std::exception& error) {
        // The port is already open here and finish() will not be reached, so this path closes it
        // itself.
        port->close();
        showReportFailure(m_session.services.prompt, error);
        return;
    }
    if (m_hooks.close)
        m_hooks.close();
    writeSummaryPrintout(portJob.writer(), lines, settings);
    portJob.finish();
}

void StockSummaryReports::toExcel()
{
    Database& db = m_session.db();
    const QString key = m_session.globals.workstationKey;
    try {
        const SummaryShape shape = buildBeside();
        const BoundQuery lines = summaryLines(key);
        FillGrid(db, lines.sql, lines.params, *m_grid);
        // The grid shows a Null as 0; the cells a short column leaves empty stay empty.
        for (int row = shape.perColumn + 1; row <= shape.lines(); ++row) {
            // With eight items in a shape of perColumn 2 and remainder 2, rows 3 and 4 hold only
            // Part1 and N1, so Part2 to N3 in columns 3 to 6 are blanked. With remainder 0 the
            // loop does not run.
            for (int column = 3; column <= 6; ++column)
                m_grid->setText(row, column, QString());
        }
    } catch (const std::exception& error) {
        m_session.services.prompt.message(PromptIcon::Critical, QStringLiteral("To Excel"),
                                          QString::fromUtf8(error.what()));
        return;
    }
    // Stands in when the hooks carry no progress display, and lives until the copy returns.
    NoProgress none;
    FlexExcel(m_session, *m_grid, m_hooks.progress ? *m_hooks.progress : none,
              QStringLiteral("StockSummary.xlsx"));
}

} // namespace vz::stock
