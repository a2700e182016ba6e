/*
 * Produces the stock and sale statements of the distribution window. Each of the four entry points
 * reads the panel's choices into builder options, has the workstation's rows of GRP rebuilt on a
 * worker, and goes on only if that succeeded. The rows are then either shown in a report layout
 * through a report command or, for direct printing, read back and written as fixed-column text to
 * the port. The workstation key joins the two halves, since the second half finds its rows by it
 * alone.
 */
#include "distribution/StockSaleStatements.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/InfoStore.h"
#include "data/ReportCommands.h"
#include "data/ReportFailure.h"
#include "data/ReportFilling.h"
#include "data/TextNumber.h"
#include "data/WorkerRun.h"
#include "distribution/DistributionPanel.h"
#include "distribution/StockSaleBuilder.h"
#include "forms/ReportRun.h"
#include "platform/RawPort.h"
#include "platform/UiPrompt.h"
#include "printing/InvoiceTextBlocks.h"
#include "printing/TextPorts.h"
#include "printing/TextWriter.h"
#include "report/Formatter.h"
#include "report/ReportPresenter.h"

#include <QLocale>
#include <QSqlQuery>

namespace vz::distribution {

namespace {

const QString kStockSaleFromGroup = QStringLiteral("Text10");
const QString kStockSaleToGroup = QStringLiteral("Text11");
const QString kStockSaleTransactedOnly = QStringLiteral("Check1");
const QString kStockSaleInPacking = QStringLiteral("Check5");
const QString kStatementCompanyLabel = QStringLiteral("Label13");
const QString kStatementPeriodLabel = QStringLiteral("Label14");
const QString kStockSaleTitle = QStringLiteral("Unit wise sale");

// Reaches the last column of the table: the closing value ends before column 138.
constexpr int kStatementRuleWidth = 137;

bool stockSaleTicked(const DistributionPanel& panel, const QString& box)
{
    // A ticked box reads as the text 1; any other text, an empty one included, counts as not
    // ticked.
    return panel.screen().text(box) == QLatin1String("1");
}

// The panel's choices for the builder; none (and the clerk told) when no company can be read.
std::optional<StockSaleOptions> stockSaleOptionsOf(DistributionPanel& panel, bool bonusSplit,
                                                   bool packing)
{
    const std::optional<qint32> company = panel.codeOf(QLatin1String(DistControls::Company));
    if (!company) {
        panel.session().services.prompt.message(PromptIcon::Critical, QStringLiteral("Company"),
                                                QStringLiteral("Give company code please"));
        return std::nullopt;
    }
    StockSaleOptions options;
    options.company = *company;
    options.start = panel.startDate();
    options.end = panel.endDate();
    options.fromGroup = panel.screen().trimmed(kStockSaleFromGroup);
    options.toGroup = panel.screen().trimmed(kStockSaleToGroup);
    options.transactedOnly = stockSaleTicked(panel, kStockSaleTransactedOnly);
    // Passed in rather than read from the check box here, because some statements need plain
    // numbers whatever the box says.
    options.packing = packing;
    options.bonusSplit = bonusSplit;
    return options;
}

// Builds the workstation's table; a failure is shown and nothing follows.
bool buildStockSaleStatement(DistributionPanel& panel, const StockSaleOptions& options)
{
    AppSession& session = panel.session();
    const QString key = session.globals.workstationKey;
    try {
        // The period's lines are read and the table written beside the window.
        runOnWorker(session, kStockSaleTitle, QStringLiteral("The stock and sale is being worked."),
                    [&](Database& db, WorkerProgress&) {
                        // The lambda captures by reference and success is reported straight after
                        // it, so this relies on runOnWorker having finished, or thrown, by the
                        // time it returns.
                        buildStockSaleTable(db, key, options, panel.hooks().beforeCommit);
                    });
        return true;
    } catch (const std::exception& error) {
        showReportFailure(session.services.prompt, error);
        // The caller must stop on false. The builder keeps the earlier rows when it fails, so
        // going on would show an old statement under the new heading.
        return false;
    }
}

QString statementPickerDate(const QDate& day)
{
    // The C locale keeps the month abbreviations English, as in Mar, whatever the machine's
    // regional settings are.
    return QLocale::c().toString(day, QStringLiteral("dd - MMM - yyyy"));
}

// Asks whether to print before the report is shown; Yes prints every page at once, without a
// printer dialog.
class AskToPrintFirst final : public ReportPresenter {
public:
    // Keeps references only, so the wrapped presenter and the prompt must outlive this object.
    AskToPrintFirst(ReportPresenter& shown, UiPrompt& prompt) : m_shown(shown), m_prompt(prompt) {}
    void present(const RenderedReport& report) override
    {
        // Any answer but Yes skips the printing. The report is shown afterwards in either case, so
        // the question never replaces the display.
        if (m_prompt.ask(PromptIcon::Question, QStringLiteral("Print"),
                         QStringLiteral("Do you want to print?"),
                         PromptAnswer::No) == PromptAnswer::Yes)
            m_shown.printDirect(report, 1);
        m_shown.present(report);
    }
    // A direct print asked for by the caller is passed on without the question.
    void printDirect(const RenderedReport& report, int copies) override
    {
        m_shown.printDirect(report, copies);
    }
    ReportProgress* buildProgress() override { return m_shown.buildProgress(); }
    // The question is about the whole report.
    bool presentsWhileBuilding() const override { return false; }

private:
    ReportPresenter& m_shown;
    UiPrompt& m_prompt;
};

// Shows a statement layout over the workstation's table through a report command.
void showStockSaleStatement(DistributionPanel& panel, const qint32 company, const QString& layout,
                            const QString& command, bool askToPrint = false)
{
    AppSession& session = panel.session();
    ReportPresenter* shown = panel.hooks().reports;
    std::optional<AskToPrintFirst> asking;
    // The wrapper sits in this function's frame and is made only when it is wanted and there is a
    // presenter to wrap; a null presenter is handed on as it is. It stays alive until runReport
    // below has returned.
    if (askToPrint && shown)
        shown = &asking.emplace(*shown, session.services.prompt);
    // The request starts without data. The period comes from the panel and is set here, while
    // whatever needs the database is added by the prepare step.
    forms::ReportRequest request(
        layout, {},
        {{kStatementPeriodLabel,
          QStringLiteral("From Date : ") + statementPickerDate(panel.startDate()) +
              QStringLiteral("   To Date : ") + statementPickerDate(panel.endDate())}});
    // The workstation's rows are read beside the window.
    request.preparing = kStockSaleTitle;
    // Captures copies, the key included, so the step depends neither on the panel nor on this
    // function's locals while it runs with the database it is given.
    request.prepare = [company, command, key = session.globals.workstationKey](
                          Database& db, forms::ReportRequest& asked) {
        // A company that is not found gives an empty name, and the label then shows only its
        // prefix.
        const QString name = GetFieldValue(db, QStringLiteral("company"), QStringLiteral("Name"),
                                           QStringLiteral("SNO = ?"), {Value(company)})
                                 .textOr(QString());
        asked.captions.append({kStatementCompanyLabel, QStringLiteral("Company : ") + name});
        asked.data = toReportData(
            runReportCommand(db, command, {{QStringLiteral("compn"), Value(key)}}), true);
    };
    forms::runReport(session, shown, request);
}

// One row of the text statement.
struct StatementRow {
    QString code;
    QString name;
    QString group;
    double tp = 0;
    // Quantities stay the text that GRP holds and are printed as they stand; Val turns them into
    // numbers where a sum needs them. Prices and values are numbers from the start.
    QString opening;
    double openingValue = 0;
    QString received;
    double receivedValue = 0;
    QString sold;
    QString returned;
    QString closing;
    double closingValue = 0;
    QString toSupplier;
};

std::vector<StatementRow> readStockSaleStatementRows(Database& db, const QString& key)
{
    // The order by group is needed by writeStockSaleStatement, which closes a group as soon as the
    // next row names another one. Rows out of order would split a group into several totals.
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT Itemcode, ItemName, Grop, TP, OpBal, OpVal, RecS, RecVal, SaleU, "
                       "Ret, CBal, BalVal, PrRet FROM GRP WHERE CompN = ? ORDER BY Grop, "
                       "ItemName, Itemcode"),
        {Value(key)});
    std::vector<StatementRow> rows;
    while (q.next()) {
        const auto text = [&](int column) {
            return db.read(q, column).textOr(QString());
        };
        const auto number = [&](int column) {
            return db.read(q, column).numberOr(0);
        };
        // Filled by position, so the SELECT list and the fields of StatementRow must keep the same
        // order: column 4 is the opening quantity and column 5 its value, for instance.
        rows.push_back({text(0), text(1), text(2), number(3), text(4), number(5), text(6),
                        number(7), text(8), text(9), text(10), number(11), text(12)});
    }
    return rows;
}

