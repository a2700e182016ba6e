/*
 * Turns invoice lines into printable text rows and keeps them twice: in the table PrintInv and in
 * the vector handed back to the caller. fillPrintBuffer clears the workstation's old rows, looks
 * up the company names, formats each line through printedFigures and inserts the result.
 * cutItemNames can then shorten names in both copies. It finds the table rows by CompN and SNO, so
 * it needs the vector from a fill for the same workstation, with its numbers unchanged.
 * printedFigures uses no database and can be called alone.
 */
#include "printing/PrintBuffer.h"

#include "data/Database.h"
#include "data/LineDiscount.h"
#include "data/RowInserts.h"
#include "data/TextNumber.h"
#include "data/Transaction.h"
#include "data/Value.h"
#include "printing/DocumentSteps.h"
#include "report/Formatter.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace vz::printing {

namespace {

// Empty when zero: the printouts leave empty columns for lines without bonus, discount or tax.
QString moneyOrEmpty(double value)
{
    // The test is on the unrounded value, so a tiny amount such as 0.001 is not left empty but
    // goes through money.
    return value == 0 ? QString() : money(value);
}

// The buffer keeps empty texts, not Nulls, for the columns a line leaves empty.
Value columnText(const QString& value)
{
    // Fields that printedFigures leaves unset, such as the bonus of a line without one, are null
    // QStrings and need this step.
    return Value(value.isNull() ? QString(QLatin1String("")) : value);
}

// The company name a line prints: only a single item row of the code names its company; none or
// several leave it blank.
QString companyText(int rows, const QString& name)
{
    // The blank is one space, not an empty text.
    if (rows != 1 || name.isEmpty())
        return QStringLiteral(" ");
    return name;
}

QString marks(size_t count)
{
    // A count of 3 gives "?, ?, ?". Both callers pass at least 1, so no empty IN list is built.
    QStringList list;
    list.fill(QStringLiteral("?"), qsizetype(count));
    return list.join(QStringLiteral(", "));
}

// The company names of the lines' items, read a few hundred codes at a time: by code, the
// number of item rows matched and the last name read.
QHash<QString, QString> companiesOf(Database& db, const std::vector<InvoicePrintLine>& lines)
{
    // Each code is kept once, in order of first use. A code repeated in two statements would have
    // its item rows counted twice, and its company would then print blank.
    QStringList codes;
    {
        QSet<QString> seen;
        for (const InvoicePrintLine& line : lines) {
            if (!seen.contains(line.code)) {
                seen.insert(line.code);
                codes << line.code;
            }
        }
    }
    QHash<QString, std::pair<int, QString>> found;
    constexpr qsizetype kCodesPerStatement = 250;
    // 600 different codes are read as 250, 250 and 100. Without codes no query runs.
    for (qsizetype first = 0; first < codes.size(); first += kCodesPerStatement) {
        const QStringList part = codes.mid(first, kCodesPerStatement);
        QList<Value> values;
        for (const QString& code : part)
            values << Value(code);
        // The cross join makes SQLite start from the codes: as an inner join it walked every
        // company's items through the index on stock.Cmp.
        QSqlQuery query =
            db.exec(QStringLiteral("SELECT stock.ItemCode, company.Name FROM stock "
                                   "CROSS JOIN company WHERE stock.Cmp = company.SNO AND "
                                   "stock.ItemCode IN (%1)")
                        .arg(marks(size_t(part.size()))),
                    values);
        while (query.next()) {
            // A code met for the first time starts from a count of 0. Later rows overwrite the
            // name, which does no harm because companyText uses it only when the count is 1.
            std::pair<int, QString>& match = found[db.read(query, 0).textOr(QString())];
            ++match.first;
            match.second = db.read(query, 1).textOr(QString());
        }
    }
    QHash<QString, QString> companies;
    for (const QString& code : codes) {
        // A code without a match yields a count of 0 and so the blank; every code therefore has an
        // entry.
        const std::pair<int, QString> match = found.value(code);
        companies.insert(code, companyText(match.first, match.second));
    }
    return companies;
}

// The row's values in the order of the buffer's insert.
QList<Value> bufferValues(const PrintBufferRow& row, const QString& workstationKey)
{
    // These 18 values must stay in the order of the column list in fillPrintBuffer. Stock is
    // stored as a whole number, halves rounded away from zero: 2.5 becomes 3 in the table, while
    // the returned row keeps its own quantity text.
    return {Value(row.sno),
            columnText(row.itemCode),
            columnText(row.itemName),
            columnText(row.company),
            columnText(row.batch),
            Value(qint32(std::lround(Val(row.stock)))),
            columnText(row.bonus),
            columnText(row.bonsig),
            columnText(row.retail),
            columnText(row.tp),
            columnText(row.gross),
            columnText(row.staxValue),
            columnText(row.discValue),
            columnText(row.disc),
            columnText(row.discsig),
            columnText(row.stax),
            columnText(row.net),
            Value(workstationKey)};
}

} // namespace

namespace {

PrintBufferRow bufferRowWithCompany(int sno, const InvoicePrintLine& line, const QString& company)
{
    // The figures are matched by position to PrintLineFigures. All are doubles, so two swapped
    // ones would still compile and print in the wrong columns.
    PrintBufferRow row =
        printedFigures({Val(line.qty), Val(line.bonus), Val(line.price), Val(line.disc),
                        Val(line.stax), Val(line.net), Val(line.retail)});
    row.sno = sno;
    row.itemCode = line.code;
    row.itemName = line.name.trimmed();
    row.company = company;
    row.batch = line.batch;
    return row;
}

} // namespace

