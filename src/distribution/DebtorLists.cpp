/*
 * Finds the customers who owe and the amounts due to suppliers, and lays them out as text for the
 * dot-matrix port, as a drawn page for the system printer or as a report. Each command handler at
 * the end runs the same course: settle the choices, read the rows on a worker, stop with a message
 * when there are none, and only then open an output. The two debtor commands share the area
 * choice, the reading step and the text layout, and differ in the invoice range and in where the
 * list goes when direct printing is off. The `write...` and `draw...` functions touch no database,
 * so whatever they print must already be in their arguments.
 */
#include "distribution/DebtorLists.h"

#include "data/AppSession.h"
#include "data/ReportFailure.h"
#include "data/WorkerRun.h"
#include "distribution/DistributionPanel.h"
#include "distribution/PanelColumns.h"
#include "distribution/PanelPrintouts.h"
#include "forms/ReportRun.h"
#include "platform/UiPrompt.h"
#include "printing/TextPage.h"
#include "report/Formatter.h"

namespace vz::distribution {

namespace {

// These two name the invoice number boxes that `printDebtorList` reads. The names must match the
// controls of the window, where `Text1` is the starting number and `Text3` the ending one.
const QString kDebtorRangeFirst = QStringLiteral("Text1");
const QString kDebtorRangeLast = QStringLiteral("Text3");
// This name and the next are fields of the `rptDeb1` layout, not controls of the window;
// `showDebtorList` fills them with the area names and the total.
const QString kAreasLine = QStringLiteral("Label2");
const QString kBalanceTotal = QStringLiteral("Label9");
const QString kDebtorTitle = QStringLiteral("D E B I T E R 'S  L I S T");

// A4 portrait in twips: the page the printer list is drawn on.
constexpr int kDebtorPageWidth = 11906;
// A twip is 1/1440 inch, so 297 mm / 25.4 * 1440 gives 16838 and 210 mm gives 11906.
constexpr int kDebtorPageHeight = 16838;

// A balance as the lists read it: rounded to a whole amount, halves away from zero.
double wholeBalance(double balance)
{
    // The rounding goes through formatted text and back. The SQL test `BALANCE > 1` sees the
    // unrounded figure, so a balance of 1.4 is listed and shows as 1.
    return Formatter::formatNumber(balance, QStringLiteral("0")).toDouble();
}

// With the width of 24 used here, a name starting at column 16 ends at column 39, just before the
// address at 40.
QString upperLeft(const QString& text, int width)
{
    return text.left(width).toUpper();
}

// Only the address is cut, to 33 characters; the city follows in full after one blank. From column
// 40 the city therefore starts at column 74 at the latest.
QString addressLine(const DebtorLine& line)
{
    return line.address.left(33) + QLatin1Char(' ') + line.city;
}

// Adds the balances already rounded by `wholeBalance`, so the total agrees with the printed lines:
// three balances of 10.4 count as 10 each and give 30, not 31.
double debtorTotal(const DebtorList& list)
{
    double total = 0;
    for (const DebtorLine& line : list.lines)
        total += line.balance;
    return total;
}

// The area choice, refused with "No Area is selected" when nothing is ticked.
std::optional<AreaChoice> chosenAreas(DistributionPanel& panel)
{
    AreaChoice areas = readAreaChoice(panel.screen());
    if (areas.isEmpty()) {
        panel.session().services.prompt.message(PromptIcon::Information, QStringLiteral("Area"),
                                                QStringLiteral("No Area is selected"));
        // The user has already been told, so callers just return on an empty result.
        return std::nullopt;
    }
    return areas;
}

// The debtors read for one of the lists, or nothing after "No Record Found" or a failure box.
std::optional<DebtorList> readDebtorList(DistributionPanel& panel, const QString& title,
                                         const AreaChoice& areas,
                                         std::optional<std::pair<qint32, qint32>> range)
{
    AppSession& session = panel.session();
    UiPrompt& prompt = session.services.prompt;
    DebtorList list;
    try {
        // Every customer of the areas is read beside the window.
        runOnWorker(session, title, QStringLiteral("The customers who owe are being read."),
                    [&](Database& db, WorkerProgress&) {
                        // The worker fills `list` by reference and the code below reads it at
                        // once, so this relies on the run being over when `runOnWorker` returns.
                        list.lines = readDebtors(db, areas, range);
                        if (!list.lines.empty())
                            list.business = InfoStore(db).businessLines();
                    });
    } catch (const std::exception& error) {
        showReportFailure(prompt, error);
        return std::nullopt;
    }
    // The business lines were skipped for an empty list, so it must not get past this point to a
    // printout.
    if (list.lines.empty()) {
        prompt.message(PromptIcon::None, QString(), QStringLiteral("No Record Found"));
        return std::nullopt;
    }
    list.today = session.services.clock.today();
    list.areaNames = areas.namesLine();
    return list;
}

// The debtor list on the system printer; a printer that cannot be drawn on says so.
void printDebtorPage(DistributionPanel& panel, const DebtorList& list)
{
    TextPage* page = panel.hooks().page.get();
    // The null test has to come first, as the hook may hold no page. When `begin` fails nothing is
    // drawn and `end` is not called; `noPrinterText` gets the pointer as it is, null included.
    if (!page || !page->begin(kDebtorPageWidth, kDebtorPageHeight, 0)) {
        panel.session().services.prompt.message(PromptIcon::Critical, QStringLiteral("Print Error"),
                                                noPrinterText(page, QStringLiteral("the list")));
        return;
    }
    drawDebtorList(*page, list, panel.session().globals.feedLinesAfterBill);
    page->end();
}

} // namespace

// Builds the statement in pieces and adds the parameters in the same order as their question
// marks: first the two range ends, if any, then those of the area condition. Moving one piece
// without its parameters would bind values to the wrong marks.
std::vector<DebtorLine> readDebtors(Database& db, const AreaChoice& areas,
                                    std::optional<std::pair<qint32, qint32>> notInvoicedIn)
{
    QList<Value> params;
    QString sql = QStringLiteral(
        "SELECT AccNo, Name, Address, City, BALANCE FROM customer WHERE BALANCE > 1");
    if (notInvoicedIn) {
        // In SQL, `NOT IN` against a set holding a NULL is never true, so without `AccNo IS NOT
        // NULL` a single invoice lacking an account would empty the whole list. A range whose
        // first number is above its last matches no invoice and so leaves nobody out.
        sql += QStringLiteral(" AND AccNo NOT IN (SELECT AccNo FROM InvPar WHERE InvNo >= ? AND "
                              "InvNo <= ? AND AccNo IS NOT NULL)");
        params << Value(notInvoicedIn->first) << Value(notInvoicedIn->second);
    }
    // The condition is joined on with AND, so it must hold together as one term: a bare OR inside
    // it would let customers past the balance test.
    const BoundQuery inAreas = areas.condition(QStringLiteral("Terr"));
    sql += QStringLiteral(" AND ") + inAreas.sql + QStringLiteral(" ORDER BY AccNo, Terr, Name");
    params << inAreas.params;
    std::vector<DebtorLine> lines;
    QSqlQuery q = db.exec(sql, params);
    while (q.next()) {
        // NULL columns become 0 or an empty text, so a customer with an incomplete address is
        // still listed.
        lines.push_back({qint32(db.read(q, 0).numberOr(0)), db.read(q, 1).textOr({}),
                         db.read(q, 2).textOr({}), db.read(q, 3).textOr({}),
                         wholeBalance(db.read(q, 4).numberOr(0))});
    }
    return lines;
}

// Only builds the query; the report runs it. The balance and area tests repeat those of
// `readDebtors` without a range, and the two must change together, because `showDebtorList` takes
// the report's total from that function and its rows from here.
BoundQuery debtorReportRows(const AreaChoice& areas)
{
    const BoundQuery inAreas = areas.condition(QStringLiteral("Terr"));
    return {QStringLiteral("SELECT AccNo, Name, Address, BALANCE, PhNo FROM customer WHERE "
                           "BALANCE > 1 AND %1 ORDER BY Name")
                .arg(inAreas.sql),
            inAreas.params};
}

std::vector<DueLine> readDueAmounts(Database& db)
{
    std::vector<DueLine> lines;
    // A NULL amount fails `AMT <> 0` and is left out, while negative amounts stay in. Unlike the
    // debtors' balances, these are not rounded on reading.
    QSqlQuery q = db.exec(QStringLiteral("SELECT AccNo, Name, AMT FROM Topay WHERE AMT <> 0 "
                                         "ORDER BY AccNo"));
    while (q.next()) {
        lines.push_back({qint32(db.read(q, 0).numberOr(0)), db.read(q, 1).textOr({}),
                         db.read(q, 2).numberOr(0)});
    }
    return lines;
}

void writeDebtorList(TextWriter& writer, const DebtorList& list, int feedLines)
{
    // `p` and `w` work on the same writer, so calls to either continue the same line until
    // `endLine`; their order is the order of the columns.
    PanelColumns p(writer);
    TextWriter& w = writer;
    PanelPrintout::writeHeader(w, list.business);
    PanelPrintout::writeTitle(w, kDebtorTitle);
    p.dated(list.today);
    w.line(QStringLiteral("AREAS SELECTED : ") + list.areaNames);
    PanelPrintout::writeRule(w);
    w.at(1, QStringLiteral("S#"))
        .at(8, QStringLiteral("C.CODE"))
        .at(16, QStringLiteral("CUSTOMER NAME"))
        .at(40, QStringLiteral("ADDRESS"))
        .at(90, QStringLiteral("BALANCE"))
        .at(101, QStringLiteral("RECOVERY"))
        .at(114, QStringLiteral("REMARKS"))
        .endLine();
    PanelPrintout::writeRule(w);
    int counter = 0;
    for (const DebtorLine& line : list.lines) {
        p.numberAt(1, ++counter).numberAt(8, line.accNo);
        w.at(16, upperLeft(line.name, 24)).at(40, addressLine(line));
        p.moneyBefore(96, line.balance);
        // The bars at 97 and 110 mark off the RECOVERY and REMARKS columns, which stay blank for
        // filling in by hand.
        w.at(97, QStringLiteral("|")).at(110, QStringLiteral("|")).endLine();
        PanelPrintout::writeRule(w);
    }
    w.text(QStringLiteral("Total Balance :"));
    // Uses the same column as the balances above, 96, so the total stands under them.
    p.moneyBefore(96, debtorTotal(list));
    w.endLine();
    PanelPrintout::writeEnd(w, feedLines);
}

// Text goes through `w` while fonts are set on `page` itself, so each font change must come before
// the lines it is meant for. The bold 12-point setting made before the title stays in force to the
// end of the list.
void drawDebtorList(TextPage& page, const DebtorList& list, int feedLines)
{
    const QString font = QStringLiteral("Times New Roman");
    const QString rule(135, QLatin1Char('-'));
    const auto blanks = [](int n) {
        return QString(n, QLatin1Char(' '));
    };
    PageTextSink sink(page);
    TextWriter w(sink);
    page.setFont(font, 9);
    page.setBold(true);
    page.setFont(font, 12);
    w.line(list.business.name);
    w.line(QStringLiteral(" "));
    page.setBold(false);
    page.setFont(font, 9);
    w.line(list.business.address);
    w.line(list.business.phone);
    w.line();
    w.line();
    page.setBold(true);
    page.setFont(font, 12);
    w.line(kDebtorTitle);
    w.line(QStringLiteral("Dated : ") +
           Formatter::formatDate(list.today, QStringLiteral("dd/mm/yyyy")));
    w.line(QStringLiteral("AREAS SELECTED : ") + list.areaNames);
    w.line(rule);
    w.line(QStringLiteral("S#        C.CODE        CUSTOMER NAME") + blanks(24) +
           QStringLiteral("ADDRESS") + blanks(50) + QStringLiteral("BALANCE") + blanks(11) +
           QStringLiteral("RECOVERY") + blanks(13) + QStringLiteral("REMARKS"));
    w.line(rule);
    int counter = 0;
    for (const DebtorLine& line : list.lines) {
        w.number(++counter).text(blanks(8)).number(line.accNo).text(blanks(8));
        w.text(upperLeft(line.name, 24) + blanks(24) + addressLine(line) + blanks(50) +
               Formatter::money(line.balance) + blanks(11) + QStringLiteral("|") + blanks(12) +
               QStringLiteral("|"));
        w.endLine();
        w.line(rule);
    }
    // The total is moved right by as many blanks as it has characters: one of 9 characters follows
    // 9 blanks.
    const QString total = Formatter::money(debtorTotal(list));
    w.line(QStringLiteral("Total Balance :") + blanks(int(total.size())) + total);
    for (int i = 0; i < feedLines; ++i)
        w.line();
}

// Has no address column, so the amounts stand at 90 instead of 96. The total is summed in the
// loop, and a negative amount lowers it.
void writeDueAmounts(TextWriter& writer, const BusinessLines& business, const QDate& today,
                     const std::vector<DueLine>& lines, int feedLines)
{
    PanelColumns p(writer);
    TextWriter& w = writer;
    PanelPrintout::writeHeader(w, business);
    PanelPrintout::writeTitle(w, QStringLiteral("D U E   A M O N T   L I S T"));
    p.dated(today);
    PanelPrintout::writeRule(w);
    w.at(1, QStringLiteral("S#"))
        .at(8, QStringLiteral("C.CODE"))
        .at(16, QStringLiteral("Supplier NAME"))
        .at(84, QStringLiteral("BALANCE"))
        .at(101, QStringLiteral("RECOVERY"))
        .at(114, QStringLiteral("REMARKS"))
        .endLine();
    PanelPrintout::writeRule(w);
    int counter = 0;
    double total = 0;
    for (const DueLine& line : lines) {
        p.numberAt(1, ++counter).numberAt(8, line.accNo);
        w.at(16, upperLeft(line.name, 24));
        p.moneyBefore(90, line.amount);
        w.at(91, QStringLiteral("|")).at(110, QStringLiteral("|")).endLine();
        PanelPrintout::writeRule(w);
        total += line.amount;
    }
    w.text(QStringLiteral("Total Amount :"));
    p.moneyBefore(90, total);
    w.endLine();
    PanelPrintout::writeEnd(w, feedLines);
}

void printDebtorList(DistributionPanel& panel)
{
    const std::optional<AreaChoice> areas = chosenAreas(panel);
    if (!areas)
        return;
    // An empty box counts as 0. With both empty the range is 0 to 0, which leaves out only
    // customers with an invoice numbered 0.
    const std::pair<qint32, qint32> range{panel.number(kDebtorRangeFirst).value_or(0),
                                          panel.number(kDebtorRangeLast).value_or(0)};
    const std::optional<DebtorList> list =
        readDebtorList(panel, QStringLiteral("Recovery Slip"), *areas, range);
    if (!list)
        return;
    const int feedLines = panel.session().globals.feedLinesAfterBill;
    if (panel.printsDirect())
        panel.printOnPort(QStringLiteral("Recovery Slip"),
                          [&](TextWriter& w) { writeDebtorList(w, *list, feedLines); });
    else
        printDebtorPage(panel, *list);
}

void showDebtorList(DistributionPanel& panel)
{
    const std::optional<AreaChoice> areas = chosenAreas(panel);
    if (!areas)
        return;
    // The list is read even when the report runs its own query, since it supplies the total and
    // the check for an empty result. Passing no range keeps customers in whatever invoices they
    // have.
    const std::optional<DebtorList> list =
        readDebtorList(panel, QStringLiteral("Accounts"), *areas, std::nullopt);
    if (!list)
        return;
    AppSession& session = panel.session();
    if (panel.printsDirect()) {
        const int feedLines = session.globals.feedLinesAfterBill;
        panel.printOnPort(QStringLiteral("Accounts"),
                          [&](TextWriter& w) { writeDebtorList(w, *list, feedLines); });
        return;
    }
    forms::runReport(session, panel.hooks().reports,
                     forms::ReportRequest(
                         QStringLiteral("rptDeb1"), debtorReportRows(*areas),
                         {{kAreasLine, QStringLiteral("AREAS SELECTED : ") + areas->namesLine()},
                          {kBalanceTotal, Formatter::money(debtorTotal(*list))}}));
}

void printDueAmounts(DistributionPanel& panel)
{
    AppSession& session = panel.session();
    UiPrompt& prompt = session.services.prompt;
    std::vector<DueLine> lines;
    BusinessLines business;
    try {
        // Every supplier's balance is read beside the window.
        runOnWorker(session, QStringLiteral("Accounts"),
                    QStringLiteral("The amounts due are being read."),
                    [&](Database& db, WorkerProgress&) {
                        lines = readDueAmounts(db);
                        business = InfoStore(db).businessLines();
                    });
    } catch (const std::exception& error) {
        showReportFailure(prompt, error);
        return;
    }
    if (lines.empty()) {
        prompt.message(PromptIcon::Critical, QStringLiteral("List"),
                       QStringLiteral("Record deoes not Exist"));
        return;
    }
    const QDate today = session.services.clock.today();
    const int feedLines = session.globals.feedLinesAfterBill;
    // The lambda holds references to locals, so the writing has to happen before `printOnPort`
    // returns.
    panel.printOnPort(QStringLiteral("Accounts"), [&](TextWriter& w) {
        writeDueAmounts(w, business, today, lines, feedLines);
    });
}

} // namespace vz::distribution