// Sums of a group or of the whole statement.
struct StatementSums {
    // These are money sums at trade price, not quantities; the statement prints no total of
    // pieces.
    double opening = 0;
    double received = 0;
    double netSale = 0;
    double closing = 0;
};

// Shared by the printed text and the summed number, so both round in the same way.
const QString kStatementWhole = QStringLiteral("0");

QString statementWholeText(double value)
{
    return Formatter::formatNumber(value, kStatementWhole);
}

// A value as its row prints it, whole: the totals add the rows as printed.
double statementWhole(double value)
{
    // Two rows of 10.4 print as 10 each and add up to 20, where the unrounded sum of 20.8 would
    // not match the column above it.
    return Formatter::shownNumber(value, kStatementWhole);
}

QString statementPlainNumber(double value)
{
    return TextWriter::numberText(value);
}

// Right-aligned to end before `end`; a text too long for its place follows what the line holds
// rather than breaking the line.
void statementEndingAt(TextWriter& w, int end, const QString& text)
{
    // With an end of 51 the text 120 starts at column 48 and fills 48 to 50. If the line has
    // already reached column 50, it starts there instead.
    w.at(qMax(end - int(text.size()), w.column()), text);
}

void statementRule(TextWriter& w, int width = kStatementRuleWidth, char c = '-')
{
    w.fill(width, c).endLine();
}

