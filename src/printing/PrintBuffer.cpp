#include "printing/PrintBuffer.h"

#include "data/Database.h"
#include "data/TextNumber.h"
#include "data/Transaction.h"
#include "data/Value.h"
#include "printing/DocumentSteps.h"
#include "report/Formatter.h"

#include <cmath>

namespace vz::printing {

namespace {

// Empty when zero: the printouts leave empty columns for lines without bonus, discount or tax.
QString moneyOrEmpty(double value)
{
    return value == 0 ? QString() : money(value);
}

// The buffer keeps empty texts, not Nulls, for the columns a line leaves empty.
Value columnText(const QString& value)
{
    return Value(value.isNull() ? QString(QLatin1String("")) : value);
}

QString companyOf(Database& db, const QString& itemCode)
{
    QSqlQuery query =
        db.exec(QStringLiteral("SELECT company.Name FROM stock, company "
                               "WHERE stock.Cmp = company.SNO AND stock.ItemCode = ?"),
                {Value(itemCode)});
    QString name;
    int rows = 0;
    while (query.next()) {
        ++rows;
        name = db.read(query, 0).textOr(QString());
    }
    // Only a single match names the company; none or several leave it blank.
    if (rows != 1 || name.isEmpty())
        return QStringLiteral(" ");
    return name;
}

} // namespace

PrintBufferRow printBufferRow(Database& db, int sno, const InvoicePrintLine& line)
{
    const double qty = Val(line.qty);
    const double bonus = Val(line.bonus);
    const double price = Val(line.price);
    const double disc = Val(line.disc);
    const double stax = Val(line.stax);

    PrintBufferRow row;
    row.sno = sno;
    row.itemCode = line.code;
    row.itemName = line.name.trimmed();
    row.company = companyOf(db, line.code);
    row.batch = line.batch;
    row.stock = plainNumberText(qty);
    if (bonus != 0) {
        row.bonus = plainNumberText(bonus);
        row.bonsig = QStringLiteral("+");
    }
    row.retail = money(Val(line.retail));
    row.tp = money(price);
    row.gross = money(qty * price);
    row.staxValue = moneyOrEmpty(stax * (qty + bonus));
    row.discValue = moneyOrEmpty(qty * price * disc / 100);
    if (disc != 0) {
        row.disc = money(disc);
        row.discsig = QStringLiteral("%");
    }
    row.stax = moneyOrEmpty(stax);
    row.net = money(Val(line.net));
    return row;
}

std::vector<PrintBufferRow> fillPrintBuffer(Database& db, const QString& workstationKey,
                                            const std::vector<InvoicePrintLine>& lines)
{
    std::vector<PrintBufferRow> rows;
    rows.reserve(lines.size());
    Transaction transaction(db);
    db.exec(QStringLiteral("DELETE FROM PrintInv WHERE CompN = ?"), {Value(workstationKey)});
    for (size_t i = 0; i < lines.size(); ++i) {
        PrintBufferRow row = printBufferRow(db, int(i), lines[i]);
        db.exec(QStringLiteral("INSERT INTO PrintInv (SNO, ItemCode, ItemName, Company, Batch, "
                               "Stock, Bonus, BonSig, Retail, TP, Gross, StaxValue, DiscValue, "
                               "Disc, DiscSig, stax, Net, CompN) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {Value(row.sno), columnText(row.itemCode), columnText(row.itemName),
                 columnText(row.company), columnText(row.batch),
                 Value(qint32(std::lround(Val(row.stock)))), columnText(row.bonus),
                 columnText(row.bonsig), columnText(row.retail), columnText(row.tp),
                 columnText(row.gross), columnText(row.staxValue), columnText(row.discValue),
                 columnText(row.disc), columnText(row.discsig), columnText(row.stax),
                 columnText(row.net), Value(workstationKey)});
        rows.push_back(std::move(row));
    }
    transaction.commit();
    return rows;
}

void cutItemName(Database& db, const QString& workstationKey, PrintBufferRow& row, int length)
{
    if (row.itemName.size() <= length)
        return;
    row.itemName = row.itemName.left(length);
    db.exec(QStringLiteral("UPDATE PrintInv SET ItemName = ? WHERE CompN = ? AND SNO = ?"),
            {Value(row.itemName), Value(workstationKey), Value(row.sno)});
}

} // namespace vz::printing
