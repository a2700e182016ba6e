/*
 * Builds the SQL for expenses and their heads and runs the writes. Conditions travel as
 * `BoundQuery` pieces, SQL text plus its values, which the row and total functions place behind
 * their own WHERE. Writes to expenses, and adding or changing a head, run inside a `Transaction`
 * that is committed as the last step, so an exception on the way skips the commit. Head codes are
 * stored as text but ordered, compared and checked for duplicates by their number, so "5" and "05"
 * are the same code.
 */
#include "accounts/ExpenseStore.h"

#include "data/Database.h"
#include "data/DbHelpers.h"
#include "data/Money.h"
#include "data/TextNumber.h"
#include "data/Transaction.h"

#include <QRegularExpression>

#include <set>

namespace vz::accounts {

namespace {

bool stored(Database& db, qint32 number)
{
    // A new entry carries the number 0, which is answered here without asking the database.
    return number > 0 &&
           !db.scalar(QStringLiteral("SELECT SNO FROM Expenses WHERE SNO = ?"), {Value(number)})
                .isEmpty();
}

QString headColumn(int column)
{
    // Column names cannot be bound as values, so they go into the SQL text. Mapping the column
    // number here keeps that text to these two names: 0 is the code, anything else the name.
    return column == 0 ? QStringLiteral("EHead") : QStringLiteral("HName");
}

// Codes are text; they are put in the order of their numbers.
QString headOrder(Database& db)
{
    return db.dialect().leadingNumber(QStringLiteral("EHead")) + QStringLiteral(", EHead");
}

} // namespace

QString headCode(const QString& line)
{
    // A head line starts with a code of up to three characters; a shorter code is followed by
    // blanks, which the trim removes. "5    Rent" gives "5".
    return line.left(3).trimmed();
}

QString headName(const QString& line)
{
    // Position 3 right after the longest code is skipped as a blank, and further blanks are
    // trimmed: "123    Fuel" gives "Fuel".
    return line.mid(4).trimmed();
}

qint32 saveExpense(Database& db, const ExpenseEntry& entry,
                   const std::function<void()>& beforeCommit)
{
    // An amount over the limit is refused before the transaction starts.
    requireAmountWithinLimit(entry.amount, QStringLiteral("The amount"));
    Transaction tx(db);
    qint32 number = entry.number;
    // The order matches the placeholders of both statements below. The number is appended last,
    // where it serves as the WHERE value of the update and as the `SNO` of the insert.
    const QList<Value> values = {Value(entry.date), Value(entry.head), Value(entry.headName),
                                 Value(entry.details), Value(entry.amount)};
    // The database decides, not the caller's number alone: an entry whose expense has been deleted
    // meanwhile is inserted again under a new number.
    if (stored(db, number)) {
        db.exec(QStringLiteral("UPDATE Expenses SET dat = ?, EHead = ?, HName = ?, Details = ?, "
                               "Amount = ? WHERE SNO = ?"),
                values + QList<Value>{Value(number)});
    } else {
        // The number is taken inside the transaction that inserts it; callers must use the
        // returned one, as it can differ from a number shown earlier.
        number = NextNumber(db, QStringLiteral("Expenses"), QStringLiteral("SNO"));
        db.exec(QStringLiteral("INSERT INTO Expenses (dat, EHead, HName, Details, Amount, SNO) "
                               "VALUES (?, ?, ?, ?, ?, ?)"),
                values + QList<Value>{Value(number)});
    }
    // Runs after the write but before the commit, so a hook that throws keeps the change from
    // being committed.
    if (beforeCommit)
        beforeCommit();
    tx.commit();
    return number;
}

bool deleteExpense(Database& db, qint32 number, const std::function<void()>& beforeCommit)
{
    Transaction tx(db);
    // Nothing has been written yet, so leaving without a commit loses nothing, and the hook does
    // not run.
    if (!stored(db, number))
        return false;
    db.exec(QStringLiteral("DELETE FROM Expenses WHERE SNO = ?"), {Value(number)});
    if (beforeCommit)
        beforeCommit();
    tx.commit();
    return true;
}

bool expenseStored(Database& db, qint32 number)
{
    return CountRecords(db, QStringLiteral("Expenses"), QStringLiteral("SNO = ?"), {Value(number)})
               .numberOr(0) != 0;
}

qint32 nextExpenseNumber(Database& db)
{
    return NextNumber(db, QStringLiteral("Expenses"), QStringLiteral("SNO"));
}

BoundQuery expensesSince(const QDate& from)
{
    return {QStringLiteral("dat >= ?"), {Value(from)}};
}

BoundQuery expenseSearch(Database& db, const ExpenseSearch& search)
{
    // "1 = 1" is true for every row, so each tick can append its part with AND, and a search
    // without ticks finds all expenses. Both end dates are included.
    BoundQuery where{QStringLiteral("1 = 1"), {}};
    if (search.byDate) {
        where.sql += QStringLiteral(" AND dat >= ? AND dat <= ?");
        where.params << Value(search.from) << Value(search.to);
    }
    // The head is matched by the number its line begins with, not by its name: "12    Rent" gives
    // "12  " and so 12. Expenses stored under an earlier name of that code are found too.
    if (search.byHead) {
        where.sql += QStringLiteral(" AND %1 = ?").arg(db.dialect().leadingNumber("EHead"));
        where.params << Value(qint64(Val(search.headLine.left(4))));
    }
    return where;
}

BoundQuery expenseGridRows(const BoundQuery& where)
{
    // `ExpenseBook` reads the grid's cells by position, so a column added or moved here needs the
    // same change there.
    return {QStringLiteral("SELECT SNO, dat AS Dated, EHead AS HD, HName AS Name, Details, Amount "
                           "FROM Expenses WHERE ") +
                where.sql + QStringLiteral(" ORDER BY SNO"),
            where.params};
}

BoundQuery expenseReportRows(const BoundQuery& where)
{
    return {QStringLiteral("SELECT SNO, dat, EHead AS HD, HName AS Name, Details, Amount FROM "
                           "Expenses WHERE ") +
                where.sql + QStringLiteral(" ORDER BY SNO"),
            where.params};
}

QString expenseTotal(Database& db, const BoundQuery& where)
{
    return SumColumnText(db, QStringLiteral("SELECT Amount FROM Expenses WHERE ") + where.sql,
                         where.params);
}

std::vector<ExpenseHeadRow> expenseHeads(Database& db)
{
    // The row identity comes first, followed by code and name; `storedHead` reads the RETURNING
    // rows in the same order.
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1, EHead, HName FROM ExpHead ORDER BY %2")
                              .arg(db.dialect().rowIdentity(), headOrder(db)));
    std::vector<ExpenseHeadRow> rows;
    while (q.next())
        rows.push_back(
            {db.read(q, 0), db.read(q, 1).textOr(QString()), db.read(q, 2).textOr(QString())});
    return rows;
}