void statementHeader(TextWriter& w)
{
    statementRule(w);
    // These positions go with the end columns in statementDetailLine and statementTotalLine;
    // moving a column means changing all three.
    w.at(1, "Code").at(10, "Item Name").at(37, "T.P.").at(49, "-Opening-").at(68, "--Received--");
    w.at(84, "Total").at(91, "Pr.Ret").at(101, "Sale").at(108, "Ret").at(116, "NetS");
    w.at(125, "Closing").endLine();
    w.at(48, "Qty     Value").at(68, "Qty    Value").at(86, "Qty").at(92, "Qty").at(103, "Qty");
    w.at(108, "Qty").at(117, "Qty").at(125, "Qty    Value").endLine();
    statementRule(w);
}

// Uses the same end columns as the value cells of the detail lines, so the totals stand below
// them. The net sale is the exception: it is an amount, printed where the rows show net pieces.
void statementTotalLine(TextWriter& w, const QString& label, const StatementSums& sums)
{
    w.at(1, label);
    statementEndingAt(w, 61, statementWholeText(sums.opening));
    statementEndingAt(w, 80, statementWholeText(sums.received));
    statementEndingAt(w, 118, statementWholeText(sums.netSale));
    statementEndingAt(w, 138, statementWholeText(sums.closing));
    w.endLine();
}

void statementDetailLine(TextWriter& w, const StatementRow& row)
{
    // Val needs plain numbers here, which is why the table for this statement is built without
    // packing.
    const double sold = Val(row.sold);
    const double returned = Val(row.returned);
    w.at(1, row.code);
    // A code longer than eight characters pushes the name to the right instead of being
    // overwritten. The cut at 24 characters ends a name that starts at column 9 in column 32,
    // leaving room for the price that ends before 42.
    w.at(qMax(9, w.column()), row.name.left(24).toUpper());
    statementEndingAt(w, 42, Formatter::formatNumber(row.tp, QStringLiteral("0.00")));
    statementEndingAt(w, 51, row.opening);
    statementEndingAt(w, 61, statementWholeText(row.openingValue));
    statementEndingAt(w, 71, row.received);
    statementEndingAt(w, 80, statementWholeText(row.receivedValue));
    // Opening plus received, before anything sent back to the supplier is taken off: 80 and 50
    // give 130, and the supplier's returns follow in the next column.
    statementEndingAt(w, 89, statementPlainNumber(Val(row.opening) + Val(row.received)));
    statementEndingAt(w, 97, row.toSupplier);
    statementEndingAt(w, 105, row.sold);
    statementEndingAt(w, 111, row.returned);
    statementEndingAt(w, 118, statementPlainNumber(sold - returned));
    statementEndingAt(w, 128, row.closing);
    statementEndingAt(w, 138, statementWholeText(row.closingValue));
    w.endLine();
}

