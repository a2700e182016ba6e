/*
 * Fills export plans for two further families of fixed-width files, reusing the KEB sections with
 * another shape of the leading code. Each export first asks the panel for its folder and gives up
 * without running when there is none. The stock file differs from the rest: its prepare step
 * stores this workstation's rows in GRP and its sections callback reads them back, so the two must
 * run in that order and under the same key.
 */
#include "data/AppSession.h"
#include "data/Transaction.h"
#include "distribution/CompanyFileExports.h"
#include "distribution/CompanyReports.h"
#include "distribution/KebLayouts.h"

#include <QDir>

namespace vz::distribution {

// The KEB-ZQ files ("Data/KEBZQ", named after the trimmed code) and the KEB-Lumo files
// ("Data/KEB" and the trimmed code, named after the code as typed): the KEB layouts with the
// code followed by three blanks, or filled to eight places.
namespace {

const QString kZqStockHeader = QStringLiteral(
    "DSTBID CLDATE     PRDID     PRD                                                BATCHNO    "
    "EXPDATE    CLBALANCE      INTRANSIT      SHORTAGE       EXPIRED        PURCHASE");

QString zqDone(CompanyReports& panel, const QString& suffix)
{
    return panel.trimmedCode() + suffix +
           QStringLiteral(" file generated and populated successfully.");
}

// The KEB-ZQ folder, once the code can name its files.
std::optional<QString> zqFolder(CompanyReports& panel)
{
    if (!panel.codeNamesFiles())
        return std::nullopt;
    return panel.dataFolder(QStringLiteral("KEBZQ"));
}

} // namespace

void exportZqCustomers(CompanyReports& panel)
{
    const std::optional<QString> folder = zqFolder(panel);
    if (!folder)
        return;
    ExportPlan plan;
    plan.folder = *folder;
    plan.fileName = panel.trimmedCode() + QStringLiteral("CUST.txt");
    plan.header = kKebCustomerHeader;
    plan.sections = [] {
        return std::vector<FileSection>{kebCustomerSection({3, 0})};
    };
    plan.completion = zqDone(panel, QStringLiteral("CUST.txt"));
    panel.runExport(plan);
}

void exportZqInvoiceLines(CompanyReports& panel)
{
    const std::optional<QString> folder = zqFolder(panel);
    if (!folder)
        return;
    ExportPlan plan;
    plan.folder = *folder;
    plan.fileName = panel.trimmedCode() + QStringLiteral("INV.txt");
    plan.needsCompany = true;
    plan.header = kKebInvoiceHeader;
    plan.sections = [&panel] {
        return kebInvoiceSections({3, 0}, panel.BuildExportFilters());
    };
    plan.completion = zqDone(panel, QStringLiteral("INV.txt"));
    panel.runExport(plan);
}

// This workstation's `GRP` rows for the KEB-ZQ stock file: one per item of the company with its
// batch ("-" when none), its units in stock and the units received on cards of the period.
void buildZqStockRows(Database& db, const QString& workstationKey, const ExportFilters& filters)
{
    // Rows left from an earlier run are removed first, as the insert only adds and would list
    // items twice. The key keeps the rows of other workstations untouched.
    db.exec(QStringLiteral("DELETE FROM GRP WHERE CompN = ?"), {Value(workstationKey)});
    // The values are bound in the order key, from, to, company, as the question marks stand in the
    // text. Both ends of the period count. Cards of 10 and 5 units give 15, and an item without
    // cards keeps its row with 0, because SUM over no rows is null.
    db.exec(
        QStringLiteral("INSERT INTO GRP (CompN, Itemcode, ItemName, Batch, SaleU, RecS) "
                       "SELECT ?, s.ItemCode, s.ItemName, COALESCE(s.Batch, '-'), s.Stock, "
                       "COALESCE((SELECT SUM(c.Stock) FROM stcard c WHERE c.ItemCode = s.ItemCode "
                       "AND c.dat >= ? AND c.dat <= ?), 0) FROM stock s WHERE s.Cmp = ?"),
        {Value(workstationKey), Value(filters.from), Value(filters.to), Value(filters.company)});
}

void exportZqStock(CompanyReports& panel)
{
    const std::optional<QString> folder = zqFolder(panel);
    if (!folder)
        return;
    ExportPlan plan;
    plan.folder = *folder;
    plan.fileName = panel.trimmedCode() + QStringLiteral("STOCK.txt");
    plan.needsCompany = true;
    plan.header = kZqStockHeader;
    const QString key = panel.session().globals.workstationKey;
    plan.prepare = [key, filters = panel.BuildExportFilters()](Database& db) {
        // Delete and insert share one commit; a failed insert skips it, so the delete is not made
        // final alone.
        Transaction build(db);
        buildZqStockRows(db, key, filters);
        build.commit();
    };
    plan.sections = [&panel, key] {
        // The period's last day is put in as a literal and so stands on every line; dd/MM/yyyy
        // fills its 10 places exactly.
        const QString closing =
            panel.BuildExportFilters().to.toString(QStringLiteral("dd/MM/yyyy"));
        // Some widths span several titles of the header: the batch's 22 places cover BATCHNO and
        // EXPDATE, and the stock's 60 cover the four titles of 15 from CLBALANCE to EXPIRED, which
        // brings the received units under PURCHASE.
        LineLayout layout;
        layout.fields = {codeField(),
                         blanks(3),
                         literal(closing, 10),
                         blanks(1),
                         textField(QStringLiteral("item code"), 0, 10),
                         cutField(QStringLiteral("item name"), 1, 51),
                         textField(QStringLiteral("batch"), 2, 22),
                         numberField(QStringLiteral("stock"), 3, 60),
                         numberField(QStringLiteral("received"), 4)};
        return std::vector<FileSection>{
            {{QStringLiteral("SELECT Itemcode, ItemName, Batch, SaleU, RecS FROM GRP WHERE "
                             "CompN = ? ORDER BY Itemcode"),
              {Value(key)}},
             layout}};
    };
    plan.completion = zqDone(panel, QStringLiteral("STOCK.txt"));
    panel.runExport(plan);
}

namespace {

// The caller sets the header and the sections; the folder, name, message and after step are filled
// in here on a copy of the plan. The file name has to be set before the message, which contains
// the full path.
void runLumoExport(CompanyReports& panel, ExportPlan plan, const QString& suffix)
{
    const std::optional<QString> folder = panel.codeFolder(QStringLiteral("KEB"));
    if (!folder)
        return;
    plan.folder = *folder;
    plan.fileName = panel.code() + suffix;
    plan.completion = QDir::toNativeSeparators(QDir(*folder).filePath(plan.fileName)) +
                      QStringLiteral(" file generated and populated successfully.");
    // The after callback takes its own copy of the path and so doesn't depend on the local
    // `folder`.
    const QString shown = *folder;
    plan.after = [&panel, shown] {
        panel.openFolder(shown);
    };
    panel.runExport(plan);
}

} // namespace

void exportLumoCustomers(CompanyReports& panel)
{
    ExportPlan plan;
    plan.header = kLumoCustomerHeader;
    plan.sections = [] {
        return std::vector<FileSection>{kebCustomerSection({0, 8})};
    };
    runLumoExport(panel, plan, QStringLiteral("CUST.txt"));
}

void exportLumoInvoiceLines(CompanyReports& panel)
{
    ExportPlan plan;
    plan.needsCompany = true;
    plan.header = kLumoInvoiceHeader;
    plan.sections = [&panel] {
        return kebInvoiceSections({0, 8}, panel.BuildExportFilters());
    };
    runLumoExport(panel, plan, QStringLiteral("INV.txt"));
}

} // namespace vz::distribution