BoundQuery expenseHeadList(Database& db, bool eachPairOnce)
{
    // The GROUP BY piece brings its own trailing blank, because the pattern has none between it
    // and ORDER BY.
    return {QStringLiteral("SELECT EHead, HName FROM ExpHead %1ORDER BY %2")
                .arg(eachPairOnce ? QStringLiteral("GROUP BY EHead, HName ") : QString(),
                     headOrder(db)),
            {}};
}

namespace {

std::optional<ExpenseHeadRow> storedHead(Database& db, QSqlQuery q)
{
    // No row means the statement changed nothing, for example an update of a head that no longer
    // exists, and the caller gets `nullopt`.
    if (!q.next())
        return std::nullopt;
    return ExpenseHeadRow{db.read(q, 0), db.read(q, 1).textOr(QString()),
                          db.read(q, 2).textOr(QString())};
}

} // namespace

namespace {

// A head's code is a whole number of up to three digits; the pick lists and the searches read
// it as one.
constexpr int kLargestHeadCode = 999;

std::optional<int> headCodeNumber(const QString& text)
{
    // Only the digits 0 to 9 pass, so signs, decimals and letters are refused. Blanks around the
    // code are ignored, and leading zeros do not count: " 007 " gives 7.
    static const QRegularExpression threeDigits(QStringLiteral("^[0-9]{1,3}$"));
    const QString code = text.trimmed();
    if (!threeDigits.match(code).hasMatch())
        return std::nullopt;
    return code.toInt();
}

// Refuses a code cell that is empty or no number, as the message the grid shows.
void checkHeadCode(int column, const QString& text)
{
    // Names have no required form, so only the code column is checked.
    if (column != 0)
        return;
    if (text.trimmed().isEmpty())
        throw ValueError("An expense head needs a code. Type its code, a number of up to three "
                         "digits, please.");
    if (!headCodeNumber(text))
        throw ValueError("The code of an expense head is a number of up to three digits. \"" +
                         text.trimmed().toStdString() + "\" is not.");
}

// Refuses a code another head has, compared as the pick lists and searches compare codes: by
// their numbers. `rowId` is the head being changed (empty for a new one).
void checkHeadCodeFree(Database& db, int column, const QString& text, const Value& rowId)
{
    if (column != 0)
        return;
    // `checkHeadCode` must have passed the same text before, since the number is used below
    // without testing that there is one.
    const std::optional<int> code = headCodeNumber(text);
    QString sql = QStringLiteral("SELECT HName FROM ExpHead WHERE %1 = ?")
                      .arg(db.dialect().leadingNumber(QStringLiteral("EHead")));
    QList<Value> params{Value(*code)};
    // Leaves out the head being changed, so its own code can be typed again or rewritten from "5"
    // to "05" without clashing with itself.
    if (!rowId.isEmpty()) {
        sql += QStringLiteral(" AND %1 <> ?").arg(db.dialect().rowIdentity());
        params << rowId;
    }
    QSqlQuery q = db.exec(sql, params);
    if (!q.next())
        return;
    const QString name = db.read(q, 0).textOr(QString()).trimmed();
    const QString holder = name.isEmpty() ? QStringLiteral("a head without a name")
                                          : QStringLiteral("the head \"%1\"").arg(name);
    // The name is filled in last, so a percent sign and digit inside it are not taken for a
    // placeholder.
    throw ValueError(QStringLiteral("Code %1 is already the code of %2. Type another code, please.")
                         .arg(*code)
                         .arg(holder)
                         .toStdString());
}

} // namespace