// Gathered in full before printing starts, so the writer needs neither the panel nor the database.
struct StatementHeading {
    int reverseFeedLines = 0;
    QString businessName;
    QString businessAddress;
    QString businessPhone;
    QString company; // the company list's whole text
    QDate start;
    QDate end;
    QDate today;
};

void writeStockSaleStatement(TextWriter& w, const StatementHeading& h,
                             const std::vector<StatementRow>& rows)
{
    const auto day = [](const QDate& d) {
        return d.toString(QStringLiteral("dd-MM-yyyy"));
    };
    printing::reverseFeed(w, h.reverseFeedLines);
    w.control(EscP::CondensedOff).control(EscP::Condensed).control(EscP::LineFeed).endLine();
    w.control(EscP::Condensed).control(EscP::DoubleWidth).text(h.businessName).endLine();
    w.control(EscP::CondensedOff).text(h.businessAddress).endLine();
    w.control(EscP::CondensedOff).text(h.businessPhone).control(EscP::LineFeed).endLine();
    // The thirty blanks go out before condensed print is switched on, so they indent the title by
    // thirty characters of the normal width. Condensed then stays on for the wide table below.
    w.fill(30, ' ').control(EscP::Condensed).control(EscP::DoubleWidth);
    w.text(QStringLiteral("UNIT WISE SALE REPORT")).endLine();
    w.line(QStringLiteral("COMPANY Name:  ") + h.company);
    w.line(QStringLiteral("From : ") + day(h.start) + QStringLiteral("   To :") + day(h.end));
    w.line(QStringLiteral("Reporting Date: ") + day(h.today));

    // Taken from the first row so that the loop does not see a change of group at once and print
    // an empty total. With no rows the group is simply blank.
    QString group = rows.empty() ? QString() : rows.front().group.toUpper();
    w.line(QStringLiteral("Group : ") + group);
    statementHeader(w);
    StatementSums groupSums;
    StatementSums grandSums;
    for (const StatementRow& row : rows) {
        // Groups are compared in upper case, so a and A count as one. On a change the finished
        // group gets its total, the next one its own heading, and only the group sums start again
        // from zero.
        if (row.group.toUpper() != group) {
            statementRule(w);
            statementTotalLine(w, QStringLiteral("Group Total"), groupSums);
            w.endLine().endLine();
            group = row.group.toUpper();
            w.line(QStringLiteral("Group : ") + group);
            statementHeader(w);
            groupSums = {};
        }
        // Added unrounded, unlike the other three, because no detail line prints this amount. At a
        // price of 12.5 with 10 sold and 2 returned it adds 100.
        const double netSale = row.tp * (Val(row.sold) - Val(row.returned));
        // Every row goes into both sets in the same pass, so the grand total equals the sum of the
        // group totals.
        for (StatementSums* sums : {&groupSums, &grandSums}) {
            sums->opening += statementWhole(row.openingValue);
            sums->received += statementWhole(row.receivedValue);
            sums->netSale += netSale;
            sums->closing += statementWhole(row.closingValue);
        }
        statementDetailLine(w, row);
    }
    // The last group has no following row to close it, so its total is printed here.
    statementRule(w);
    statementTotalLine(w, QStringLiteral("Group Total"), groupSums);
    statementRule(w, kStatementRuleWidth - 1, '=');
    statementTotalLine(w, QStringLiteral("Grand Total"), grandSums);
    for (int i = 0; i < 9; ++i)
        w.endLine();
}

