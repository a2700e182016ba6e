#include "shell/StockExports.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/ProgressDisplay.h"
#include "platform/SheetWriter.h"
#include "platform/WaitCursor.h"
#include "shell/MainCommands.h"
#include "shell/ProgressBarDisplay.h"

#include <QCoreApplication>
#include <QDir>
#include <functional>
#include <optional>
#include <stdexcept>

namespace vz {

namespace {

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
constexpr int kTotalColumn = 8;

// Shows the progress bar at 0 for the run and hides it, back at 0, however the run ends.
class ProgressShown {
public:
    explicit ProgressShown(ProgressDisplay& progress) : m_progress(progress)
    {
        m_progress.setVisible(true);
        m_progress.setValue(0);
    }
    ~ProgressShown()
    {
        m_progress.setVisible(false);
        m_progress.setValue(0);
    }
    ProgressShown(const ProgressShown&) = delete;
    ProgressShown& operator=(const ProgressShown&) = delete;

private:
    ProgressDisplay& m_progress;
};

struct StockSheet {
    QString fileName;
    std::function<void(SheetWriter&)> header;
    QString statement; // the item rows, with '?' placeholders
    Params params;
};

void putValue(SheetWriter& sheet, int row, int column, const Value& value)
{
    switch (value.kind()) {
    case Value::Kind::Integer:
    case Value::Kind::Real:
        sheet.setNumber(row, column, value.toDouble());
        break;
    case Value::Kind::Text:
        sheet.setText(row, column, value.toText());
        break;
    case Value::Kind::Date:
    case Value::Kind::DateTime:
        sheet.setDate(row, column, value.toDate());
        break;
    default: // Null and the kinds no item column holds stay empty
        break;
    }
}

// Fills the sheet and writes the workbook; the number of items copied. Throws on any failure,
// with nothing written.
int writeStockSheet(AppSession& session, ProgressDisplay& progress, const StockSheet& layout)
{
    Database& db = session.db();
    SheetWriter sheet;
    layout.header(sheet);

    QList<QList<Value>> items;
    QSqlQuery query = db.exec(layout.statement, layout.params);
    while (query.next()) {
        QList<Value> item;
        for (int column = 0; column < kColumnNames.size(); ++column)
            item << db.read(query, column);
        items << item;
    }
    progress.setMaximum(int(kColumnNames.size() * items.size()));

    for (int column = 0; column < kColumnNames.size(); ++column)
        sheet.setText(kHeadingRow, column + 1, kColumnNames[column]);
    int cells = 0;
    double total = 0;
    for (int i = 0; i < items.size(); ++i) {
        for (int column = 0; column < kColumnNames.size(); ++column) {
            const Value& value = items[i][column];
            putValue(sheet, kHeadingRow + 1 + i, column + 1, value);
            if (column + 1 == kTotalColumn && value.isNumber())
                total += value.toDouble();
            progress.setValue(++cells);
        }
    }
    const int count = int(items.size());
    sheet.setText(count + 8, 1, QStringLiteral("TOTAL:"));
    // The sum's value goes with the formula for readers that show stored results as they are.
    sheet.setFormula(count + 8, kTotalColumn, QStringLiteral("=SUM(h6:h%1)").arg(count + 7), total);

    const QString folder = session.services.paths.path(AppPaths::Path::ExcelFolder);
    if (!AppPaths::ensureFolder(folder))
        throw std::runtime_error("cannot create " + folder.toStdString());
    QString error;
    if (!sheet.save(QDir(folder).filePath(layout.fileName), &error))
        throw std::runtime_error(error.toStdString());
    return count;
}

void reportFailure(UiPrompt& prompt)
{
    prompt.message(PromptIcon::Critical, QStringLiteral("MS Office"),
                   QStringLiteral("You do not have Excell installed on your computer"));
}

void runStockSheet(AppSession& session, ProgressDisplay& progress, const StockSheet& layout)
{
    std::optional<int> copied;
    {
        ProgressShown shown(progress);
        WaitCursor cursor;
        // Lets the bar and the pointer show; user input waits until the export is done.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        try {
            copied = writeStockSheet(session, progress, layout);
        } catch (const std::exception&) {
        }
    }
    UiPrompt& prompt = session.services.prompt;
    if (!copied) {
        reportFailure(prompt);
        return;
    }
    prompt.message(PromptIcon::None, QString(),
                   QStringLiteral("Copied ") + QString::number(*copied) +
                       QStringLiteral(" values."));
}

} // namespace

void exportStockToExcel(AppSession& session, ProgressDisplay& progress)
{
    const QDate today = session.services.clock.today();
    StockSheet layout;
    layout.fileName = QStringLiteral("Stock.xlsx");
    layout.header = [today](SheetWriter& sheet) {
        sheet.setText(1, 3, QStringLiteral("STOCK REPORT"));
        sheet.setText(5, 1, QStringLiteral("Date:"));
        sheet.setDate(5, 2, today);
    };
    layout.statement = kItemColumns + QStringLiteral("where STOCK+BONUS>0 order by ItemName");
    runStockSheet(session, progress, layout);
}

void exportCompanyStockToExcel(AppSession& session, ProgressDisplay& progress)
{
    const std::optional<QString> typed = session.services.prompt.input(
        QStringLiteral("Company Report"), QStringLiteral("Enter company code, please"),
        QStringLiteral("1"));
    bool isCode = false;
    const qint16 code = typed ? typed->trimmed().toShort(&isCode) : 0;
    if (!isCode) {
        reportFailure(session.services.prompt);
        return;
    }
    const QDate today = session.services.clock.today();
    StockSheet layout;
    layout.fileName = QStringLiteral("CStock.xlsx");
    layout.header = [&session, today, code](SheetWriter& sheet) {
        const QString name =
            GetFieldValue(session.db(), QStringLiteral("company"), QStringLiteral("Name"),
                          QStringLiteral("Sno=?"), {Value(int(code))})
                .textOr(QString());
        sheet.setText(1, 3, QStringLiteral("COMAPNY WISE STOCK"));
        sheet.setText(5, 1, QStringLiteral("Company Name : ") + name);
        sheet.setText(5, 6, QStringLiteral("Date:"));
        sheet.setDate(5, 7, today);
    };
    layout.statement = kItemColumns + QStringLiteral("where cmp=? order by ItemName");
    layout.params = {Value(int(code))};
    runStockSheet(session, progress, layout);
}

void wireStockExports(MainCommands& commands, AppSession& session, QProgressBar* progressBar)
{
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
