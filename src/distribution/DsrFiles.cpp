/*
 * Writes customers, products, sale lines and current stock as fixed-width text files for one
 * distributor. Each export fills an ExportPlan with folder, file name, header line and closing
 * message, plus a callback that returns the query and the layout, and hands it to the panel's
 * runExport. A layout alternates data slots with separator slots and ends in the code field, and
 * its widths have to keep step with the header constant of the same file. The sale line query is a
 * function of its own because the code folder export reads it as well.
 */
#include "data/AppSession.h"
#include "distribution/CompanyFileExports.h"
#include "distribution/CompanyReports.h"

namespace vz::distribution {

// The DSR files of "Data/DSR": fixed-width slots between "#S#" separators, a header line, the
// distributor code as typed at the end of every line.
namespace {

// The spacing in this text is part of the format. "CODE" with its blanks takes 9 characters and
// "EXP_2" with its blanks 7, which are the widths of the first two slots in exportDsrCustomers().
// A change of width there needs the same change here, or the headings move off their columns.
const QString kDsrCustomerHeader = QStringLiteral(
    "CODE     EXP_2  NAME                                    EXP_4   ADDRESS1                      "
    " EXP_6  ADDRESS2               EXP_8   LICENCE             EXP_10  PHONE                     "
    "EXP_12 AREACODE  EXP_14  AREANAME                       EXP_16 CUSTTYPE  EXP_18     DSCODE");
const QString kDsrProductHeader =
    QStringLiteral("PRODCODE EXP_2  PRODNAME                        EXP_4  ProdDesc    EXP_6   "
                   "PRICE                EXP_8  COMPCODE EXP_10     DSCODE");
const QString kDsrSaleHeader = QStringLiteral(
    "INVOICE  EXP_2  DATE         EXP_4 CUSTCODE    EXP_6 PRODCODE    EXP_8 BATCH         EXP_10 "
    "UNITS      EXP_12 DISCOUNT  EXP_14  BONUS      EXP_16 FLAG   EXP_18     DSCODE");
const QString kDsrStockHeader =
    QStringLiteral("ProdCode  EXP_2  DATE         EXP_4 Units       EXP_6      DSCODE");

// The mark itself takes three characters and the rest of the slot is filler: a width of 7 leaves 4
// places, the usual 8 leaves 5, and the 11 before the distributor code leaves 8.
LineField dsrSeparator(int width)
{
    return literal(QStringLiteral("#S#"), width);
}

QString dsrFolder(CompanyReports& panel)
{
    return panel.dataFolder(QStringLiteral("DSR"));
}

QString dsrDone(const QString& file)
{
    return file + QStringLiteral(" file generated and populated successfully.");
}

} // namespace

// Needs no company, since customers are not tied to one, so the plan leaves needsCompany alone and
// the query has no conditions from the panel.
void exportDsrCustomers(CompanyReports& panel)
{
    ExportPlan plan;
    plan.folder = dsrFolder(panel);
    plan.fileName = QStringLiteral("DSRCust.txt");
    plan.refuseEmpty = true;
    plan.header = kDsrCustomerHeader;
    plan.sections = [] {
        LineLayout layout;
        // Numbers after the name are the column, the slot width and, where given, the length to
        // cut to. The customer name therefore stands in 40 places but is cut to 38, which keeps
        // filler between a long name and the next separator. The lone "-" fills the ADDRESS2 slot,
        // for which the query has no column.
        layout.fields = {numberField(QStringLiteral("account number"), 0, 9),
                         dsrSeparator(7),
                         cutField(QStringLiteral("name"), 1, 40, 38),
                         dsrSeparator(8),
                         cutField(QStringLiteral("address"), 2, 31, 30),
                         dsrSeparator(8),
                         literal(QStringLiteral("-"), 22),
                         dsrSeparator(8),
                         textField(QStringLiteral("licence number"), 3, 21),
                         dsrSeparator(8),
                         cutField(QStringLiteral("phone number"), 4, 25),
                         dsrSeparator(8),
                         numberField(QStringLiteral("area number"), 5, 9),
                         dsrSeparator(8),
                         cutField(QStringLiteral("area name"), 6, 31, 30),
                         dsrSeparator(8),
                         textField(QStringLiteral("customer type"), 7, 9),
                         dsrSeparator(11),
                         codeField()};
        // COALESCE acts on NULL alone, so a licence or phone stored as empty text is not turned
        // into "00" by this query.
        return std::vector<FileSection>{
            // A customer without a licence or a phone number has "00" in the file; the
            // customer's row is left as it is.
            {{QStringLiteral("SELECT c.AccNo, c.Name, c.Address, COALESCE(c.LIC, '00'), "
                             "COALESCE(c.PhNo, '00'), c.Terr, t.Area, c.Type FROM customer c "
                             "INNER JOIN Terr t ON t.SNO = c.Terr WHERE c.AccNo > 3 ORDER BY "
                             "c.AccNo"),
              {}},
             layout}};
    };
    plan.completion = dsrDone(plan.fileName);
    panel.runExport(plan);
}

// Selects the same four columns under the same conditions as exportCodeFolderProducts(), but in a
// query text of its own. A change to which products are listed has to be made in both for the two
// files to agree.
void exportDsrProducts(CompanyReports& panel)
{
    ExportPlan plan;
    plan.folder = dsrFolder(panel);
    plan.fileName = QStringLiteral("DSRProd.txt");
    plan.needsCompany = true;
    plan.refuseEmpty = true;
    plan.header = kDsrProductHeader;
    plan.sections = [&panel] {
        const ExportFilters filters = panel.BuildExportFilters();
        LineLayout layout;
        // The "-" stands in the ProdDesc slot, as the query supplies no description. The item name
        // is cut to 30 in a slot of 32, so two filler places remain even after the longest name.
        layout.fields = {textField(QStringLiteral("item code"), 0, 9),
                         dsrSeparator(7),
                         cutField(QStringLiteral("item name"), 1, 32, 30),
                         dsrSeparator(8),
                         literal(QStringLiteral("-"), 11),
                         dsrSeparator(8),
                         amountField(QStringLiteral("trade price"), 2, 21),
                         dsrSeparator(8),
                         numberField(QStringLiteral("company number"), 3, 8),
                         dsrSeparator(11),
                         codeField()};
        return std::vector<FileSection>{
            {withConditions(QStringLiteral("SELECT s.ItemCode, s.ItemName, s.Tradeprice, c.SNO "
                                           "FROM stock s INNER JOIN company c ON s.Cmp = c.SNO"),
                            {filters.sameCompany(QStringLiteral("s.Cmp")),
                             filters.group(QStringLiteral("s.Grop"))},
                            QStringLiteral(" ORDER BY s.ItemCode")),
             layout}};
    };
    plan.completion = dsrDone(plan.fileName);
    panel.runExport(plan);
}

// The order of the selected columns is a contract with two layouts that address them by number: 6
// is the bonus, 7 the discount and 8 the net amount. A new column belongs at the end, because one
// put in the middle would shift the figures in both files without any error.
BoundQuery dsrSaleLines(const ExportFilters& filters)
{
    // The base text already has a WHERE, and the conditions for period, company and group are
    // added to it. A line counts only if its invoice has a row in InvPar and its item a row in
    // stock, because both joins are inner.
    return withConditions(
        QStringLiteral("SELECT i.InvNo, p.dat, p.AccNo, i.ItemCode, i.Batch, i.Qty, i.Bonus, "
                       "i.Disc, i.Net FROM Invoice i INNER JOIN InvPar p ON p.InvNo = i.InvNo "
                       "INNER JOIN stock s ON s.ItemCode = i.ItemCode WHERE i.InvNo > 0"),
        {filters.date(QStringLiteral("p.dat")), filters.companyLinesOfPeriod(QStringLiteral("i")),
         filters.group(QStringLiteral("s.Grop"))},
        QStringLiteral(" ORDER BY i.InvNo, i.ItemCode, i.nbr"));
}

void exportDsrSaleLines(CompanyReports& panel)
{
    ExportPlan plan;
    plan.folder = dsrFolder(panel);
    plan.fileName = QStringLiteral("DSRTran.txt");
    plan.needsCompany = true;
    plan.refuseEmpty = true;
    plan.header = kDsrSaleHeader;
    // Column 8 of the query, the net amount, has no slot in this file. The constant "S" falls
    // under FLAG, and the date is written day first, where the code folder file uses the ISO form.
    plan.sections = [&panel] {
        LineLayout layout;
        // The bonus stands under DISCOUNT and the discount under BONUS, as the principal reads it.
        layout.fields = {numberField(QStringLiteral("invoice number"), 0, 9),
                         dsrSeparator(7),
                         dateField(QStringLiteral("invoice date"), FieldText::DateDmy, 1, 13),
                         dsrSeparator(8),
                         numberField(QStringLiteral("account number"), 2, 10),
                         dsrSeparator(8),
                         textField(QStringLiteral("item code"), 3, 10),
                         dsrSeparator(6),
                         batchField(QStringLiteral("batch"), 4, QStringLiteral("-"), 14),
                         dsrSeparator(8),
                         numberField(QStringLiteral("units"), 5, 10),
                         dsrSeparator(8),
                         numberField(QStringLiteral("bonus"), 6, 9),
                         dsrSeparator(8),
                         amountField(QStringLiteral("discount"), 7, 10),
                         dsrSeparator(8),
                         literal(QStringLiteral("S"), 7),
                         dsrSeparator(11),
                         codeField()};
        return std::vector<FileSection>{{dsrSaleLines(panel.BuildExportFilters()), layout}};
    };
    plan.completion = dsrDone(plan.fileName);
    panel.runExport(plan);
}

// Gives the stock as it is now, read straight from the stock table, and not the movement figures
// of a period that the code folder's stock file takes from GRP. The panel's dates therefore play
// no part here, and only its company and group narrow the rows.
void exportDsrStock(CompanyReports& panel)
{
    ExportPlan plan;
    plan.folder = dsrFolder(panel);
    plan.fileName = QStringLiteral("DSRStock.txt");
    plan.needsCompany = true;
    plan.refuseEmpty = true;
    plan.header = kDsrStockHeader;
    // Taken once and copied into the callback, so one date stands on each line of the file.
    const QString today =
        panel.session().services.clock.today().toString(QStringLiteral("dd/MM/yyyy"));
    plan.sections = [&panel, today] {
        const ExportFilters filters = panel.BuildExportFilters();
        LineLayout layout;
        // The slots before the code add up to 10 + 7 + 13 + 8 + 10 + 11 = 59 places, which puts
        // the code under DSCODE in the header. Keep that sum if a width changes.
        layout.fields = {textField(QStringLiteral("item code"), 0, 10),
                         dsrSeparator(7),
                         literal(today, 13),
                         dsrSeparator(8),
                         numberField(QStringLiteral("units"), 1, 10),
                         dsrSeparator(11),
                         codeField()};
        // Units are the stock and bonus quantities together. Either may be NULL, and SQL would
        // make the whole sum NULL: 120 in stock with no bonus recorded gives 120 only because of
        // the COALESCE. Items sharing a name are put in order by their code.
        return std::vector<FileSection>{
            {withConditions(QStringLiteral("SELECT ItemCode, COALESCE(Stock, 0) + "
                                           "COALESCE(Bonus, 0) FROM stock"),
                            {filters.group(QStringLiteral("Grop")),
                             filters.sameCompany(QStringLiteral("Cmp"))},
                            QStringLiteral(" ORDER BY ItemName, ItemCode")),
             layout}};
    };
    plan.completion = dsrDone(plan.fileName);
    panel.runExport(plan);
}

} // namespace vz::distribution