// The text statement on the dot-matrix port.
void printStockSaleStatement(DistributionPanel& panel)
{
    AppSession& session = panel.session();
    const QString key = session.globals.workstationKey;
    std::vector<StatementRow> rows;
    StatementHeading heading;
    try {
        BusinessLines business;
        // The workstation's rows are read beside the window.
        runOnWorker(session, kStockSaleTitle, QStringLiteral("The stock and sale is being read."),
                    [&](Database& db, WorkerProgress&) {
                        rows = readStockSaleStatementRows(db, key);
                        business = InfoStore(db).businessLines();
                    });
        // Filled by position in the order of the StatementHeading fields, once the worker is done,
        // so the panel and the clock are not read from inside the worker's step.
        heading = {session.globals.reverseFeedLines,
                   business.name,
                   business.address,
                   business.phone,
                   panel.screen().text(QLatin1String(DistControls::Company)),
                   panel.startDate(),
                   panel.endDate(),
                   session.services.clock.today()};
    } catch (const std::exception& error) {
        showReportFailure(session.services.prompt, error);
        return;
    }
    // The build can succeed with no rows, for example when only items with movements are wanted
    // and there are none; nothing is sent to the port then.
    if (rows.empty()) {
        session.services.prompt.message(PromptIcon::Critical, QStringLiteral("No Record"),
                                        QStringLiteral("Record does not exists"));
        return;
    }
    panel.printOnPort(kStockSaleTitle,
                      [&](TextWriter& writer) { writeStockSaleStatement(writer, heading, rows); });
}

} // namespace

// Direct printing takes precedence over the packing box and goes to the port as text. Otherwise
// the box picks both the layout and its command, and only the plain layout asks about printing
// first.
void stockAndSaleReport(DistributionPanel& panel)
{
    const bool direct = panel.printsDirect();
    // The text statement computes with the quantities, so it is built in plain numbers.
    const bool packing = !direct && stockSaleTicked(panel, kStockSaleInPacking);
    const std::optional<StockSaleOptions> options = stockSaleOptionsOf(panel, false, packing);
    // The order of the test matters: the options are dereferenced only once they are known to be
    // present.
    if (!options || !buildStockSaleStatement(panel, *options))
        return;
    if (direct)
        printStockSaleStatement(panel);
    else if (packing)
        showStockSaleStatement(panel, options->company, QStringLiteral("GRPReppk"),
                               QStringLiteral("GRPGP"));
    else
        showStockSaleStatement(panel, options->company, QStringLiteral("GRPRepX"),
                               QStringLiteral("GrpG"), true);
}

// Unlike stockAndSaleReport this one always goes to the report presenter, never to the port, and
// does not offer to print first.
void stockSaleShort(DistributionPanel& panel)
{
    const bool packing = stockSaleTicked(panel, kStockSaleInPacking);
    const std::optional<StockSaleOptions> options = stockSaleOptionsOf(panel, false, packing);
    if (!options || !buildStockSaleStatement(panel, *options))
        return;
    if (packing)
        showStockSaleStatement(panel, options->company, QStringLiteral("Groupsalep"),
                               QStringLiteral("GRPGP"));
    else
        showStockSaleStatement(panel, options->company, QStringLiteral("Groupsale"),
                               QStringLiteral("GrpG"));
}

void stockAndSaleWithBonus(DistributionPanel& panel)
{
    // Packing is off because the builder's split row writes plain numbers in any case.
    const std::optional<StockSaleOptions> options = stockSaleOptionsOf(panel, true, false);
    if (!options || !buildStockSaleStatement(panel, *options))
        return;
    showStockSaleStatement(panel, options->company, QStringLiteral("GRPInvent"),
                           QStringLiteral("GrpG"));
}

void stockAndSaleWithoutClosing(DistributionPanel& panel)
{
    // Its layout multiplies the quantities by the trade price: built in plain numbers.
    const std::optional<StockSaleOptions> options = stockSaleOptionsOf(panel, false, false);
    if (!options || !buildStockSaleStatement(panel, *options))
        return;
    // Reads the same kind of plain rows through the same command as the other unpacked statements;
    // only the layout differs.
    showStockSaleStatement(panel, options->company, QStringLiteral("GRPRep"),
                           QStringLiteral("GrpG"));
}

} // namespace vz::distribution