QString nextExpenseHeadCode(Database& db)
{
    std::set<int> used;
    QSqlQuery q = db.exec(QStringLiteral("SELECT EHead FROM ExpHead"));
    while (q.next()) {
        // Stored codes that are not numbers of up to three digits are passed over and do not
        // affect the next code.
        if (const std::optional<int> code = headCodeNumber(db.read(q, 0).textOr(QString())))
            used.insert(*code);
    }
    // One above the largest code, so gaps are left alone at first: 1, 2 and 5 give 6, and an empty
    // table gives 1.
    int next = used.empty() ? 1 : *used.rbegin() + 1;
    // Past the largest code the lowest one unused is free.
    if (next > kLargestHeadCode) {
        // With 1, 2 and 999 in use the code above would be 1000, so the count starts over and
        // stops at 3.
        next = 1;
        while (used.count(next) != 0)
            ++next;
    }
    return QString::number(next);
}

std::optional<ExpenseHeadRow> setExpenseHeadColumn(Database& db, const Value& rowId, int column,
                                                   const QString& text)
{
    // The form of the code is checked first, without the database; whether it is taken is looked
    // up inside the transaction that writes it.
    checkHeadCode(column, text);
    Transaction tx(db);
    checkHeadCodeFree(db, column, text, rowId);
    // RETURNING hands back the row as it now stands, so the grid can show the stored values
    // without a second query.
    std::optional<ExpenseHeadRow> stored =
        storedHead(db, db.exec(QStringLiteral("UPDATE ExpHead SET %1 = ? WHERE %2 = ? "
                                              "RETURNING %2, EHead, HName")
                                   .arg(headColumn(column), db.dialect().rowIdentity()),
                               {Value(text), rowId}));
    tx.commit();
    return stored;
}

std::optional<ExpenseHeadRow> addExpenseHead(Database& db, int column, const QString& text)
{
    checkHeadCode(column, text);
    Transaction tx(db);
    // A head begun by its code is stored without a name for now; the name arrives later through
    // `setExpenseHeadColumn`.
    if (column == 0) {
        checkHeadCodeFree(db, column, text, Value());
        std::optional<ExpenseHeadRow> added =
            storedHead(db, db.exec(QStringLiteral("INSERT INTO ExpHead (EHead) VALUES (?) "
                                                  "RETURNING %1, EHead, HName")
                                       .arg(db.dialect().rowIdentity()),
                                   {Value(text)}));
        tx.commit();
        return added;
    }
    // A head begun by its name takes the next free code, which the clerk may change.
    std::optional<ExpenseHeadRow> added =
        storedHead(db, db.exec(QStringLiteral("INSERT INTO ExpHead (EHead, HName) VALUES (?, ?) "
                                              "RETURNING %1, EHead, HName")
                                   .arg(db.dialect().rowIdentity()),
                               {Value(nextExpenseHeadCode(db)), Value(text)}));
    tx.commit();
    return added;
}

bool deleteExpenseHead(Database& db, const Value& rowId, qint64 code)
{
    // Expenses keep the head's code, so they are counted by its number: a stored "05" also holds
    // back the deletion of head 5. Nothing is deleted when one is found.
    if (CountRecords(db, QStringLiteral("Expenses"),
                     db.dialect().leadingNumber(QStringLiteral("EHead")) + QStringLiteral(" = ?"),
                     {Value(code)})
            .numberOr(0) > 0)
        return false;
    db.exec(QStringLiteral("DELETE FROM ExpHead WHERE %1 = ?").arg(db.dialect().rowIdentity()),
            {rowId});
    // True says that no expense held the head back; it does not tell whether a row was there to
    // delete.
    return true;
}

} // namespace vz::accounts
