/*
 * Writes the customers, products, sale lines, stock and batches of a distributor as
 * separator-delimited text files into the code folder, and opens that folder. Each export fills an
 * ExportPlan with a file name, the company requirement and a callback that returns the query with
 * its field layout, then passes it to runCodeFolderExport(), which adds the folder and the closing
 * message and starts the run. The stock file also needs a prepare step, since its rows come from a
 * work table that must be built before it is read. Field numbers in the layouts are positions in
 * the SELECT list, so the two have to be changed together.
 */
#include "data/AppSession.h"
#include "data/Schema.h"
#include "distribution/CompanyFileExports.h"
#include "distribution/CompanyReports.h"
#include "distribution/StockSaleBuilder.h"

#include <QDir>

namespace vz::distribution {

// The DSR files of the code folder ("Data/DSR" followed by the code): fields each followed by
// "#$#", then the code as typed; no header, no filler.
namespace {

// The vector is taken by value and moved into the layout, so the callers' temporary field lists
// are not copied again.
LineLayout codeFolderLayout(std::vector<LineField> fields)
{
    LineLayout layout;
    layout.join = LineJoin::Separated;
    layout.separator = QStringLiteral("#$#");
    layout.fields = std::move(fields);
    return layout;
}

// The path is joined with "/" by QDir and then turned into the platform's own form, so on Windows
// the message shows backslashes.
QString codeFolderDone(const QString& folder, const QString& file)
{
    return file + QStringLiteral(" file generated and populated successfully to ") +
           QDir::toNativeSeparators(QDir(folder).filePath(file));
}

// Runs one export of the code folder; nothing when the code cannot name the folder.
void runCodeFolderExport(CompanyReports& panel, ExportPlan plan)
{
    // The folder is settled first, because both the plan and the default message need it. The plan
    // comes in by value, so filling it in here leaves the caller's copy alone.
    const std::optional<QString> folder = panel.codeFolder(QStringLiteral("DSR"));
    if (!folder)
        return;
    plan.folder = *folder;
    plan.refuseEmpty = true;
    // A message set by the caller wins, as with the sale lines, whose text names no path. The
    // default is built from plan.fileName, so the file name must be set before this function is
    // called.
    if (plan.completion.isEmpty())
        plan.completion = codeFolderDone(*folder, plan.fileName);
    panel.runExport(plan);
}

} // namespace

// This query has no lower bound on the account number, unlike the customer list and the
// fixed-width customer file, which both start above 3. It also selects the licence and phone
// columns as stored, without the "00" that the fixed-width file puts in place of a missing one.
void exportCodeFolderCustomers(CompanyReports& panel)
{
    ExportPlan plan;
    plan.fileName = QStringLiteral("DSRCust.txt");
    plan.sections = [] {
        return std::vector<FileSection>{
            {{QStringLiteral("SELECT c.AccNo, c.Name, c.Address, c.LIC, c.PhNo, c.Terr, t.Area, "
                             "c.Type FROM customer c INNER JOIN Terr t ON t.SNO = c.Terr "
                             "ORDER BY c.AccNo"),
              {}},
             codeFolderLayout({numberField(QStringLiteral("account number"), 0),
                               textField(QStringLiteral("name"), 1, 0, 38),
                               textField(QStringLiteral("address"), 2, 0, 30),
                               literal(QStringLiteral("-")),
                               textField(QStringLiteral("licence number"), 3),
                               textField(QStringLiteral("phone number"), 4),
                               numberField(QStringLiteral("area number"), 5),
                               textField(QStringLiteral("area name"), 6, 0, 30),
                               textField(QStringLiteral("customer type"), 7)})}};
    };
    runCodeFolderExport(panel, plan);
}

void exportCodeFolderProducts(CompanyReports& panel)
{
    ExportPlan plan;
    plan.fileName = QStringLiteral("DSRProd.txt");
    plan.needsCompany = true;
    // The callback holds the panel by reference and builds the filters when it is called, so the
    // panel has to live until runExport has finished with the plan.
    plan.sections = [&panel] {
        const ExportFilters filters = panel.BuildExportFilters();
        return std::vector<FileSection>{
            {withConditions(QStringLiteral("SELECT s.ItemCode, s.ItemName, s.Tradeprice, c.SNO "
                                           "FROM stock s INNER JOIN company c ON s.Cmp = c.SNO"),
                            {filters.sameCompany(QStringLiteral("s.Cmp")),
                             filters.group(QStringLiteral("s.Grop"))},
                            QStringLiteral(" ORDER BY s.ItemCode")),
             codeFolderLayout({textField(QStringLiteral("item code"), 0),
                               textField(QStringLiteral("item name"), 1, 0, 30),
                               literal(QStringLiteral("-")),
                               amountField(QStringLiteral("trade price"), 2),
                               numberField(QStringLiteral("company number"), 3)})}};
    };
    runCodeFolderExport(panel, plan);
}

void exportCodeFolderSaleLines(CompanyReports& panel)
{
    ExportPlan plan;
    plan.fileName = QStringLiteral("DSRTran.txt");
    plan.needsCompany = true;
    plan.completion = QStringLiteral("DSRTran.txt file generated and populated successfully.");
    // The rows come from dsrSaleLines(), the query that the fixed-width sale file also uses, so
    // both files list the same lines. Here the date is written in ISO form and column 8, the net
    // amount, is written too. The closing "S" is a constant, not a column.
    plan.sections = [&panel] {
        return std::vector<FileSection>{
            {dsrSaleLines(panel.BuildExportFilters()),
             codeFolderLayout(
                 {numberField(QStringLiteral("invoice number"), 0),
                  dateField(QStringLiteral("invoice date"), FieldText::DateIso, 1),
                  numberField(QStringLiteral("account number"), 2),
                  textField(QStringLiteral("item code"), 3),
                  batchField(QStringLiteral("batch"), 4, QStringLiteral("-")),
                  numberField(QStringLiteral("units"), 5), numberField(QStringLiteral("bonus"), 6),
                  amountField(QStringLiteral("discount"), 7),
                  amountField(QStringLiteral("amount"), 8), literal(QStringLiteral("S"))})}};
    };
    runCodeFolderExport(panel, plan);
}

// This workstation's `GRP` rows from the stock-and-sale builder: the panel's company and period,
// no group bounds, plain numbers, every item of the company (not only the transacted ones).
StockSaleOptions codeFolderStockOptions(const ExportFilters& filters)
{
    StockSaleOptions options;
    options.company = filters.company;
    options.start = filters.from;
    options.end = filters.to;
    return options;
}

// Works in two steps that share one key: prepare fills GRP through buildStockSaleTable(), and the
// section then selects only the rows whose CompN equals that key. Were the keys to differ, the
// file would hold another workstation's figures or none.
void exportCodeFolderStock(CompanyReports& panel)
{
    ExportPlan plan;
    plan.fileName = QStringLiteral("DSRStock.txt");
    plan.needsCompany = true;
    const QString key = panel.session().globals.workstationKey;
    // The key, the options and the hook are copied into the callback, so it does not depend on the
    // panel. The options are fixed at this point, and prepare works with the company and period as
    // they were when the export was asked for.
    plan.prepare = [key, options = codeFolderStockOptions(panel.BuildExportFilters()),
                    beforeCommit = panel.hooks().beforeCommit](Database& db) {
        buildStockSaleTable(db, key, options, beforeCommit);
    };
    // The date is read once, before the run, and copied into the section, so the lines all carry
    // the same day even if the export passes midnight.
    const Value today(panel.session().services.clock.today());
    plan.sections = [key, today] {
        return std::vector<FileSection>{
            {{QStringLiteral("SELECT Itemcode, OpBal, RecS, SaleU, Ret, PrRet, CBal FROM GRP "
                             "WHERE CompN = ? ORDER BY Itemcode"),
              {Value(key)}},
             codeFolderLayout({textField(QStringLiteral("item code"), 0),
                               numberField(QStringLiteral("opening"), 1),
                               numberField(QStringLiteral("received"), 2),
                               numberField(QStringLiteral("sold"), 3),
                               numberField(QStringLiteral("returned"), 4),
                               numberField(QStringLiteral("returned to suppliers"), 5),
                               numberField(QStringLiteral("closing"), 6),
                               literal(today.toDate().toString(QStringLiteral("yyyy-MM-dd")))})}};
    };
    runCodeFolderExport(panel, plan);
}

// Builds one statement in two halves: a WITH list of the items that have card lines in the period,
// and the card lines joined to the balance of their batch. Both halves carry the same date and
// company conditions, and they must stay the same, or card lines of items missing from the list
// would lose their balance and drop out of the inner join.
BoundQuery codeFolderBatchLines(const Dialect& dialect, const ExportFilters& filters)
{
    // The card lines' items are listed once and each movement table reads only their moves,
    // through its item index: the batch balances are read for those items alone, not for every
    // item's batches. (As a sub-select standing in each table, PostgreSQL guessed thousands of
    // items and read all the sale lines.)
    const BoundQuery items = withConditions(
        QStringLiteral("SELECT DISTINCT ItemCode FROM stcard"),
        {filters.date(QStringLiteral("dat")), filters.sameCompany(QStringLiteral("Cmp"))}, {});
    // The last column is the balance of the whole batch, so it repeats on each card line of that
    // batch. With N at 100 and OT at 60, two card lines of the batch both show 40, and adding the
    // column up would count the stock twice.
    BoundQuery lines = withConditions(
        QStringLiteral("WITH items AS (") + items.sql +
            QStringLiteral(") SELECT c.ItemCode, q.Batch, c.Stock, c.nbr, c.dat, c.Exp_Date, "
                           "q.N - q.OT FROM stcard c INNER JOIN (") +
            batchNetStockOfItems(dialect, QStringLiteral("SELECT ItemCode FROM items")) +
            QStringLiteral(") q ON q.Itemcode = c.ItemCode AND q.Batch = c.Batch"),
        {filters.date(QStringLiteral("c.dat")), filters.sameCompany(QStringLiteral("c.Cmp"))},
        QStringLiteral(" ORDER BY c.nbr, c.ItemCode, c.SNO"));
    // Placeholders are bound by position and those of the WITH list stand first in the text, so
    // its values must come first. If each half binds two dates and a company, the order is from,
    // to, company, then from, to, company again.
    lines.params = items.params + lines.params;
    return lines;
}

void exportCodeFolderBatches(CompanyReports& panel)
{
    ExportPlan plan;
    plan.fileName = QStringLiteral("DSRBatch.txt");
    plan.needsCompany = true;
    plan.sections = [&panel] {
        const ExportFilters filters = panel.BuildExportFilters();
        // The query text depends on the database in use, so the dialect is taken from the panel's
        // own connection. The field numbers follow the SELECT list of codeFolderBatchLines(), with
        // the computed balance last at 6.
        return std::vector<FileSection>{
            {codeFolderBatchLines(panel.db().dialect(), filters),
             codeFolderLayout({textField(QStringLiteral("item code"), 0),
                               textField(QStringLiteral("batch"), 1),
                               numberField(QStringLiteral("units"), 2),
                               numberField(QStringLiteral("card number"), 3),
                               dateField(QStringLiteral("card date"), FieldText::DateIso, 4),
                               dateField(QStringLiteral("expiry"), FieldText::DateIso, 5),
                               numberField(QStringLiteral("batch stock"), 6)})}};
    };
    runCodeFolderExport(panel, plan);
}

void openCodeFolder(CompanyReports& panel)
{
    // Uses the same "DSR" folder name as the exports, so it opens the place they write to. When
    // the code gives no folder, nothing is opened.
    if (const std::optional<QString> folder = panel.codeFolder(QStringLiteral("DSR")))
        panel.openFolder(*folder);
}

} // namespace vz::distribution
