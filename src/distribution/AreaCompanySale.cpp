/*
 * Reports one company's sales by area over a period, either as a matrix with a column per area or
 * as a detailed list by area. For the matrix, net invoice lines are gathered in TempArSale and
 * turned into one row per item in ArSale, both under the workstation's key; the report, its legend
 * and its total then read those tables, so they have to be built first. The detailed list reads
 * the invoices directly and is previewed or printed as text. Database work for the printed list
 * runs on the worker, while its messages and printing follow on the window's thread.
 */
#include "distribution/AreaCompanySale.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/InfoStore.h"
#include "data/Money.h"
#include "data/ReportCommands.h"
#include "data/ReportFailure.h"
#include "data/ReportFilling.h"
#include "data/Transaction.h"
#include "data/WorkerRun.h"
#include "distribution/DistributionPanel.h"
#include "forms/ReportRun.h"
#include "platform/RawPort.h"
#include "platform/UiPrompt.h"
#include "printing/TextPorts.h"
#include "printing/TextWriter.h"
#include "report/Formatter.h"
#include "report/ReportError.h"
#include "report/ReportPresenter.h"

#include <QSqlQuery>

namespace vz::distribution {

namespace {

const char* const kAreaSaleLayout = "AreaSale";
const char* const kAreaDetailLayout = "rptAreawise";
const QString kAreaSaleTitle = QStringLiteral("Area Company Sale");

// The insert into ArSale and the report's query both take their columns from here, which keeps the
// two in step with kLastAreaColumn.
QStringList areaColumnNames()
{
    QStringList columns;
    for (int area = 0; area <= kLastAreaColumn; ++area)
        columns << QStringLiteral("T%1").arg(area);
    return columns;
}

// The matrix: each area's net quantity in its own column. An area column stays empty where the
// item sold nothing there, except T0, which shows 0.
QString areaPivotInsert()
{
    QStringList sums;
    for (int area = 0; area <= kLastAreaColumn; ++area) {
        // For area 3 only rows with Terr = 3 give their Tot; others give Null, which SUM leaves
        // out. An item with no rows there therefore gets Null, not 0.
        const QString sum = QStringLiteral("SUM(CASE WHEN Terr = %1 THEN Tot END)").arg(area);
        sums << (area == 0 ? QStringLiteral("COALESCE(%1, 0)").arg(sum) : sum);
    }
    // Grouping is by item code alone, so MIN and MAX pick one name and one price where an item's
    // lines differ in name. The first placeholder is the CompN written, the second the CompN read.
    return QStringLiteral("INSERT INTO ArSale (Itemcode, ItemName, TP, %1, Total, CompN) "
                          "SELECT itemcode, MIN(Itemname), MAX(STP), %2, SUM(Tot), ? "
                          "FROM TempArSale WHERE CompN = ? GROUP BY itemcode")
        .arg(areaColumnNames().join(QStringLiteral(", ")), sums.join(QStringLiteral(", ")));
}

QString areaDateText(const QDate& day)
{
    return Formatter::formatDate(day, QStringLiteral("dd-MMM-yyyy"));
}

QString companyName(Database& db, qint32 company)
{
    return GetFieldValue(db, QStringLiteral("company"), QStringLiteral("Name"),
                         QStringLiteral("SNO = ?"), {Value(company)})
        .textOr(QString());
}

// Sums of the detailed list are rounded to cents after each line, as the list prints them.
double addRounded(double sum, double amount)
{
    // Rounding at each step can differ from rounding once at the end: three amounts of 0.004 leave
    // the sum at 0.00, though together they are 0.012 and would round to 0.01.
    return roundToCents(sum + amount);
}

void areaTotalLines(TextWriter& w, double areaTotal)
{
    w.at(1, QString(20, QLatin1Char('-'))).at(60, QString(20, QLatin1Char('-'))).endLine();
    w.text(QStringLiteral("Area Total :")).rightTo(80, Formatter::money(areaTotal)).endLine();
}

void areaHeading(TextWriter& w, const AreaDetailLine& line)
{
    w.line(QStringLiteral("Area Name : %1/%2").arg(line.area).arg(line.areaName));
    w.fill(80).endLine();
    w.line(QStringLiteral(
        "CODE  ITEM NAME                  T.PRICE      SALE     RET    NET SAL   SALE VAL"));
    w.fill(80).endLine();
}

} // namespace

void buildAreaSale(Database& db, const QString& workstationKey, const AreaSaleChoice& choice,
                   const std::function<void()>& beforeCommit)
{
    const Value key(workstationKey);
    // Both tables are replaced in one transaction, so the gathered lines and the matrix made from
    // them are committed together.
    Transaction transaction(db);
    // Only this workstation's rows go; those of others in the same table stay.
    db.exec(QStringLiteral("DELETE FROM TempArSale WHERE CompN = ?"), {key});
    // Lines of invoices whose customer exists and belongs to an existing area.
    db.exec(QStringLiteral(
                "INSERT INTO TempArSale (itemcode, Itemname, Tot, Terr, cmp, STP, CompN) "
                "SELECT i.ItemCode, i.ItemName, COALESCE(i.Qty, 0) - COALESCE(i.Ret, 0), c.Terr, "
                "i.Cmp, COALESCE(s.Tradeprice, 0), ? FROM Invoice i "
                "INNER JOIN InvPar p ON i.InvNo = p.InvNo "
                "INNER JOIN stock s ON i.ItemCode = s.ItemCode "
                "INNER JOIN customer c ON p.AccNo = c.AccNo "
                "INNER JOIN Terr t ON c.Terr = t.SNO "
                "WHERE s.Cmp = ? AND s.Grop >= ? AND s.Grop <= ? AND p.dat >= ? AND p.dat < ?"),
            {key, Value(choice.company), Value(choice.fromGroup), Value(choice.toGroup),
             Value(choice.start), Value(choice.end.addDays(1))});
    // Cleared before the insert, or the rows of an earlier run would appear beside the new ones.
    db.exec(QStringLiteral("DELETE FROM ArSale WHERE CompN = ?"), {key});
    // The pivot reads the TempArSale rows written just above in this same transaction.
    db.exec(areaPivotInsert(), {key, key});
    if (beforeCommit)
        beforeCommit();
    // The end is the day after the last one, compared with "<", so that a sale with a time of day
    // on the last day still counts: for an end of 31 May the limit is 1 June, itself left out.
    transaction.commit();
}

QString areaSaleLegend(Database& db, const QString& workstationKey)
{
    // Reads the lines that buildAreaSale left in TempArSale, so it has to run after it with the
    // same key. Each area that has lines gives one entry of column name, area name and value at
    // trade price, such as "T3---North( 1250) ,  " for a value of 1250.
    QString legend;
    QSqlQuery query =
        db.exec(QStringLiteral("SELECT a.Terr, t.Area, SUM(a.Tot * a.STP) FROM TempArSale a "
                               "INNER JOIN Terr t ON a.Terr = t.SNO WHERE a.CompN = ? "
                               "GROUP BY a.Terr, t.Area ORDER BY a.Terr"),
                {Value(workstationKey)});
    while (query.next()) {
        // Name and value go in through one arg call: a "%" with a digit inside an area's name is
        // then not taken for a placeholder.
        legend +=
            QStringLiteral("T%1---%2( %3) ,  ")
                .arg(db.read(query, 0).toLong())
                .arg(db.read(query, 1).textOr(QString()),
                     Formatter::formatNumber(db.read(query, 2).numberOr(0), QStringLiteral("0")));
    }
    return legend;
}

BoundQuery areaSaleRows(const QString& workstationKey)
{
    // Only builds the query; the rows are those found in ArSale when it is run. GTTL is the item's
    // net quantity over its areas times its price, with a missing price taken as 0.
    return {QStringLiteral("SELECT Itemcode, ItemName, %1, Total * COALESCE(TP, 0) AS GTTL "
                           "FROM ArSale WHERE CompN = ? ORDER BY Itemcode")
                .arg(areaColumnNames().join(QStringLiteral(", "))),
            {Value(workstationKey)}};
}

std::vector<AreaDetailLine> readAreaDetailLines(Database& db, qint32 company, const QDate& start,
                                                const QDate& end)
{
    // The area is the one on the invoice (InvPar.Terr), while the matrix takes the customer's, so
    // the two reports can place the same sale differently. Ordering by area first is what the
    // printout's area breaks rest on. The item name is part of the grouping, so an item sold under
    // two names gives two lines.
    QSqlQuery query = db.exec(
        QStringLiteral(
            "SELECT i.ItemCode, i.ItemName, p.Terr, t.Area, COALESCE(s.STP, 0), "
            "SUM(COALESCE(i.Qty, 0)), SUM(COALESCE(i.Ret, 0)) FROM Invoice i "
            "INNER JOIN InvPar p ON i.InvNo = p.InvNo INNER JOIN stock s ON i.ItemCode = "
            "s.ItemCode INNER JOIN Terr t ON p.Terr = t.SNO WHERE i.Cmp = ? AND p.dat >= ? AND "
            "p.dat < ? GROUP BY i.ItemCode, i.ItemName, p.Terr, t.Area, s.STP "
            "ORDER BY p.Terr, i.ItemName, i.ItemCode"),
        {Value(company), Value(start), Value(end.addDays(1))});
    std::vector<AreaDetailLine> lines;
    while (query.next()) {
        AreaDetailLine line;
        line.itemCode = db.read(query, 0).textOr(QString());
        line.itemName = db.read(query, 1).textOr(QString());
        line.area = db.read(query, 2).toLong();
        line.areaName = db.read(query, 3).textOr(QString());
        line.tradePrice = db.read(query, 4).numberOr(0);
        line.sold = db.read(query, 5).numberOr(0);
        line.returned = db.read(query, 6).numberOr(0);
        // Net quantity is sold less returned, and the value follows it: 10 sold, 2 returned at a
        // price of 5 give 8 and 40. More returned than sold gives a negative value, which lowers
        // the totals.
        line.net = line.sold - line.returned;
        line.value = line.tradePrice * line.net;
        lines.push_back(line);
    }
    return lines;
}

// Prints the lines area by area in a layout 80 columns wide. The lines must not be empty, since
// the first one gives the first heading, and must be sorted by area: a heading is printed at each
// change, so an area split in two would be headed and totalled twice.
void writeAreaDetailPrintout(TextWriter& w, const AreaDetailHeading& heading,
                             const std::vector<AreaDetailLine>& lines)
{
    w.line(heading.businessName);
    w.line(heading.businessAddress);
    w.line(heading.businessPhone);
    w.endLine().endLine();
    w.line(QStringLiteral("AREA WISE SALE REPORT:"));
    w.line(QStringLiteral("COMPANY NAME :") + heading.companyName);
    w.line(QStringLiteral(" From Date : %1    To Date : %2")
               .arg(Formatter::shortDate(heading.start), Formatter::shortDate(heading.end)));
    areaHeading(w, lines.front());
    qint64 area = lines.front().area;
    double areaTotal = 0;
    double grandTotal = 0;
    for (const AreaDetailLine& line : lines) {
        // A new area first closes the previous one with its total, then gets its own heading and a
        // sum starting from 0. The grand total runs on.
        if (line.area != area) {
            areaTotalLines(w, areaTotal);
            w.endLine().endLine();
            areaHeading(w, line);
            area = line.area;
            areaTotal = 0;
        }
        // The right edges of the figures go with the heading text in areaHeading, so a change to
        // one needs the other.
        w.at(1, line.itemCode).at(6, line.itemName);
        w.rightTo(40, Formatter::money(line.tradePrice));
        w.rightTo(50, TextWriter::numberText(line.sold));
        w.rightTo(58, TextWriter::numberText(line.returned));
        w.rightTo(67, TextWriter::numberText(line.net));
        w.rightTo(80, Formatter::money(line.value)).endLine();
        areaTotal = addRounded(areaTotal, line.value);
        // Added up from the lines and rounded at each, not from the area totals.
        grandTotal = addRounded(grandTotal, line.value);
    }
    // The loop prints a total only when the area changes, so the last area's total is still owed
    // here.
    areaTotalLines(w, areaTotal);
    w.endLine();
    w.fill(80).endLine();
    w.text(QStringLiteral("Grand Total :")).rightTo(80, Formatter::money(grandTotal)).endLine();
    for (int i = 0; i < 9; ++i)
        w.endLine();
}

void showAreaSaleMatrix(DistributionPanel& panel)
{
    AppSession& session = panel.session();
    const forms::ScreenState& screen = panel.screen();
    const QString key = session.globals.workstationKey;
    AreaSaleChoice choice;
    // Without a company code in the box the company is 0.
    choice.company = panel.codeOf(QStringLiteral("Combo3")).value_or(0);
    // The groups are compared as text in the query, so blanks around them are trimmed off; the
    // caption below shows the boxes' text as it stands.
    choice.fromGroup = screen.trimmed(QStringLiteral("Combo6"));
    choice.toGroup = screen.trimmed(QStringLiteral("Combo8"));
    choice.start = panel.startDate();
    choice.end = panel.endDate();
    // The caption known from the screen is set now; those that need the database are added by the
    // preparation.
    forms::ReportRequest request(
        QLatin1String(kAreaSaleLayout), areaSaleRows(key),
        {{QStringLiteral("Label4"),
          QStringLiteral("From : %1   To : %2      From Group : %3   To Group : %4")
              .arg(areaDateText(choice.start), areaDateText(choice.end),
                   screen.text(QStringLiteral("Combo6")), screen.text(QStringLiteral("Combo8")))}});
    // The period's lines are read and the tables written beside the window.
    request.preparing = kAreaSaleTitle;
    // Key and choice are captured by value, so the preparation does not depend on this function's
    // locals or on later changes on the screen.
    request.prepare = [key, choice, beforeCommit = panel.hooks().beforeCommit](
                          Database& db, forms::ReportRequest& asked) {
        // Has to come first: the legend reads TempArSale and the total reads ArSale, both written
        // here.
        buildAreaSale(db, key, choice, beforeCommit);
        asked.captions.append(
            {QStringLiteral("Label3"), QStringLiteral("Company Code : %1----%2")
                                           .arg(choice.company)
                                           .arg(companyName(db, choice.company))});
        asked.captions.append({QStringLiteral("Label2"), areaSaleLegend(db, key)});
        // The same product as the rows' GTTL, summed over the workstation's items.
        asked.captions.append(
            {QStringLiteral("Label6"),
             SumColumnText(db,
                           QStringLiteral("SELECT COALESCE(TP, 0) * Total FROM ArSale "
                                          "WHERE CompN = ?"),
                           {Value(key)})});
    };
    // Checked before the request is run, so without a presenter the work tables are not touched.
    ReportPresenter* presenter = panel.hooks().reports;
    if (!presenter)
        return;
    try {
        forms::showRequestedReport(session, *presenter, std::move(request));
    } catch (const ReportPageSizeError&) {
        session.services.prompt.message(
            PromptIcon::Critical, QStringLiteral("Page Size + Orientation"),
            QStringLiteral("This Report needs the Legal Page size in Landscape orientation. Set "
                           "the page and then Try."));
    } catch (const std::exception& error) {
        showReportFailure(session.services.prompt, error);
    }
}

void showAreaSaleDetail(DistributionPanel& panel)
{
    AppSession& session = panel.session();
    const qint32 company = panel.codeOf(QStringLiteral("Combo3")).value_or(0);
    if (!panel.printsDirect()) {
        // No query is given: the preparation puts the rows into the request itself, from the
        // AreaWise command for the chosen company.
        forms::ReportRequest request(
            QLatin1String(kAreaDetailLayout), {},
            {{QStringLiteral("Label11"),
              QStringLiteral("Company Name: ") +
                  panel.screen().text(QLatin1String(DistControls::Company))}});
        // The company's rows are read beside the window.
        request.preparing = kAreaSaleTitle;
        request.prepare = [company](Database& db, forms::ReportRequest& asked) {
            asked.data = toReportData(runReportCommand(db, QStringLiteral("AreaWise"),
                                                       {{QStringLiteral("cp"), Value(company)}}),
                                      true);
        };
        forms::runReport(session, panel.hooks().reports, request);
        return;
    }
    // The dates are taken from the panel here, before the worker starts, so the work itself does
    // not touch the panel.
    const QDate start = panel.startDate();
    const QDate end = panel.endDate();
    std::vector<AreaDetailLine> lines;
    AreaDetailHeading heading;
    try {
        // The period's lines are read beside the window.
        runOnWorker(session, kAreaSaleTitle, QStringLiteral("The area sale is being read."),
                    [&](Database& db, WorkerProgress&) {
                        lines = readAreaDetailLines(db, company, start, end);
                        // The heading is read on the worker's connection as well, so the printing
                        // that follows needs no database.
                        const BusinessLines business = InfoStore(db).businessLines();
                        heading = {business.name,  business.address,
                                   business.phone, companyName(db, company),
                                   start,          end};
                    });
    } catch (const std::exception& error) {
        showReportFailure(session.services.prompt, error);
        return;
    }
    // Must return before the printing, as the printout takes its first heading from the first
    // line.
    if (lines.empty()) {
        session.services.prompt.message(PromptIcon::Critical, QStringLiteral("No Record"),
                                        QStringLiteral("No record found"));
        return;
    }
    panel.printOnPort(kAreaSaleTitle,
                      [&](TextWriter& writer) { writeAreaDetailPrintout(writer, heading, lines); });
}

} // namespace vz::distribution
