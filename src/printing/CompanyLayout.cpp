// The company-wise invoice: the saved lines renumbered in company order, then printed in one
// group per company from the report command `Cmp`.

#include "data/Database.h"
#include "data/DbHelpers.h"
#include "data/LineDiscount.h"
#include "data/OptionTicks.h"
#include "data/ReportCommands.h"
#include "data/ReportFilling.h"
#include "data/RunGlobals.h"
#include "data/Transaction.h"
#include "printing/DocumentSteps.h"
#include "printing/SlipLayouts.h"
#include "report/Formatter.h"
#include "report/LayoutLoader.h"
#include "report/ReportEngine.h"
#include "report/ReportError.h"

#include <QSqlRecord>
#include <algorithm>

namespace vz::printing {

namespace {

// The company every line of a missing company is moved to.
constexpr qint32 kGeneralCompany = 0;

// Numbers the invoice's lines 1 to n by company and, within a company, in their former order;
// a line whose company is gone moves to company 0 for good. One transaction: a failure leaves
// the former numbers.
void renumberByCompany(DocumentPrintContext& context, qint32 invNo)
{
    Database& db = context.db;
    Transaction transaction(db);
    // The updates below find each row by this identity, because nbr is the very value being
    // rewritten and Cmp may change too.
    const QString id = db.dialect().rowIdentity();
    // A line with a null Cmp sorts with company 0, the company it is about to be moved to; nbr
    // then keeps the former order within a company.
    QSqlQuery lines = db.exec(QStringLiteral("SELECT %1, Cmp FROM Invoice WHERE InvNo = ? "
                                             "ORDER BY COALESCE(Cmp, 0), nbr")
                                  .arg(id),
                              {Value(invNo)});
    // All rows are read into memory before the first UPDATE, so the writes to nbr and Cmp cannot
    // disturb a query that is still sorting and reading by those columns.
    std::vector<std::pair<Value, Value>> rows;
    while (lines.next())
        rows.emplace_back(db.read(lines, 0), db.read(lines, 1));
    const QString update =
        QStringLiteral("UPDATE Invoice SET nbr = ?, Cmp = ? WHERE %1 = ?").arg(id);
    qint32 counter = 1;
    for (const auto& [rowId, company] : rows) {
        // Null is tested first, so no lookup runs for it. Company 0 without a row of its own
        // counts as unknown as well, and is simply written back as 0.
        const bool known =
            !company.isNull() && RecordExists(db, QStringLiteral("company"), QStringLiteral("SNO"),
                                              QStringLiteral("SNO = ?"), {company});
        db.exec(update, {Value(counter++), known ? company : Value(kGeneralCompany), rowId});
    }
    // The hook runs after the last update but still inside the transaction, so an exception from
    // it skips the commit.
    if (context.beforeCommit)
        context.beforeCommit();
    transaction.commit();
}

// The command's groups; lines of company 0 print under "General" even where the company table
// has no row 0, so no line is left off the printout.
ReportData companyGroups(Database& db, qint32 invNo)
{
    ReportResult result = runReportCommand(db, QStringLiteral("Cmp"), {{"invno", Value(invNo)}});
    // The invoice itself is asked, not the command's result, since the result is what may lack the
    // group.
    const bool generalLines = RecordExists(db, QStringLiteral("Invoice"), QStringLiteral("InvNo"),
                                           QStringLiteral("InvNo = ? AND Cmp = ?"),
                                           {Value(invNo), Value(kGeneralCompany)});
    const int cmp = result.parent.column(QStringLiteral("Cmp"));
    // Looks for a parent row of company 0, so that a group the command already delivers is not
    // added a second time.
    const bool listed = std::any_of(
        result.parent.rows.begin(), result.parent.rows.end(),
        [cmp](const QList<Value>& row) { return row.at(cmp).toDouble() == kGeneralCompany; });
    if (generalLines && !listed) {
        // The added parent row needs a value for each column the command returned: 0 for Cmp, the
        // heading for Name, and the invoice number for the rest. Columns InvNo, Cmp, Name on
        // invoice 12 give 12, 0, General.
        QList<Value> general;
        for (const QString& column : result.parent.columns) {
            if (column.compare(QStringLiteral("Cmp"), Qt::CaseInsensitive) == 0)
                general << Value(kGeneralCompany);
            else if (column.compare(QStringLiteral("Name"), Qt::CaseInsensitive) == 0)
                general << Value(QStringLiteral("General"));
            else
                general << Value(invNo);
        }
        // Placed first, in keeping with renumberByCompany(), which sorts company 0 ahead of the
        // higher numbers.
        result.parent.rows.prepend(general);
        // The new parent row shifts the groups, so their rows are joined into one table here and
        // divided anew among the parents by relateChildRows() below.
        ReportTable children;
        for (const ReportTable& group : result.children) {
            children.columns = group.columns;
            children.rows << group.rows;
        }
        const ReportCommand* command = findReportCommand(db.backend(), QStringLiteral("Cmp"));
        // These rows are added by position under the column names already collected, so the
        // columns selected here must stay in the order of the command's own child rows.
        QSqlQuery general0 = db.exec(
            QStringLiteral("SELECT *, TradePrice * Qty AS Gross, %1 AS DisT FROM Invoice WHERE "
                           "InvNo = ? AND Cmp = ? ORDER BY nbr")
                .arg(lineDiscountSql(db.dialect(), QStringLiteral("Tradeprice"),
                                     QStringLiteral("Qty"), QStringLiteral("Disc"))),
            {Value(invNo), Value(kGeneralCompany)});
        const QSqlRecord record = general0.record();
        // Without column names from the command's groups, the names come from this query.
        if (children.columns.isEmpty()) {
            for (int i = 0; i < record.count(); ++i)
                children.columns << record.fieldName(i);
        }
        while (general0.next()) {
            QList<Value> row;
            for (int i = 0; i < record.count(); ++i)
                row << db.read(general0, i);
            children.rows << row;
        }
        result.children = relateChildRows(result.parent, children, command->relation);
    }
    return toReportData(result, true);
}

} // namespace

// The new numbers are committed before the header is read, so an error further down leaves them
// stored. The renumbering must also come before companyGroups(), which looks for lines by the
// company numbers it has just written.
void printByCompany(DocumentPrintContext& context, const DocumentLayoutCall& call)
{
    Database& db = context.db;
    const OptionTicks& ticks = context.ticks;
    renumberByCompany(context, call.docNo);

    ReportLayout layout = LayoutLoader::load(call.report);
    QSqlQuery row = db.exec(QStringLiteral("SELECT dat, AccNo, Name, Address, City, SID FROM "
                                           "InvPar WHERE InvNo = ?"),
                            {Value(call.docNo)});
    // The exception ends the print before anything reaches finishDocument(); printDocumentLayout()
    // catches it and shows the failure.
    if (!row.next())
        throw ReportError(QStringLiteral("Invoice %1 is not saved.").arg(call.docNo));
    const Value accNo = db.read(row, 1);
    const Value sid = db.read(row, 5);
    layout.setCaption(QStringLiteral("Label20"),
                      Formatter::format(db.read(row, 0).toVariant(), QStringLiteral("dd-MM-yyyy")));
    layout.setCaption(QStringLiteral("Label14"), QString::number(call.docNo));
    layout.setCaption(QStringLiteral("Label17"), accNo.textOr(QString()));
    layout.setCaption(QStringLiteral("Label18"),
                      db.read(row, 2).textOr(QString()) + cnicSuffix(db, accNo));
    layout.setCaption(QStringLiteral("Label19"), db.read(row, 3).textOr(QString()));
    layout.setCaption(QStringLiteral("Label22"), db.read(row, 4).textOr(QString()));
    // Number, dashes and name in one caption: salesman 4 reads "4-- " followed by the name. A
    // missing number or name leaves its part empty.
    layout.setCaption(QStringLiteral("Label21"),
                      sid.textOr(QString()) + QStringLiteral("-- ") +
                          GetFieldValue(db, QStringLiteral("Saleman"), QStringLiteral("Name"),
                                        QStringLiteral("SID = ?"), {sid})
                              .textOr(QString()));

    // Warranty 1 only: three lines, the business name and the body.
    layout.setCaption(QStringLiteral("Label30"), warrantyLines(db, kWarranty1, 3));
    layout.setCaption(QStringLiteral("Label32"), QStringLiteral("For ") + infoText(db, 46));
    layout.setCaption(QStringLiteral("Label31"), infoText(db, kWarranty1.body));
    FillReportHeader(layout, context.globals);
    const ReportData data = companyGroups(db, call.docNo);

    // The ticks only hide controls. The captions above are filled in either way, so their order
    // relative to these lines does not matter.
    if (!ticks.isTicked(QStringLiteral("Cmpprt")))
        hideControls(layout, {"LbComp", "LbAdd", "LbTel"});
    if (!ticks.isTicked(QStringLiteral("WarPrint")))
        hideControls(layout, {"Label29", "Label30", "Label31", "Label32", "Line1"});
    // The viewer prints no balance.
    if (ticks.isTicked(QStringLiteral("Prp")) && call.sourceKind == 0) {
        layout.setCaption(QStringLiteral("Label28"), money(call.balance.before));
        layout.setCaption(QStringLiteral("Label33"), money(call.balance.received));
        layout.setCaption(QStringLiteral("Label39"), money(call.balance.withDocument()));
        layout.setCaption(QStringLiteral("Label34"), money(call.balance.after));
    } else {
        // Label35 to Label38 and LINE9 get no caption here, but they have to disappear along with
        // the four amounts.
        hideControls(layout, {"Label28", "Label33", "Label34", "Label35", "Label36", "Label37",
                              "Label38", "Label39", "LINE9"});
    }
    checkPageFits(layout, layout.printableTwips());
    // The report is rendered here from parent and child groups, whereas DocumentRun hands
    // finishDocument() a single flat query for its lines.
    finishDocument(context, renderReport(layout, data, context.today), call.printTwice ? 2 : 1);
}

} // namespace vz::printing
