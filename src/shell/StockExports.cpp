/*
 * Writes two stock lists to Excel workbooks, one of items in stock and one of a single company's
 * items. Each export function describes its sheet in a StockSheet and passes it to runStockSheet,
 * where forms::runSheetExport provides the database and the progress display for writeStockSheet.
 * That function writes the header, reads the rows into memory, puts the headings, rows and total
 * on the sheet and saves it as its last step. wireStockExports ties both exports to their menu
 * commands.
 */
#include "shell/StockExports.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/ProgressDisplay.h"
#include "forms/SheetExport.h"
#include "platform/SheetWriter.h"
#include "shell/MainCommands.h"
#include "shell/ProgressBarDisplay.h"

#include <functional>
#include <optional>
#include <stdexcept>

namespace vz {

namespace {

// Rows are read by position, so these eight columns must stay in the order of kColumnNames. The
// space at the end lets each export append its own where clause.
const QString kItemColumns =
    QStringLiteral("select ItemCode as CODE,ItemName as NAME,Perpr as COST,STP,STOCK,BONUS,STAX,"
                   "perpr*Stock as NetAmt from Stock ");
// Written as the headings rather than read from the result, because PostgreSQL folds the
// aliases to lower case.
const QStringList kColumnNames = {QStringLiteral("CODE"),  QStringLiteral("NAME"),
                                  QStringLiteral("COST"),  QStringLiteral("STP"),
                                  QStringLiteral("STOCK"), QStringLiteral("BONUS"),
                                  QStringLiteral("STAX"),  QStringLiteral("NetAmt")};
constexpr int kHeadingRow = 6;
// Column 8 is NetAmt, which is column H on the sheet. The total formula spells that letter out, so
// moving the column means changing both.
constexpr int kTotalColumn = 8;

struct StockSheet {
    QString title; // the wait box's
    QString fileName;
    std::function<void(Database&, SheetWriter&)> header;
    QString statement; // the item rows, with '?' placeholders
    Params params;
};

// Fills the sheet and writes the workbook; the number of items copied. Throws on any failure,
// with nothing written.
int writeStockSheet(AppSession& session, Database& db, ProgressDisplay& progress,
                    const StockSheet& layout)
{
    SheetWriter sheet;
    layout.header(db, sheet);

    QList<QList<Value>> items;
    QSqlQuery query = db.exec(layout.statement, layout.params);
    while (query.next()) {
        QList<Value> item;
        for (int column = 0; column < kColumnNames.size(); ++column)
            item << db.read(query, column);
        items << item;
    }
    for (int column = 0; column < kColumnNames.size(); ++column)
        sheet.setText(kHeadingRow, column + 1, kColumnNames[column]);
    const double total = forms::putRows(sheet, progress, kHeadingRow + 1, items, kTotalColumn);
    // With 3 items the rows fill 7 to 9, the total goes to row 11 and its formula is SUM(h6:h10).
    // The range takes in the heading in row 6 and the blank row 10, which SUM ignores as text and
    // empty cells. With no items the total stands in row 8.
    const int count = int(items.size());
    sheet.setText(count + 8, 1, QStringLiteral("TOTAL:"));
    // The sum's value goes with the formula for readers that show stored results as they are.
    sheet.setFormula(count + 8, kTotalColumn, QStringLiteral("=SUM(h6:h%1)").arg(count + 7), total);

    forms::saveInExcelFolder(session, sheet, layout.fileName);
    return count;
}

void runStockSheet(AppSession& session, ProgressDisplay& progress, const StockSheet& layout)
{
    forms::runSheetExport(session, progress, layout.title,
                          [&](Database& db, ProgressDisplay& copying) {
                              return writeStockSheet(session, db, copying, layout);
                          });
}

} // namespace

void exportStockToExcel(AppSession& session, ProgressDisplay& progress)
{
    const QDate today = session.services.clock.today();
    StockSheet layout;
    layout.title = QStringLiteral("Stock Report");
    layout.fileName = QStringLiteral("Stock.xlsx");
    layout.header = [today](Database&, SheetWriter& sheet) {
        sheet.setText(1, 3, QStringLiteral("STOCK REPORT"));
        sheet.setText(5, 1, QStringLiteral("Date:"));
        sheet.setDate(5, 2, today);
    };
    // An item with stock 0 and bonus 5 is listed, but with a NetAmt of 0, because the bonus is not
    // priced. Stock -5 with bonus 3 is left out, as is an item where either figure is null, since
    // the sum is then null.
    layout.statement = kItemColumns + QStringLiteral("where STOCK+BONUS>0 order by ItemName");
    runStockSheet(session, progress, layout);
}

void exportCompanyStockToExcel(AppSession& session, ProgressDisplay& progress)
{
    const std::optional<QString> typed = session.services.prompt.input(
        QStringLiteral("Company Report"), QStringLiteral("Enter company code, please"),
        QStringLiteral("1"));
    // An empty optional ends the export without a message, while an empty text goes on to the
    // number check and gets the warning.
    if (!typed)
        return;
    bool isCode = false;
    // The text " 12 " gives 12, while "1.5", "abc" and 40000 fail the conversion. Zero and
    // negative numbers pass and go into the query as they are.
    const qint16 code = typed->trimmed().toShort(&isCode);
    if (!isCode) {
        session.services.prompt.message(
            PromptIcon::Warning, QStringLiteral("Company Report"),
            QStringLiteral("The company code must be a number, a whole one up to 32767."));
        return;
    }
    const QDate today = session.services.clock.today();
    StockSheet layout;
    layout.title = QStringLiteral("Company Report");
    layout.fileName = QStringLiteral("CStock.xlsx");
    // The name is looked up when the header is written, on the database handed to the export, so
    // it comes from the same data as the rows.
    layout.header = [today, code](Database& db, SheetWriter& sheet) {
        const QString name = GetFieldValue(db, QStringLiteral("company"), QStringLiteral("Name"),
                                           QStringLiteral("Sno=?"), {Value(int(code))})
                                 .textOr(QString());
        sheet.setText(1, 3, QStringLiteral("COMAPNY WISE STOCK"));
        sheet.setText(5, 1, QStringLiteral("Company Name : ") + name);
        sheet.setText(5, 6, QStringLiteral("Date:"));
        sheet.setDate(5, 7, today);
    };
    // Unlike the full stock list this has no condition on quantity, so the company's items with
    // zero or negative stock appear too.
    layout.statement = kItemColumns + QStringLiteral("where cmp=? order by ItemName");
    layout.params = {Value(int(code))};
    runStockSheet(session, progress, layout);
}

void wireStockExports(MainCommands& commands, AppSession& session, QProgressBar* progressBar)
{
    // The handlers keep a reference to the session and the bare progress bar pointer, so both must
    // outlive the commands. Each run makes its own display around the bar.
    commands.setHandler(QStringLiteral("mnuStockEx"), [&session, progressBar] {
        ProgressBarDisplay progress(progressBar);
        exportStockToExcel(session, progress);
    });
    commands.setHandler(QStringLiteral("mnuCstock"), [&session, progressBar] {
        ProgressBarDisplay progress(progressBar);
        exportCompanyStockToExcel(session, progress);
    });
}

} // namespace vz
