/*
 * Keeps a numbered list of printers in a table, one of them marked as the default, and mirrors
 * that default in the globals. markDefault() writes the mark to the table, and readDefault()
 * copies it from there to the globals. next() works the other way round: it starts from the number
 * in the globals and then writes its choice to the table. Adding and removing run in a
 * transaction, with the renumbering inside it.
 */
#include "data/PrinterQueue.h"

#include "data/Database.h"
#include "data/DbHelpers.h"
#include "data/RunGlobals.h"
#include "data/Transaction.h"

namespace vz::PrinterQueue {

namespace {

void readDefault(Database& db, RunGlobals& globals)
{
    QSqlQuery q = db.exec(QStringLiteral("select SNO, PrinterName from DefaultPrinter where Def=?"),
                          {Value::yesNo(true)});
    if (q.next()) {
        globals.defaultPrinterSno = int(db.read(q, 0).numberOr(0));
        globals.defaultPrinterName = db.read(q, 1).textOr(QString());
    } else {
        // With 0 here, next() goes on to look for number 1.
        globals.defaultPrinterSno = 0;
        globals.defaultPrinterName.clear();
    }
}

void markDefault(Database& db, int sno)
{
    // Clearing all rows first keeps the mark from staying on the former default.
    db.exec(QStringLiteral("update DefaultPrinter set Def=?"), {Value::yesNo(false)});
    db.exec(QStringLiteral("update DefaultPrinter set Def=? where SNO=?"),
            {Value::yesNo(true), Value(sno)});
}

} // namespace

QList<QPair<int, QString>> printers(Database& db)
{
    QList<QPair<int, QString>> out;
    QSqlQuery q =
        db.exec(QStringLiteral("select SNO, PrinterName from DefaultPrinter order by SNO"));
    while (q.next())
        out.append({int(db.read(q, 0).numberOr(0)), db.read(q, 1).textOr(QString())});
    return out;
}

bool add(Database& db, const QString& name)
{
    // The early return below leaves without a commit; only the check has run by then.
    Transaction transaction(db);
    if (RecordExists(db, QStringLiteral("DefaultPrinter"), QStringLiteral("SNO"),
                     QStringLiteral("PrinterName=?"), {Value(name)}))
        return false;
    const int sno = NextNumber(db, QStringLiteral("DefaultPrinter"), QStringLiteral("SNO"));
    db.exec(QStringLiteral("insert into DefaultPrinter (SNO, PrinterName, Def) values (?, ?, ?)"),
            {Value(sno), Value(name), Value::yesNo(false)});
    renumber(db);
    transaction.commit();
    return true;
}

void remove(Database& db, int sno, RunGlobals& globals)
{
    Transaction transaction(db);
    db.exec(QStringLiteral("delete from DefaultPrinter where SNO=?"), {Value(sno)});
    const bool noDefault =
        db.scalar(QStringLiteral("select count(*) from DefaultPrinter where Def=?"),
                  {Value::yesNo(true)})
            .numberOr(0) == 0;
    const QList<QPair<int, QString>> left = printers(db);
    // Marked before the renumbering, which changes SNO alone, so the mark travels with its row.
    if (noDefault && !left.isEmpty())
        markDefault(db, left.first().first);
    renumber(db);
    transaction.commit();
    // The default's number may have moved: with 1, 2, 3 queued and 3 the default, removing 1 turns
    // 3 into 2, and next() counts on from the number in the globals.
    readDefault(db, globals);
}

void renumber(Database& db)
{
    const QList<QPair<int, QString>> rows = printers(db);
    if (rows.size() < 2)
        return;
    // Numbers only go down and rows are taken in order, so a new number never meets a row still
    // to be renumbered; the name tells apart rows that share a number.
    for (int i = 0; i < rows.size(); ++i)
        db.exec(QStringLiteral("update DefaultPrinter set SNO=? where SNO=? and PrinterName=?"),
                {Value(i + 1), Value(rows[i].first), Value(rows[i].second)});
}

void setDefault(Database& db, int sno, RunGlobals& globals)
{
    markDefault(db, sno);
    readDefault(db, globals);
}

QString next(Database& db, RunGlobals& globals)
{
    const int following = globals.defaultPrinterSno + 1;
    const QString table = QStringLiteral("DefaultPrinter");
    int sno = 1;
    // With three printers and 3 the default, 4 is not found and sno stays 1.
    if (CountRecords(db, table, QStringLiteral("SNO=?"), {Value(following)}).numberOr(0) == 1)
        sno = following;
    globals.defaultPrinterSno = sno;
    globals.defaultPrinterName = GetFieldValue(db, table, QStringLiteral("PrinterName"),
                                               QStringLiteral("SNO=?"), {Value(sno)})
                                     .textOr(QString());
    markDefault(db, sno);
    return globals.defaultPrinterName;
}

} // namespace vz::PrinterQueue
