/*
 * Works out the running month's figures and merges them into the rows of a year report already
 * read. The stored month row is read first for its carried-over sums, then the figures are worked,
 * then the year is found or added, and last the month is replaced or inserted in it. Parent rows
 * and child tables are paired by index, so each change to one list is made in the other too.
 */
#include "data/YearReportRows.h"

#include "data/CashBook.h"
#include "data/Database.h"
#include "data/IgnoringErrors.h"

#include <QSqlQuery>

namespace vz {

namespace {

// The columns of the command's month rows, in its order.
const QStringList kMonthColumns = {
    QStringLiteral("Yr"),     QStringLiteral("Mont"),  QStringLiteral("Sal"),
    QStringLiteral("Prof"),   QStringLiteral("Exp"),   QStringLiteral("NETP"),
    QStringLiteral("Assets"), QStringLiteral("Liab"),  QStringLiteral("NetAss")};

// Sums as the statement works them: a Null on either side gives a Null.
Value plus(const Value& a, const Value& b)
{
    if (a.isNull() || b.isNull())
        return Value::null();
    return Value(a.toDouble() + b.toDouble());
}

Value minus(const Value& a, const Value& b)
{
    if (a.isNull() || b.isNull())
        return Value::null();
    return Value(a.toDouble() - b.toDouble());
}

// A Null or a text that is no number never matches, so such rows are passed over when a year or
// month is looked for.
bool sameNumber(const Value& value, int number)
{
    return !value.isNull() && value.readsAsNumber() && value.toDouble() == number;
}

} // namespace

ReportResult withRunningMonth(Database& db, ReportResult stored, const QDate& today,
                              bool closingDataOpen)
{
    if (closingDataOpen)
        return stored;
    const int year = today.year();
    const int month = today.month();

    // The month's stored row keeps what a closing moved into it (csale, cprofit, and the
    // expenses once the month's closing took them).
    int storedRows = 0;
    // Zeros, not Nulls: without a stored row the sums are then the worked figures alone. A Null
    // read from a stored row does make the sum Null, as plus() carries it on.
    Value csale(0.0);
    Value cprofit(0.0);
    Value storedExpenses = Value::null();
    ignoringErrors(db, [&] {
        QSqlQuery q = db.exec(QStringLiteral("SELECT csale, cprofit, Exp FROM YearRep WHERE "
                                             "mont = ? AND Yr = ?"),
                              {Value(month), Value(year)});
        while (q.next()) {
            // A second row settles the matter, so reading stops there and the report is returned
            // as stored below.
            if (++storedRows > 1)
                break;
            csale = db.read(q, 0);
            cprofit = db.read(q, 1);
            storedExpenses = db.read(q, 2);
        }
    });
    if (storedRows > 1)
        return stored;

    const MonthSummaryFigures f = monthSummaryFigures(db, today);
    const Value sale(f.sale);
    const Value profit(f.profit);
    // Stored expenses count only when the month has its one row and its expenses are closed;
    // otherwise the figure worked now is used.
    const Value expenses = storedRows == 1 && f.expensesClosed ? storedExpenses : Value(f.expenses);
    const Value assets(f.assets);
    const Value liabilities(f.liabilities);
    // Keys are in lower case because the columns are looked up by their lower-case names below.
    const QHash<QString, Value> worked = {
        {QStringLiteral("yr"), Value(year)},
        {QStringLiteral("mont"), Value(month)},
        {QStringLiteral("sal"), plus(sale, csale)},
        {QStringLiteral("prof"), plus(profit, cprofit)},
        {QStringLiteral("exp"), expenses},
        {QStringLiteral("netp"), minus(plus(profit, cprofit), expenses)},
        {QStringLiteral("assets"), assets},
        {QStringLiteral("liab"), liabilities},
        {QStringLiteral("netass"), minus(assets, liabilities)},
    };

    // The year's parent row, added in its place when the year has no stored row.
    ReportTable& parent = stored.parent;
    if (parent.columns.isEmpty())
        parent.columns = QStringList{QStringLiteral("yr")};
    // Gives every year row a child table, so that the index found below is valid in both lists.
    stored.children.resize(size_t(parent.rows.size()));
    int at = -1;
    int insertAt = int(parent.rows.size());
    for (int r = 0; r < parent.rows.size(); ++r) {
        const Value shown = parent.rows.at(r).value(0);
        if (sameNumber(shown, year)) {
            at = r;
            break;
        }
        // Remembers the first later year only. For 2022 among 2021 and 2023 insertAt becomes 1;
        // with no later year it stays at the end.
        if (!shown.isNull() && shown.readsAsNumber() && shown.toDouble() > year &&
            insertAt == int(parent.rows.size()))
            insertAt = r;
    }
    if (at < 0) {
        QList<Value> row;
        for (qsizetype c = 0; c < parent.columns.size(); ++c)
            row << (c == 0 ? Value(year) : Value::null());
        parent.rows.insert(insertAt, row);
        // Inserted at the same index as the parent row; otherwise the years after it would show
        // each other's months.
        stored.children.insert(stored.children.begin() + insertAt, ReportTable{});
        at = insertAt;
    }

    // The month's row in its year, in place of the stored one or before the next month.
    ReportTable& months = stored.children[size_t(at)];
    if (months.columns.isEmpty())
        months.columns = kMonthColumns;
    QList<Value> row;
    // The row follows the table's own column order, and a column with no worked figure gets Null.
    for (const QString& column : std::as_const(months.columns))
        row << worked.value(column.toLower(), Value::null());
    const int monthColumn = months.column(QStringLiteral("Mont"));
    int place = int(months.rows.size());
    for (int r = 0; r < months.rows.size(); ++r) {
        // Without a month column nothing matches and the row goes to the end.
        const Value shown = monthColumn < 0 ? Value() : months.rows.at(r).value(monthColumn);
        if (sameNumber(shown, month)) {
            months.rows[r] = row;
            return stored;
        }
        if (!shown.isNull() && shown.readsAsNumber() && shown.toDouble() > month &&
            place == int(months.rows.size()))
            place = r;
    }
    months.rows.insert(place, row);
    return stored;
}

} // namespace vz
