#include "accounts/LedgerViewerQueries.h"

#include "data/Database.h"
#include "data/Dialect.h"
#include "data/LikePattern.h"
#include "data/RowStream.h"
#include "data/TextNumber.h"

#include <cmath>

namespace vz::accounts {

namespace {

const QString kStatementGridDate = QStringLiteral("dd-mm-yyyy");
const QString kLedgerDate = QStringLiteral("dd - mmmm - yyyy");
const QString kMoney = QStringLiteral("0.00");
// A ledger page: its date, then its four stored amounts (CurrAmt, Credit, Debit, Balance) shown
// to the paisa.
const ColumnFormats kLedgerFormats{
    {0, kLedgerDate}, {2, kMoney}, {3, kMoney}, {4, kMoney}, {5, kMoney}};

// The period's two bounds follow the statement's own values.
Params withPeriod(Params params, const LedgerChoice& choice)
{
    return params << Value(choice.from) << Value(choice.to);
}

// The condition that a sale line's invoice number `invNo` lies between the smallest and the
// largest invoice number of the period, with the period's bounds twice as its values (see
// withPeriodRange); the period itself is tested as before. A busy item has years of sale lines,
// and invoices are numbered as they are made: the item index then yields about the period's lines
// only, where the engines read every line of the item to test its invoice's date (PostgreSQL some
// 15,000 table pages of the busiest item for a month's 463 lines). The numbers are taken with
// "+ 0" so that neither engine looks for them along the number index, which would walk every
// invoice before a late period.
QString withinPeriodNumbers(const QString& invNo)
{
    const QString bound = QStringLiteral(
        "(SELECT %1(InvNo + 0) FROM InvPar WHERE InvNo > 0 AND Dat >= ? AND Dat <= ?)");
    return QStringLiteral("%1 >= %2 AND %1 <= %3")
        .arg(invNo, bound.arg(QStringLiteral("MIN")), bound.arg(QStringLiteral("MAX")));
}

Params withPeriodRange(Params params, const LedgerChoice& choice)
{
    return withPeriod(withPeriod(std::move(params), choice), choice);
}

LedgerStatement itemStatement(LedgerPage page, const LedgerChoice& c)
{
    const Params params = withPeriod({Value(c.codeText)}, c);
    switch (page) {
    case LedgerPage::ItemSale:
        return {
            QStringLiteral("SELECT p.Dat AS \"Dated\", p.InvNo AS \"Inv No\", p.Name AS \"Name\", "
                           "i.profit AS \"Profit\", i.Qty AS \"Qty\", i.Bonus AS \"Bonus\", "
                           "i.Qty + i.Bonus AS \"Total\" FROM Invoice i "
                           "INNER JOIN InvPar p ON p.InvNo = i.InvNo WHERE p.InvNo > 0 "
                           "AND i.ItemCode = ? AND p.Dat >= ? AND p.Dat <= ? AND %1 "
                           "ORDER BY p.Dat, p.InvNo")
                .arg(withinPeriodNumbers(QStringLiteral("i.InvNo"))),
            withPeriodRange(params, c),
            {{0, kStatementGridDate}, {3, kMoney}}};
    case LedgerPage::ItemPurchase:
        return {QStringLiteral("SELECT Dat AS \"Dated\", nbr AS \"Card No\", Name AS \"Name\", "
                               "Stock AS \"Qty\", Bonus AS \"Bonus\", Stock + Bonus AS \"Total\" "
                               "FROM stcard WHERE ItemCode = ? AND Dat >= ? AND Dat <= ? "
                               "ORDER BY Dat, nbr, SNO"),
                params,
                {{0, kStatementGridDate}}};
    default:
        return {QStringLiteral("SELECT Dat AS \"Dated\", AccNo AS \"Acc No\", Name AS \"Name\", "
                               "Qty AS \"Qty\", Bonus AS \"Bonus\", Qty + Bonus AS \"Total\", "
                               "Amount AS \"Amount\" FROM \"return\" "
                               "WHERE ItemCode = ? AND Dat >= ? AND Dat <= ? ORDER BY Dat"),
                params,
                {{0, kStatementGridDate}, {6, kMoney}}};
    }
}

LedgerStatement customerLedgerStatement(LedgerPage page, const LedgerChoice& c)
{
    const Value account(c.accountNo());
    switch (page) {
    case LedgerPage::CustomerSale:
        // One row per invoice, item and day: the discounted sale value less the cost of the
        // sold and bonus units, and the discounted sale value with the tax on the units.
        return {QStringLiteral(
                    "SELECT p.Dat AS \"Dated\", p.invno AS \"invno\", i.ItemName AS \"ItemName\", "
                    "SUM((1 - i.Disc / 100.0) * (i.Tradeprice * i.Qty) "
                    "- i.Per * (i.Qty + i.Bonus)) AS \"Profit\", "
                    "SUM((1 - i.Disc / 100.0) * (i.Tradeprice * i.Qty) "
                    "+ COALESCE(i.Stax, 0) * i.Qty) AS \"Total\" "
                    "FROM InvPar p INNER JOIN Invoice i ON i.InvNo = p.InvNo "
                    "WHERE p.InvNo > 0 AND p.AccNo = ? AND p.Dat >= ? AND p.Dat <= ? "
                    "GROUP BY p.InvNo, i.ItemName, p.Dat ORDER BY p.InvNo, i.ItemName, p.Dat"),
                withPeriod({account}, c),
                {{0, kStatementGridDate}, {3, kMoney}, {4, kMoney}}};
    case LedgerPage::CustomerReturn:
        return {QStringLiteral("SELECT Dat AS \"Dated\", ItemName AS \"itemName\", Qty AS \"Qty\", "
                               "Bonus AS \"Bonus\", Qty + Bonus AS \"Total\", Amount AS \"Amount\" "
                               "FROM \"return\" WHERE AccNo = ? AND Dat >= ? AND Dat <= ? "
                               "ORDER BY Dat"),
                withPeriod({account}, c),
                {{0, kStatementGridDate}, {5, kMoney}}};
    default:
        // Every row of the account, whatever the period.
        return {QStringLiteral("SELECT Dat AS \"Date:\", Detail AS \"Detail\", "
                               "CurrAmt AS \"CurrAmt\", Credit AS \"Credit\", Debit AS \"Debit\", "
                               "Bal AS \"Balance\" FROM AccDet WHERE AccNo = ? ORDER BY NBR"),
                {account},
                kLedgerFormats};
    }
}

LedgerStatement supplierLedgerStatement(LedgerPage page, const LedgerChoice& c)
{
    const Params params = withPeriod({Value(c.accountNo())}, c);
    if (page == LedgerPage::SupplierLedger) {
        return {QStringLiteral("SELECT Dat AS \"Date:\", Detail AS \"Detail\", "
                               "CurrAmt AS \"CurrAmt\", Credit AS \"Credit\", Debit AS \"Debit\", "
                               "Bal AS \"Balance\" FROM PartyDet "
                               "WHERE AccNo = ? AND Dat >= ? AND Dat <= ? ORDER BY SNO"),
                params, kLedgerFormats};
    }
    const QString table = page == LedgerPage::SupplierPurchase ? QStringLiteral("stcard")
                                                               : QStringLiteral("StockReturn");
    return {QStringLiteral("SELECT Dat AS \"Dated\", nbr AS \"Card No\", ItemCode AS \"Code\", "
                           "ItemName AS \"Name\", Stock AS \"Stock\", Bonus AS \"Bonus\", "
                           "Total AS \"Amount\" FROM %1 WHERE Party = ? AND Dat >= ? AND Dat <= ? "
                           "ORDER BY Dat, nbr, SNO")
                .arg(table),
            params,
            {{0, kStatementGridDate}, {6, kMoney}}};
}

// A sum of the item's sale lines in the period, each line's figure to the paisa as the sale page
// shows it.
QString saleLinesSum(Database& db, const QString& column, const LedgerChoice& c)
{
    return SumColumnText(
        db,
        QStringLiteral("SELECT %1 FROM QSaleInv WHERE InvNo > 0 AND ItemCode = ? "
                       "AND Dat >= ? AND Dat <= ? AND %2")
            .arg(db.dialect().roundToCents(column), withinPeriodNumbers(QStringLiteral("InvNo"))),
        withPeriodRange(withPeriod({Value(c.codeText)}, c), c));
}

Value figureOrNothing(Database& db, const QString& sql, const QString& itemCode)
{
    try {
        return SumColumn(db, sql, {Value(itemCode)});
    } catch (const std::exception&) {
        return {};
    }
}

QString cellText(const Value& v)
{
    return v.textOr(QString());
}

} // namespace

qint64 LedgerChoice::accountNo() const
{
    const double number = Val(codeText);
    return std::isfinite(number) && std::fabs(number) < 9e15 ? qint64(std::trunc(number)) : 0;
}

LedgerStatement ledgerPageStatement(LedgerPage page, const LedgerChoice& choice)
{
    switch (page) {
    case LedgerPage::ItemSale:
    case LedgerPage::ItemPurchase:
    case LedgerPage::ItemReturn:
        return itemStatement(page, choice);
    case LedgerPage::CustomerSale:
    case LedgerPage::CustomerReturn:
    case LedgerPage::CustomerLedger:
        return customerLedgerStatement(page, choice);
    default:
        return supplierLedgerStatement(page, choice);
    }
}

void fillLedgerPage(Database& db, LedgerPage page, const LedgerChoice& choice, FlexGrid& grid)
{
    const LedgerStatement s = ledgerPageStatement(page, choice);
    FillGrid(db, s.sql, s.params, grid, s.formats);
}

QString itemSaleTotal(Database& db, const LedgerChoice& choice)
{
    return saleLinesSum(db, QStringLiteral("Net"), choice);
}

QString itemProfitTotal(Database& db, const LedgerChoice& choice)
{
    return saleLinesSum(db, QStringLiteral("Profit"), choice);
}

NetPosition itemNetPosition(Database& db, const QString& itemCode)
{
    NetPosition p;
    p.opening = figureOrNothing(
        db, QStringLiteral("SELECT Opstock + opbonus FROM stock WHERE ItemCode = ?"), itemCode);
    p.purchased = figureOrNothing(
        db, QStringLiteral("SELECT SUM(stock) + SUM(bonus) FROM QPurch WHERE itemcode = ?"),
        itemCode);
    p.sold = figureOrNothing(db,
                             QStringLiteral("SELECT SUM(Qty) + SUM(Bonus) FROM QSaleInv "
                                            "WHERE InvNo > 0 AND ItemCode = ?"),
                             itemCode);
    p.saleReturned = figureOrNothing(db,
                                     QStringLiteral("SELECT SUM(Ret) + SUM(BonRet) FROM Invoice "
                                                    "WHERE ItemCode = ? GROUP BY ItemCode"),
                                     itemCode);
    p.purchaseReturned = figureOrNothing(
        db, QStringLiteral("SELECT stock + bonus FROM QPRet WHERE itemcode = ?"), itemCode);
    p.net = figureOrNothing(
        db, QStringLiteral("SELECT NQTy + NBon FROM QNetStock WHERE Itemcode = ?"), itemCode);
    return p;
}

QList<PickCells> searchLedgerRows(Database& db, LedgerTab tab, const QString& typed)
{
    const QString name = db.dialect().likeIgnoringCase(QStringLiteral("Name"));
    QString sql;
    Params params{Value(startsWithPattern(typed))};
    switch (tab) {
    case LedgerTab::Item:
        sql = QStringLiteral("SELECT ItemCode, ItemName, Tradeprice, Stock FROM stock WHERE %1 "
                             "OR ItemCode = ? ORDER BY ItemName, ItemCode")
                  .arg(db.dialect().likeIgnoringCase(QStringLiteral("ItemName")));
        params << Value(typed);
        break;
    case LedgerTab::Customer:
        sql = QStringLiteral("SELECT AccNo, Name, Address, BALANCE FROM customer WHERE %1 "
                             "OR AccNo = ? ORDER BY Name, AccNo")
                  .arg(name);
        params << Value(LedgerChoice{typed, {}, {}}.accountNo());
        break;
    case LedgerTab::Supplier:
        // A name's number is 0, so supplier 0 is found by every name as well.
        sql = QStringLiteral("SELECT AccNo, Name, NULL, AMT FROM Topay WHERE %1 "
                             "OR AccNo = ? ORDER BY Name, AccNo")
                  .arg(name);
        params << Value(LedgerChoice{typed, {}, {}}.accountNo());
        break;
    }
    // A short prefix finds thousands of items: they are read beside the window.
    QList<PickCells> rows;
    try {
        const QString blank = QStringLiteral(" ");
        RowStream::forEachRow(db, sql, params, [&](std::span<const Value> row) {
            const QString middle = tab == LedgerTab::Supplier ? QString() : cellText(row[2]);
            rows.append(PickCells{cellText(row[0]), blank + cellText(row[1]), middle + blank,
                                  cellText(row[3]) + blank});
        });
    } catch (const std::exception&) {
        return {}; // a failed search finds nothing
    }
    return rows;
}

LedgerStatement itemSalesReportStatement(const LedgerChoice& choice)
{
    // Invoices without a salesman are kept by the outer join.
    return {QStringLiteral("SELECT p.Dat AS \"Dat\", p.InvNo AS \"Inv No\", p.AccNo AS \"AccNo\", "
                           "p.Name AS \"Name\", i.Qty AS \"Qty\", i.Bonus AS \"Bonus\", "
                           "i.Qty + i.Bonus AS \"Total\", s.Name AS \"Salesman\" "
                           "FROM Invoice i INNER JOIN InvPar p ON p.InvNo = i.InvNo "
                           "LEFT JOIN Saleman s ON s.SID = p.SID "
                           "WHERE p.InvNo > 0 AND p.Dat >= ? AND p.Dat <= ? AND i.ItemCode = ? "
                           "ORDER BY p.Dat, p.InvNo"),
            {Value(choice.from), Value(choice.to), Value(choice.codeText)},
            {}};
}

} // namespace vz::accounts
