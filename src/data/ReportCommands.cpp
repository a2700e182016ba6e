#include "data/ReportCommands.h"

#include "data/InvoiceLedger.h"
#include "data/LineDiscount.h"
#include "data/SaleSign.h"

namespace vz {

namespace {

using Relation = QList<QPair<QString, QString>>;

ReportCommand flat(const QString& name, const QString& sql, const QStringList& parameters = {})
{
    return {name, sql, QString(), {}, parameters, {}};
}

ReportCommand masterDetail(const QString& name, const QString& parentSql, const QString& childSql,
                           const Relation& relation, const QStringList& parameters = {})
{
    return {name, parentSql, childSql, relation, parameters, {}};
}

// A line's discount in the company-wise invoice, as every printout shows it.
QString companyLineDiscount(const Dialect& d)
{
    return lineDiscountSql(d, QStringLiteral("Tradeprice"), QStringLiteral("Qty"),
                           QStringLiteral("Disc"));
}

// The stock-and-sale rows belong to the workstation that built them.
QString stockSaleGroups()
{
    return QStringLiteral("SELECT DISTINCT Grop FROM GRP WHERE CompN = :compn ORDER BY Grop");
}

// The stock-and-sale table keeps its quantities as text (packing mode writes "packs/pieces"),
// so the values computed from them take the leading number of the text.
ReportCommand stockSaleByGroup(const Dialect& d)
{
    const auto n = [&](const char* column) {
        return d.leadingNumber(QString::fromLatin1(column));
    };
    return masterDetail(
        "GrpG", stockSaleGroups(),
        QStringLiteral(
            "SELECT itemcode, UPPER(itemname) AS ItemName, Grop, TP, OpVal, opbal, RecS, "
            "RecVal, saleU, Ret, Nets, %1 * TP AS Netval, CBal, %2 * TP AS Clval, PrRet, "
            "%3 + %4 AS Tot, %5 * TP AS RetVal, BonRet FROM GRP WHERE CompN = :compn "
            "ORDER BY ItemName")
            .arg(n("Nets"), n("CBal"), n("opbal"), n("RecS"), n("Ret")),
        {{"Grop", "Grop"}}, {"compn"});
}

// An invoice's total as a list of invoices shows it: what it charged (keptInvoiceTotalSql), a
// return below zero.
QString listedInvoiceTotal(const Dialect& d)
{
    return keptInvoiceTotalSql(
        d, QStringLiteral("InvPar.InvNo"),
        QStringLiteral("SUM(%1)").arg(signedSaleFigure(QStringLiteral("Invoice.Net"))));
}

// The month's invoices, a return invoice with its profit and total below zero.
ReportCommand monthlySale(const Dialect& d)
{
    ReportCommand c = flat(
        "Monthly",
        QStringLiteral("SELECT InvPar.dat AS \"Date:\", InvPar.Name AS Name, InvPar.InvNo AS "
                       "\"Inv No\", SUM(%3) AS Profit, %4 AS Total "
                       "FROM Invoice, InvPar WHERE InvPar.InvNo = Invoice.InvNo AND %1 = :month "
                       "AND %2 = :year GROUP BY InvPar.Name, InvPar.InvNo, InvPar.dat "
                       "ORDER BY InvPar.InvNo")
            .arg(d.monthOf("InvPar.dat"), d.yearOf("InvPar.dat"),
                 signedSaleFigure(QStringLiteral("Invoice.profit")), listedInvoiceTotal(d)),
        {"month", "year"});
    c.dateColumns = {"Date:"};
    return c;
}

// Sale lines of company :cp from :dt1 to :dt2 whose discount lies strictly between :d1 and :d2,
// with the claim on each; return invoices count against it. The union is ordered as a whole, an
// invoice's lines by their number, which also keeps two like lines of one invoice apart. A header
// without a city or an address still names its customer.
ReportCommand discountClaim()
{
    const QString columns = QStringLiteral(
        "SELECT InvPar.dat, Invoice.InvNo, Invoice.ItemCode, Invoice.ItemName, Invoice.Qty - Ret "
        "AS Qty, Invoice.Disc, Invoice.Disc - :d1 AS Ext, InvPar.Name || '   ' || COALESCE(InvPar.%1, '') AS "
        "Expr1008, InvPar.City, InvPar.Dat, %2 AS Tot, Invoice.Tradeprice AS TP, Invoice.nbr "
        "AS LineNo FROM Invoice, stock, InvPar WHERE ");
    const QString conditions = QStringLiteral(
        " AND InvPar.dat >= :dt1 AND InvPar.dat <= :dt2 AND Invoice.ItemCode = stock.ItemCode AND "
        "Invoice.InvNo = InvPar.InvNo AND stock.Cmp = :cp AND Invoice.Disc > :d1 AND "
        "Invoice.Disc < :d2");
    const QString claimPrice =
        QStringLiteral("(Invoice.TradePrice - Invoice.TradePrice * :d1 / 100)");
    const QString sales = columns.arg("City", claimPrice + " * (Invoice.Qty - Ret) - Invoice.Net") +
                          "Invoice.InvNo > 0 AND Qty - Ret > 0" + conditions;
    const QString returns =
        columns.arg("Address", "-1 * (" + claimPrice + " * (Ret) - Invoice.Net)") +
        "Invoice.InvNo < 0" + conditions;
    return flat("ClmComp", sales + " UNION " + returns + " ORDER BY 1, 2, 13",
                {"d1", "dt1", "dt2", "cp", "d2"});
}

// Items of the invoices :inv1 to :inv2 whose header area lies from :ar1 to :ar2; a return
// invoice among them counts against the sales.
ReportCommand postingSheet()
{
    const QString net = signedSaleFigure(QStringLiteral("Invoice.Net"));
    return flat(
        "Posting",
        QStringLiteral(
            "SELECT Invoice.ItemCode, Invoice.ItemName, SUM(Invoice.Qty) AS QS, SUM(Invoice.Bonus) "
            "AS BS, SUM(Invoice.Ret) AS QR, SUM(Invoice.BonRet) AS BR, SUM(Invoice.Qty - "
            "Invoice.Ret) AS NS, SUM(Invoice.Bonus - Invoice.BonRet) AS BNS, SUM(%1 + "
            "Invoice.TradePrice * Invoice.Qty * Invoice.Disc / 100) AS Gross, SUM(%1) / "
            "SUM(Invoice.Qty - Invoice.Ret) AS Aver, SUM(%1) AS NetS FROM InvPar, Invoice, "
            "customer WHERE InvPar.InvNo = Invoice.InvNo AND InvPar.AccNo = customer.AccNo AND "
            "InvPar.InvNo >= :inv1 AND InvPar.InvNo <= :inv2 AND InvPar.Terr >= :ar1 AND "
            "InvPar.Terr <= :ar2 GROUP BY Invoice.ItemCode, Invoice.ItemName HAVING "
            "SUM(Invoice.Qty - Invoice.Ret) > 0 ORDER BY ItemName")
            .arg(net),
        {"inv1", "inv2", "ar1", "ar2"});
}

// Items sold to account :ac from :dt1 to :dt2, companies :cmp1 to :cmp2; what the customer
// returned counts against the sales.
ReportCommand customerCompanySale()
{
    return flat(
        "ComCust",
        QStringLiteral(
            "SELECT Invoice.ItemCode, Invoice.ItemName, SUM(Invoice.Qty) AS QS, SUM(Invoice.Bonus) "
            "AS BS, SUM(Invoice.Ret) AS QR, SUM(Invoice.BonRet) AS BR, SUM(Invoice.Qty - "
            "Invoice.Ret) AS NS, SUM(Invoice.Bonus - Invoice.BonRet) AS BNS, SUM(%1 + "
            "Invoice.TradePrice * Invoice.Qty * Invoice.Disc / 100) AS Gross, "
            "SUM(Invoice.TradePrice * Invoice.Qty * Invoice.Disc / 100) AS Disc, SUM(%1) AS NetS "
            "FROM InvPar, Invoice, stock WHERE InvPar.InvNo = Invoice.InvNo AND Invoice.ItemCode = "
            "stock.ItemCode AND InvPar.dat >= :dt1 AND InvPar.dat <= :dt2 AND InvPar.AccNo = :ac "
            "AND stock.Cmp >= :cmp1 AND stock.Cmp <= :cmp2 GROUP BY Invoice.ItemCode, "
            "Invoice.ItemName ORDER BY Invoice.ItemCode")
            .arg(signedSaleFigure(QStringLiteral("Invoice.Net"))),
        {"dt1", "dt2", "ac", "cmp1", "cmp2"});
}

// Per item of company :cp sold from :dt1 up to (not including) :dt2; a period that includes its
// last day passes the day after it as :dt2. The net sum takes the returns off the sales.
ReportCommand stockAndSale()
{
    return flat(
        "StockSale",
        QStringLiteral(
            "SELECT stock.ITEMNAME, stock.Itemcode, SUM(Invoice.Qty) AS Qs, SUM(Invoice.Bonus) AS "
            "BS, SUM(Invoice.Ret) + SUM(Invoice.BonRet) AS StkR, SUM(%1) AS NetSm, stock.Stock, "
            "stock.Bonus, SUM(Invoice.Per) AS DiscT FROM Invoice, stock, InvPar WHERE "
            "Invoice.ItemCode = stock.ItemCode AND stock.Cmp = :cp AND InvPar.dat >= :dt1 AND "
            "InvPar.dat < :dt2 AND Invoice.InvNo = InvPar.InvNo GROUP BY stock.ItemCode, "
            "stock.ItemName, stock.Stock, stock.Bonus ORDER BY stock.ItemCode")
            .arg(signedSaleFigure(QStringLiteral("Invoice.Net"))),
        {"cp", "dt1", "dt2"});
}

// Invoices :inv1 to :inv2 that have a received amount, with the customer's balances. Each invoice
// counts at what it charged; a return invoice's total, like the amount it paid back, stands below
// zero.
ReportCommand recoveryStatement(const Dialect& d)
{
    return flat(
        "PRS",
        QStringLiteral(
            "SELECT InvPar.InvNo, %1 AS Net, customer.Terr, InvPar.AccNo, InvPar.Name, "
            "customer.BALANCE - %1 + Cash.amount AS PrevBal, Cash.amount AS Rec, %1 - "
            "Cash.amount AS bal, customer.BALANCE FROM customer, InvPar, Invoice, Cash WHERE "
            "customer.AccNo = InvPar.AccNo AND InvPar.InvNo = Invoice.InvNo AND InvPar.InvNo = "
            "Cash.invno AND InvPar.InvNo >= :inv1 AND InvPar.InvNo <= :inv2 GROUP BY "
            "InvPar.InvNo, InvPar.Name, customer.Terr, customer.BALANCE, InvPar.AccNo, "
            "Cash.amount ORDER BY InvPar.InvNo")
            .arg(listedInvoiceTotal(d)),
        {"inv1", "inv2"});
}

// Each customer of area :area with the total of every invoice (what it charged), return invoices
// negative. The child statement reads only the area's customers; the relation would drop the
// others anyway.
ReportCommand areaCustomerSale(const Dialect& d)
{
    return masterDetail(
        "TodyCust",
        "SELECT DISTINCT City, AccNo FROM customer WHERE Terr = :area ORDER BY City, AccNo",
        QStringLiteral(
            "SELECT %1 AS SM, InvPar.AccNo, InvPar.City, InvPar.Name, InvPar.InvNo FROM "
            "InvPar, Invoice WHERE InvPar.InvNo = Invoice.InvNo AND InvPar.AccNo IN (SELECT AccNo "
            "FROM customer WHERE Terr = :area) GROUP BY InvPar.AccNo, InvPar.City, InvPar.Name, "
            "InvPar.InvNo ORDER BY InvPar.InvNo")
            .arg(listedInvoiceTotal(d)),
        {{"accno", "AccNo"}}, {"area"});
}

// The lines of the company stock report belong to the workstation that wrote them. The company
// code is kept as text: the companies follow in the order of their numbers (1, 3, 20), not of
// their texts (1, 20, 3).
ReportCommand companyStockLines(const Dialect& d)
{
    return masterDetail(
        "CompGr",
        QStringLiteral("SELECT A1, A2 FROM General1 WHERE CompN = :compn GROUP BY A1, A2 "
                       "ORDER BY %1, A1, A2")
            .arg(d.leadingNumber(QStringLiteral("A1"))),
        "SELECT A1, B2, D2, F2, C2, E2, G2, B1, C1, D1 FROM General1 WHERE CompN = :compn "
        "ORDER BY SNO",
        {{"A1", "A1"}}, {"compn"});
}

std::vector<ReportCommand> buildCommands(const Dialect& d)
{
    return {
        flat("CompStock",
             "SELECT *, (Perpr + Stax) * (Stock + Bonus) AS Total FROM stock WHERE Cmp = :cmp "
             "ORDER BY ItemName",
             {"cmp"}),
        masterDetail("YearRep", "SELECT DISTINCT yr FROM YearRep ORDER BY yr",
                     "SELECT Yr, Mont, Sale + Csale AS Sal, Profit + Cprofit AS Prof, Exp, "
                     "profit + cprofit - exp AS NETP, Assets, Liab, Assets - Liab AS NetAss "
                     "FROM YearRep ORDER BY Yr, Mont",
                     {{"yr", "Yr"}}),
        masterDetail("CustArea", "SELECT DISTINCT city FROM customer ORDER BY city",
                     "SELECT * FROM customer ORDER BY AccNo", {{"city", "City"}}),
        monthlySale(d),
        stockSaleByGroup(d),
        masterDetail("GRPGP", stockSaleGroups(),
                     "SELECT itemcode, UPPER(itemname) AS ItemName, Grop, TP, OpVal, opbal, RecS, "
                     "RecVal, saleU, Ret, Nets, NSalval, CBal, Balval FROM GRP WHERE "
                     "CompN = :compn ORDER BY Grop, Itemcode",
                     {{"Grop", "Grop"}}, {"compn"}),
        areaCustomerSale(d),
        discountClaim(),
        stockAndSale(),
        recoveryStatement(d),
        postingSheet(),
        customerCompanySale(),
        // The invoices :inv1 to :inv2 with their lines; both statements read the range only.
        masterDetail("InvDetails",
                     "SELECT Invno, AccNo, Name, Dat, Address FROM InvPar WHERE InvNo >= :inv1 "
                     "AND InvNo <= :inv2 ORDER BY InvNo",
                     "SELECT * FROM Invoice WHERE InvNo >= :inv1 AND InvNo <= :inv2 "
                     "ORDER BY InvNo, nbr",
                     {{"InvNo", "InvNo"}}, {"inv1", "inv2"}),
        // The children are read for company :cp only, as the parents are.
        masterDetail(
            "AreaWise",
            "SELECT DISTINCT cmp, Terr, Area FROM AreawiseSale WHERE cmp = :cp "
            "ORDER BY Terr",
            "SELECT itemcode, Itemname, Terr, STP, cmp, SUM(Sal) AS GSal, SUM(Ret) AS Ret, "
            "SUM(Tot) AS Tot, SUM(NetTot) AS Net FROM AreawiseSale WHERE cmp = :cp "
            "GROUP BY itemcode, Itemname, Terr, cmp, STP ORDER BY Terr, Itemname",
            {{"cmp", "cmp"}, {"Terr", "Terr"}}, {"cp"}),
        masterDetail("Cmp",
                     "SELECT DISTINCT Cmp, Name, InvNo FROM Invoice, company WHERE Cmp = SNO AND "
                     "InvNo = :invno ORDER BY Cmp",
                     QStringLiteral("SELECT *, TradePrice * Qty AS Gross, %1 AS DisT "
                                    "FROM Invoice WHERE InvNo = :invno ORDER BY nbr")
                         .arg(companyLineDiscount(d)),
                     {{"cmp", "cmp"}, {"Invno", "InvNo"}}, {"invno"}),
        // The slip rows belong to the workstation that wrote them.
        masterDetail("RecoverySlip",
                     "SELECT DISTINCT Profit, UPPER(Area) AS Area FROM SaleSummary, Terr WHERE "
                     "Profit = Terr.SNO AND CompN = :compn ORDER BY Profit",
                     "SELECT * FROM SaleSummary WHERE CompN = :compn ORDER BY SNO",
                     {{"Profit", "Profit"}}, {"compn"}),
        companyStockLines(d),
    };
}

} // namespace

const std::vector<ReportCommand>& reportCommands(Backend backend)
{
    static const std::vector<ReportCommand> sqlite = buildCommands(Dialect(Backend::Sqlite));
    static const std::vector<ReportCommand> postgres = buildCommands(Dialect(Backend::Postgres));
    return backend == Backend::Sqlite ? sqlite : postgres;
}

const ReportCommand* findReportCommand(Backend backend, const QString& name)
{
    for (const ReportCommand& c : reportCommands(backend)) {
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

} // namespace vz