PrintBufferRow printedFigures(const PrintLineFigures& f)
{
    PrintBufferRow row;
    row.stock = plainNumberText(f.qty);
    // The sign is set together with the figure, so an empty bonus column has no stray "+"; the
    // discount's "%" works the same way.
    if (f.bonus != 0) {
        row.bonus = plainNumberText(f.bonus);
        row.bonsig = QStringLiteral("+");
    }
    row.retail = money(f.retail);
    row.tp = money(f.price);
    row.gross = money(f.qty * f.price);
    // Tax is charged on bonus units too, while gross counts only `qty`. With qty 10, bonus 2,
    // price 50 and stax 1.5, gross is 500 and the tax value 1.5 * 12 = 18.
    row.staxValue = moneyOrEmpty(f.stax * (f.qty + f.bonus));
    row.discValue = moneyOrEmpty(lineDiscount(f.price, f.qty, f.disc));
    if (f.disc != 0) {
        row.disc = money(f.disc);
        row.discsig = QStringLiteral("%");
    }
    row.stax = moneyOrEmpty(f.stax);
    // Net is printed as passed in, not worked out from the figures above.
    row.net = money(f.net);
    return row;
}

std::vector<PrintBufferRow> fillPrintBuffer(Database& db, const QString& workstationKey,
                                            const std::vector<InvoicePrintLine>& lines)
{
    std::vector<PrintBufferRow> rows;
    rows.reserve(lines.size());
    // The delete and the inserts share this transaction, so the old rows are not given up unless
    // the new ones are written.
    Transaction transaction(db);
    db.exec(QStringLiteral("DELETE FROM PrintInv WHERE CompN = ?"), {Value(workstationKey)});
    const QHash<QString, QString> companies = companiesOf(db, lines);
    // SNO is the line's position counted from 0, which keeps it unique within the workstation even
    // when an item code repeats.
    for (size_t i = 0; i < lines.size(); ++i)
        rows.push_back(bufferRowWithCompany(int(i), lines[i], companies.value(lines[i].code)));

    insertRows(db, QStringLiteral("PrintInv"),
               {QStringLiteral("SNO"), QStringLiteral("ItemCode"), QStringLiteral("ItemName"),
                QStringLiteral("Company"), QStringLiteral("Batch"), QStringLiteral("Stock"),
                QStringLiteral("Bonus"), QStringLiteral("BonSig"), QStringLiteral("Retail"),
                QStringLiteral("TP"), QStringLiteral("Gross"), QStringLiteral("StaxValue"),
                QStringLiteral("DiscValue"), QStringLiteral("Disc"), QStringLiteral("DiscSig"),
                QStringLiteral("stax"), QStringLiteral("Net"), QStringLiteral("CompN")},
               rows.size(), [&](size_t i) { return bufferValues(rows[i], workstationKey); });
    transaction.commit();
    return rows;
}

void cutItemNames(Database& db, const QString& workstationKey, std::vector<PrintBufferRow>& rows,
                  int length)
{
    // These pointers lead into `rows`, which must not grow or shrink while they are in use.
    std::vector<const PrintBufferRow*> cut;
    for (PrintBufferRow& row : rows) {
        // A name of exactly `length` characters stays as it is and needs no update.
        if (row.itemName.size() <= length)
            continue;
        row.itemName = row.itemName.left(length);
        cut.push_back(&row);
    }
    if (cut.empty())
        return;
    const size_t perStatement = rowsPerInsert(db.dialect());
    Transaction transaction(db);
    for (size_t first = 0; first < cut.size(); first += perStatement) {
        const size_t last = std::min(cut.size(), first + perStatement);
        // A group of one gets the plain update. With 100 to a statement, 201 cut names make two
        // grouped updates and this one.
        if (last - first == 1) {
            db.exec(QStringLiteral("UPDATE PrintInv SET ItemName = ? WHERE CompN = ? AND SNO = ?"),
                    {Value(cut[first]->itemName), Value(workstationKey), Value(cut[first]->sno)});
            continue;
        }
        QString cases;
        QList<Value> values;
        // The numbers are bound a second time for the IN list, which comes after the workstation
        // key, so they are gathered apart from the CASE pairs.
        QList<Value> numbers;
        for (size_t i = first; i < last; ++i) {
            cases += QStringLiteral(" WHEN ? THEN ?");
            values.emplaceBack(cut[i]->sno);
            values.emplaceBack(cut[i]->itemName);
            numbers.emplaceBack(cut[i]->sno);
        }
        // For rows 0 and 4 the values run 0, name, 4, name, key, 0, 4, matching the marks from
        // left to right. The IN list limits the update to the rows named in the CASE; without it,
        // every other row of the workstation would be rewritten with its own name.
        db.exec(QStringLiteral("UPDATE PrintInv SET ItemName = CASE SNO%1 ELSE ItemName END "
                               "WHERE CompN = ? AND SNO IN (%2)")
                    .arg(cases, marks(last - first)),
                values + QList<Value>{Value(workstationKey)} + numbers);
    }
    transaction.commit();
}

} // namespace vz::printing
