/*
 * Lists company stock in rows of up to three items and shows it as a report by way of the work
 * table General1. open() fills the company list and clicked() passes the window's controls on to
 * the choice or to showReport(). showReport() reads the choice from the screen first and only then
 * builds a request. That request's prepare step writes the rows with writeCompanyStockLines() and
 * afterwards runs the report command with the same workstation key. The key ties the two together,
 * so both must use the same one.
 */
#include "stock/CompanyStockReport.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/ReportCommands.h"
#include "data/ReportFilling.h"
#include "data/RowInserts.h"
#include "data/Transaction.h"
#include "forms/OptionGroup.h"
#include "forms/ReportRun.h"

namespace vz::stock {

namespace {

const QString kAllCompanies = QStringLiteral("Option1");
const QString kSelectedCompany = QStringLiteral("Option2");
const QString kCompanyList = QStringLiteral("Combo1");
const QString kShowCompanyStock = QStringLiteral("Command4");

// Built on the first call and shared from then on. showReport() takes a chosen() of 0 as all
// companies, so kAllCompanies has to stay first in the group.
const forms::OptionGroup& companyStockChoice()
{
    static const forms::OptionGroup options({kAllCompanies, kSelectedCompany});
    return options;
}

struct CompanyStockItem {
    Value code;
    Value name;
    Value stock;
};

// One printed line: a company and up to three of its items.
struct CompanyStockLine {
    Value company;
    Value companyName;
    QList<CompanyStockItem> items;
};

// A stored number as the text column takes it; a Null stays Null.
Value asLineText(const Value& value)
{
    // Empty text becomes Null as well, so a blank name and a missing one are stored alike.
    return value.isNull() || value.isEmpty() ? Value::null() : Value(value.toText());
}

} // namespace

// Reads the whole result into memory, grouped into lines, before it touches General1. The inner
// join leaves out companies without stock rows and stock rows whose company is gone.
int writeCompanyStockLines(Database& db, const QString& workstationKey,
                           std::optional<qint32> company)
{
    QString sql = QStringLiteral(
        "SELECT company.SNO, company.Name, stock.ItemCode, stock.ItemName, stock.Stock FROM "
        "company INNER JOIN stock ON company.SNO = stock.Cmp");
    QList<Value> params;
    // The placeholder and its parameter are added together, so the statement for all companies
    // runs with an empty parameter list.
    if (company) {
        sql += QStringLiteral(" WHERE company.SNO = ?");
        params << Value(*company);
    }
    // The item code settles the order of items that share a name, on either engine.
    sql += QStringLiteral(" ORDER BY company.SNO, stock.ItemName, stock.ItemCode");

    QList<CompanyStockLine> lines;
    {
        QSqlQuery q = db.exec(sql, params);
        // Comparing with the row before is enough to find a new company, because the rows come
        // sorted by company code. A company with seven items gets lines of 3, 3 and 1.
        Value previous;
        while (q.next()) {
            const Value code = db.read(q, 0);
            // Each company starts a line of its own; a line takes three items.
            if (lines.isEmpty() || code.toText() != previous.toText() ||
                lines.last().items.size() == 3)
                lines.append({code, db.read(q, 1), {}});
            lines.last().items.append({db.read(q, 2), db.read(q, 3), db.read(q, 4)});
            previous = code;
        }
    }

    Transaction transaction(db);
    // Runs even when no line was found, so an empty result also clears what this workstation's
    // last report left behind.
    db.exec(QStringLiteral("DELETE FROM General1 WHERE CompN = ?"), {Value(workstationKey)});
    // The order must match the values pushed below: two for the row, two for the company, then
    // three groups of code, name and stock, 13 in all.
    const QStringList columns = {"SNO", "CompN", "A1", "A2", "B2", "C2", "B1",
                                 "D2",  "E2",    "C1", "F2", "G2", "D1"};
    insertRows(db, QStringLiteral("General1"), columns, size_t(lines.size()), [&](size_t i) {
        const CompanyStockLine& line = lines.at(qsizetype(i));
        QList<Value> values = {Value(qint64(i) + 1), Value(workstationKey),
                               asLineText(line.company), asLineText(line.companyName)};
        // Unused slots are filled with Nulls to keep 13 values in each row. A line with one item
        // has 4 values, 3 for the item and 6 Nulls.
        for (int slot = 0; slot < 3; ++slot) {
            if (slot < line.items.size()) {
                const CompanyStockItem& item = line.items.at(slot);
                values << asLineText(item.code) << asLineText(item.name) << asLineText(item.stock);
            } else {
                values << Value::null() << Value::null() << Value::null();
            }
        }
        return values;
    });
    transaction.commit();
    return int(lines.size());
}

CompanyStockReport::CompanyStockReport(AppSession& session, forms::WindowHooks hooks)
    : m_session(session), m_hooks(std::move(hooks))
{
}

void CompanyStockReport::open()
{
    // The code is selected after the name because chosenCompany() reads it from the end of the
    // entry.
    const QStringList entries = ListItems(
        m_session.db(), QStringLiteral("SELECT Name, SNO FROM company ORDER BY Name"), {}, true);
    m_screen.setEntries(kCompanyList, entries);
    m_screen.setText(kCompanyList, entries.isEmpty() ? QString() : entries.first());
    companyStockChoice().choose(m_screen, kSelectedCompany);
    // The choice was made here without going through clicked(), which otherwise shows or hides the
    // list, so the list is shown explicitly.
    m_screen.setVisible(kCompanyList, true);
}

void CompanyStockReport::clicked(const QString& control)
{
    if (companyStockChoice().contains(control)) {
        companyStockChoice().choose(m_screen, control);
        m_screen.setVisible(kCompanyList, control == kSelectedCompany);
    } else if (control == kShowCompanyStock) {
        showReport();
    }
}

std::optional<qint32> CompanyStockReport::chosenCompany() const
{
    // An entry is the name, six blanks and the code: the code is its last word.
    const QString entry = m_screen.trimmed(kCompanyList);
    bool ok = false;
    // For "Big Store      12" the last section is "12", so blanks within a name do no harm. The
    // entry is trimmed first, since a trailing blank would make the last section empty. Text that
    // is no number, or one beyond 32 bits, leaves ok false.
    const qint32 code = entry.section(QLatin1Char(' '), -1).toInt(&ok);
    if (entry.isEmpty() || !ok)
        return std::nullopt;
    return code;
}

void CompanyStockReport::showReport()
{
    forms::runReport(m_session, m_hooks.reports, [this]() -> std::optional<forms::ReportRequest> {
        std::optional<qint32> company;
        // With all companies chosen, company stays empty and the list's text is not looked at.
        if (companyStockChoice().chosen(m_screen) != 0) {
            company = chosenCompany();
            if (!company) {
                m_session.services.prompt.message(PromptIcon::Warning,
                                                  QStringLiteral("Company Wise Stock"),
                                                  QStringLiteral("Select a company first."));
                return std::nullopt;
            }
        }
        forms::ReportRequest request(QStringLiteral("rptCompStock3C"), {});
        // Every item's lines are written and read beside the window.
        request.preparing = QStringLiteral("Company Wise Stock");
        // Captures copies of the key and the code instead of this, and works on the Database it is
        // handed, so it needs nothing from the screen while it runs.
        request.prepare = [key = m_session.globals.workstationKey,
                           company](Database& db, forms::ReportRequest& asked) {
            // The rows must be written before the command below reads them back by the same key.
            writeCompanyStockLines(db, key, company);
            asked.data = toReportData(runReportCommand(db, QStringLiteral("CompGr"),
                                                       {{QStringLiteral("compn"), Value(key)}}),
                                      true);
        };
        return request;
    });
}

} // namespace vz::stock
