/*
 * Builds the fixed-width and the dollar-separated export files by filling an ExportPlan for each
 * and passing it to the panel's runExport. A plan holds the folder, the file name and a callback
 * that makes the sections, and a section pairs a query with a layout whose fields pick result
 * columns by position. A changed select list therefore needs the layout's column numbers and the
 * flag numbers changed with it. The two builders of fixed-width sections take the shape of the
 * leading code as an argument, so exporters with other codes can share them.
 */
#include "data/AppSession.h"
#include "distribution/CompanyFileExports.h"
#include "distribution/CompanyReports.h"
#include "distribution/KebLayouts.h"

#include <QDir>

namespace vz::distribution {

// The titles are spaced to the field widths of the sections below: DSTBID with its blank takes 7
// places, CUSTID 11 and CUSTNAME 51, so a width and its title change together. The extern
// declarations in KebLayouts.h make these constants visible to other source files; a const at
// namespace scope is otherwise local to its file.
const QString kKebCustomerHeader =
    QStringLiteral("DSTBID CUSTID     CUSTNAME                                           ADDRESS   "
                   "                                         CT TOWNID           TOWN");
const QString kKebInvoiceHeader =
    QStringLiteral("DSTBID DOCUMENTNO   DOCDATE    CUSTID     CT TOWNID           PRDID     PRD    "
                   "                                            BATCHNO    PRICE        QUANTITY   "
                   "  BONUS        DISC AMOUNT  NET AMOUNT   REASON");
const QString kLumoCustomerHeader =
    QStringLiteral("DSTBID  CUSTID     CUSTNAME                                           ADDRESS  "
                   "                                          CT TOWNID           TOWN");
const QString kLumoInvoiceHeader =
    QStringLiteral("DSTBID  DOCUMENTNO   DOCDATE    CUSTID     CT TOWNID           PRDID     PRD   "
                   "                                             BATCHNO    PRICE        QUANTITY  "
                   "   BONUS        DISCOUNTAMNT NETAMOUNT    REASON");

namespace {

// The code that begins every line: as typed and followed by blanks, or filled to a width.
std::vector<LineField> kebLead(const KebCode& lead)
{
    // A width above zero wins and blanksAfter is then ignored: {0, 8} gives one field of 8 places,
    // {4, 0} the code and four blanks.
    if (lead.width > 0)
        return {codeField(lead.width)};
    // The rest of the line moves with the length of the code here. Under a first title of 7
    // places, four blanks suit a code of three characters and three blanks one of four.
    return {codeField(), blanks(lead.blanksAfter)};
}

std::vector<LineField> joined(std::vector<LineField> first, const std::vector<LineField>& rest)
{
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

} // namespace

// The query has no filter, so a customer is left out only when its Terr matches no row of Terr,
// which the inner join drops. A Type other than W, null included, falls to ELSE and is written as
// class 02.
FileSection kebCustomerSection(const KebCode& lead)
{
    LineLayout layout;
    layout.fields = joined(kebLead(lead), {numberField(QStringLiteral("account number"), 0, 11),
                                           cutField(QStringLiteral("name"), 1, 51),
                                           cutField(QStringLiteral("address"), 2, 51),
                                           textField(QStringLiteral("customer class"), 3, 3),
                                           numberField(QStringLiteral("area number"), 4, 17),
                                           cutField(QStringLiteral("area name"), 5, 51)});
    return {{QStringLiteral("SELECT c.AccNo, c.Name, c.Address, CASE WHEN c.Type = 'W' THEN '01' "
                            "ELSE '02' END, t.SNO, t.Area FROM customer c INNER JOIN Terr t ON "
                            "c.Terr = t.SNO ORDER BY c.AccNo"),
             {}},
            layout};
}

// Returns a single section with two layouts that read the same result row, the sale layout from
// columns 8 to 11 and the return layout from columns 12 to 15. The customer's area comes from a
// subquery with LIMIT 1 and not from a join, so an account number with two customer rows doesn't
// double its invoice lines.
std::vector<FileSection> kebInvoiceSections(const KebCode& lead, const ExportFilters& filters)
{
    // The period's lines are read once: the sale lines are written as they come, the return
    // lines are kept and follow them. The two flag columns say which a line is (or both).
    constexpr int kSaleFlag = 16;
    // Both flags are zero-based positions of the two CASE columns that end the select list. A
    // column added before them moves them, and the figures too.
    constexpr int kReturnFlag = 17;
    // These fields fill 116 places in both kinds of line. After a lead of 7 places the batch thus
    // starts at place 124, below BATCHNO.
    const std::vector<LineField> common = {
        numberField(QStringLiteral("invoice number"), 0, 13),
        dateField(QStringLiteral("invoice date"), FieldText::DateDmy, 1, 10),
        blanks(1),
        numberField(QStringLiteral("account number"), 2, 11),
        literal(QStringLiteral("01"), 2),
        blanks(1),
        numberField(QStringLiteral("area number"), 3, 17),
        textField(QStringLiteral("item code"), 4, 10),
        cutField(QStringLiteral("item name"), 5, 51),
    };
    // The figures of a sale line start at column 8, those of a return line at column 12.
    const auto figures = [](int first) {
        return std::vector<LineField>{
            amountField(QStringLiteral("trade price"), 7, 13),
            numberField(QStringLiteral("quantity"), first, 13),
            numberField(QStringLiteral("bonus"), first + 1, 13),
            amountField(QStringLiteral("discount"), first + 2, 13),
            amountField(QStringLiteral("amount"), first + 3, 13),
        };
    };
    LineLayout sale;
    sale.fields = joined(kebLead(lead), common);
    // The copy is made once the common fields are in and before the batch is added. Copied later,
    // the return layout would hold the sale's batch and figures as well as its own.
    LineLayout ret = sale;
    sale.fields.push_back(batchField(QStringLiteral("batch"), 6, QString(), 11));
    ret.fields.push_back(batchField(QStringLiteral("batch"), 6, QStringLiteral(" "), 11));
    sale.fields = joined(sale.fields, figures(8));
    ret.fields = joined(ret.fields, figures(12));
    sale.fields.push_back(literal(QStringLiteral("S"), 1));
    ret.fields.push_back(literal(QStringLiteral("R"), 1));

    // A sale line's amount is the value of the units sold and a return line's that of the units
    // returned, each at the line's price less its discount, so the two add up to what was kept
    // (the line's Net, which holds only the units kept once some came back). The area is the
    // customer's present one (the invoice's own for an account without a customer row), read
    // as the file is written: nothing is stored into the invoices.
    FileSection lines{
        withConditions(
            QStringLiteral(
                "SELECT i.InvNo, p.dat, p.AccNo, t.SNO, i.ItemCode, i.ItemName, i.Batch, "
                "i.Tradeprice, COALESCE(i.Qty, 0), COALESCE(i.Bonus, 0), "
                "COALESCE(i.Tradeprice, 0) * COALESCE(i.Qty, 0) * COALESCE(i.Disc, 0) / 100.0, "
                "COALESCE(i.Tradeprice, 0) * COALESCE(i.Qty, 0) * "
                "(1 - COALESCE(i.Disc, 0) / 100.0), -i.Ret, -COALESCE(i.BonRet, 0), "
                "-(COALESCE(i.Tradeprice, 0) * i.Ret * COALESCE(i.Disc, 0) / 100.0), "
                "-(COALESCE(i.Tradeprice, 0) * i.Ret * (1 - COALESCE(i.Disc, 0) / 100.0)), "
                "CASE WHEN i.InvNo > 0 THEN 1 ELSE 0 END, CASE WHEN i.Ret > 0 THEN 1 ELSE 0 END "
                "FROM Invoice i INNER JOIN InvPar p ON p.InvNo = i.InvNo INNER JOIN Terr t ON "
                "t.SNO = CASE WHEN EXISTS (SELECT 1 FROM customer c WHERE c.AccNo = p.AccNo) "
                "THEN (SELECT c.Terr FROM customer c WHERE c.AccNo = p.AccNo LIMIT 1) ELSE "
                "p.Terr END WHERE (i.InvNo > 0 OR i.Ret > 0)"),
            {filters.date(QStringLiteral("p.dat")),
             filters.companyLinesOfPeriod(QStringLiteral("i"))},
            QStringLiteral(" ORDER BY i.InvNo, i.ItemName, i.nbr")),
        sale};
    // For a price of 100, a discount of 5 percent, 10 units sold and 2 returned, the sale line
    // gets quantity 10, discount 50 and amount 950, the return line -2, -10 and -190. The amounts
    // add up to 760, the 8 units kept at 95 each.
    lines.writtenFlag = kSaleFlag;
    // A row can carry both flags and then gives two lines. The WHERE clause admits rows with at
    // least one of them. Where Ret is null its negated columns are null too, but the return flag
    // is then 0.
    lines.heldFlag = kReturnFlag;
    lines.heldLayout = ret;
    return {lines};
}

void exportKebCustomers(CompanyReports& panel)
{
    ExportPlan plan;
    plan.folder = panel.dataFolder(QStringLiteral("KEB"));
    plan.fileName = QStringLiteral("47CUST.txt");
    plan.header = kKebCustomerHeader;
    plan.sections = [] {
        return std::vector<FileSection>{kebCustomerSection({4, 0})};
    };
    plan.completion = QStringLiteral("CUST.txt file generated and populated successfully.");
    panel.runExport(plan);
}

void exportKebInvoiceLines(CompanyReports& panel)
{
    ExportPlan plan;
    plan.folder = panel.dataFolder(QStringLiteral("KEB"));
    plan.fileName = QStringLiteral("47INV.txt");
    plan.needsCompany = true;
    plan.header = kKebInvoiceHeader;
    // The filters are built when the callback runs, not when the plan is filled. The panel is
    // captured by reference and has to outlive the export.
    plan.sections = [&panel] {
        return kebInvoiceSections({4, 0}, panel.BuildExportFilters());
    };
    plan.completion = QStringLiteral("INV.txt file generated and populated successfully.");
    panel.runExport(plan);
}

namespace {

// The separator goes between neighbouring fields, so the callers give no widths and a customer
// line reads like 12$name$3$area.
LineLayout dollarLayout(std::vector<LineField> fields)
{
    LineLayout layout;
    layout.join = LineJoin::Between;
    layout.separator = QStringLiteral("$");
    layout.fields = std::move(fields);
    return layout;
}

QString kebDollarDone(CompanyReports& panel, const QString& file)
{
    return file + QStringLiteral(" file generated and populated successfully on ") +
           QDir::toNativeSeparators(panel.dataFolder(QStringLiteral("KEB")) + QLatin1Char('/')) +
           QLatin1Char('.');
}

} // namespace

void exportKebDollarCustomers(CompanyReports& panel)
{
    ExportPlan plan;
    plan.folder = panel.dataFolder(QStringLiteral("KEB"));
    plan.fileName = QStringLiteral("Cust.txt");
    plan.sections = [] {
        return std::vector<FileSection>{
            {{QStringLiteral("SELECT c.AccNo, c.Name, t.SNO, t.Area FROM customer c INNER JOIN "
                             "Terr t ON c.Terr = t.SNO ORDER BY c.AccNo"),
              {}},
             dollarLayout({numberField(QStringLiteral("account number"), 0),
                           textField(QStringLiteral("name"), 1),
                           numberField(QStringLiteral("area number"), 2),
                           textField(QStringLiteral("area name"), 3)})}};
    };
    plan.completion = kebDollarDone(panel, plan.fileName);
    panel.runExport(plan);
}

// The name and address are those stored with the invoice, while the area is the customer's present
// one. The inner joins leave out lines whose item has no stock row or whose account has no
// customer row, unlike the fixed-width file, which falls back on the invoice's own area.
void exportKebDollarInvoiceLines(CompanyReports& panel)
{
    ExportPlan plan;
    plan.folder = panel.dataFolder(QStringLiteral("KEB"));
    plan.fileName = QStringLiteral("Inv.txt");
    plan.needsCompany = true;
    plan.sections = [&panel] {
        // As in the fixed-width invoice file: the sale lines as they come, then a line for every
        // line with units returned (a return invoice's or a sale line's taken back in the
        // viewer), its units and bonus negative.
        constexpr int kSaleFlag = 12;
        // Zero-based places of the two CASE columns, behind the negated Ret and BonRet in columns
        // 10 and 11.
        constexpr int kReturnFlag = 13;
        const ExportFilters filters = panel.BuildExportFilters();
        // The layouts differ in the quantity's column and the closing letter. The bonus is read
        // from the column after the quantity: 6 and 7 for sales, 10 and 11 for returns. The
        // discount is the line's own Disc value, not an amount worked out from it.
        const auto layout = [](int quantity, const QString& flag) {
            return dollarLayout(
                {rowCountField(), numberField(QStringLiteral("invoice number"), 0),
                 dateField(QStringLiteral("invoice date"), FieldText::DateDash, 1),
                 textField(QStringLiteral("name"), 2), textField(QStringLiteral("address"), 3),
                 textField(QStringLiteral("item name"), 4),
                 numberField(QStringLiteral("area number"), 5),
                 numberField(QStringLiteral("quantity"), quantity),
                 numberField(QStringLiteral("bonus"), quantity + 1),
                 textField(QStringLiteral("batch"), 8), numberField(QStringLiteral("discount"), 9),
                 literal(QStringLiteral("General")), literal(flag)});
        };
        FileSection lines{
            withConditions(
                QStringLiteral(
                    "SELECT i.InvNo, p.dat, p.Name, p.Address, i.ItemName, c.Terr, i.Qty, "
                    "i.Bonus, i.Batch, i.Disc, -i.Ret, -COALESCE(i.BonRet, 0), CASE WHEN i.InvNo > "
                    "0 THEN 1 ELSE 0 END, "
                    "CASE WHEN i.Ret > 0 THEN 1 ELSE 0 END "
                    "FROM Invoice i INNER JOIN InvPar p ON p.InvNo = i.InvNo "
                    "INNER JOIN stock s ON s.ItemCode = i.ItemCode "
                    "INNER JOIN customer c ON c.AccNo = p.AccNo "
                    "INNER JOIN Terr t ON t.SNO = c.Terr"),
                {filters.date(QStringLiteral("p.dat")),
                 filters.companyLinesOfPeriod(QStringLiteral("i"))},
                QStringLiteral(" ORDER BY i.InvNo, i.ItemCode, i.nbr")),
            layout(6, QStringLiteral("S"))};
        lines.writtenFlag = kSaleFlag;
        lines.heldFlag = kReturnFlag;
        lines.heldLayout = layout(10, QStringLiteral("R"));
        return std::vector<FileSection>{lines};
    };
    plan.completion = kebDollarDone(panel, plan.fileName);
    panel.runExport(plan);
}

// The company and group conditions are put on stock directly and no date is involved, so items
// without sales in the period are listed too.
void exportKebDollarProducts(CompanyReports& panel)
{
    ExportPlan plan;
    plan.folder = panel.dataFolder(QStringLiteral("KEB"));
    plan.fileName = QStringLiteral("Prod.txt");
    plan.needsCompany = true;
    plan.sections = [&panel] {
        const ExportFilters filters = panel.BuildExportFilters();
        return std::vector<FileSection>{
            {withConditions(QStringLiteral("SELECT ItemCode, ItemName FROM stock"),
                            {filters.sameCompany(QStringLiteral("Cmp")),
                             filters.group(QStringLiteral("Grop"))},
                            QStringLiteral(" ORDER BY ItemCode")),
             dollarLayout({textField(QStringLiteral("item code"), 0),
                           textField(QStringLiteral("item name"), 1)})}};
    };
    plan.completion = kebDollarDone(panel, plan.fileName);
    panel.runExport(plan);
}

} // namespace vz::distribution
