#include "distribution/StockSaleReports.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/ReportCommands.h"
#include "data/ReportFilling.h"
#include "distribution/DistributionPanel.h"
#include "forms/ReportRun.h"
#include "report/Formatter.h"

namespace vz::distribution {

namespace {

const QString kDateFrame = QStringLiteral("Frame3");
const QString kSupplierLine = QStringLiteral("Label1");
const QString kSalePeriod = QStringLiteral("Label2");
const QString kStockTotal = QStringLiteral("Label6");

// The lines of the period's invoices whose items the supplier supplies; a line's net amount is
// its trade price less the discount, times what went out with bonus less what came back.
BoundQuery supplierSaleLines(qint32 supplier, const QDate& from, const QDate& to)
{
    return {
        QStringLiteral("SELECT InvPar.dat, Invoice.InvNo, stock.ItemCode, stock.ItemName, "
                       "Invoice.Tradeprice, Invoice.Qty + Invoice.Bonus AS QT, Invoice.Ret + "
                       "Invoice.BonRet AS Ret, Invoice.Tradeprice * (1 - Invoice.Disc / 100) * "
                       "((Invoice.Qty + Invoice.Bonus) - (Invoice.Ret + Invoice.BonRet)) AS Net "
                       "FROM stock, Invoice, InvPar WHERE stock.ItemCode = Invoice.ItemCode AND "
                       "Invoice.InvNo = InvPar.InvNo AND stock.Supp = ? AND InvPar.dat >= ? AND "
                       "InvPar.dat <= ? ORDER BY InvPar.dat, Invoice.InvNo, Invoice.nbr"),
        {Value(supplier), Value(from), Value(to)}};
}

// Every item of the supplier, stocked or not, with its quantity and value at trade price.
BoundQuery supplierStockLines(qint32 supplier)
{
    return {QStringLiteral("SELECT ItemCode, ItemName, Tradeprice AS TP, Stock + Bonus AS Qty, "
                           "Tradeprice * (Stock + Bonus) AS Net FROM stock WHERE Supp = ? "
                           "ORDER BY ItemCode"),
            {Value(supplier)}};
}

} // namespace

void showStockSale(DistributionPanel& panel)
{
    const std::optional<qint32> company = panel.codeOf(QLatin1String(DistControls::Company));
    if (!company)
        return; // an empty company list: nothing to report on
    // The period includes its last day: the command reads up to the day after it.
    const QHash<QString, Value> params{{QStringLiteral("cp"), Value(*company)},
                                       {QStringLiteral("dt1"), Value(panel.startDate())},
                                       {QStringLiteral("dt2"), Value(panel.endDate().addDays(1))}};
    forms::ReportRequest request(QStringLiteral("StockSale"), {});
    // The period's lines are read beside the window.
    request.preparing = QStringLiteral("Stock Sale Report");
    request.prepare = [params](Database& db, forms::ReportRequest& asked) {
        asked.data = toReportData(runReportCommand(db, QStringLiteral("StockSale"), params), false);
    };
    forms::runReport(panel.session(), panel.hooks().reports, request);
}

void showSupplierReport(DistributionPanel& panel)
{
    AppSession& session = panel.session();
    const forms::ScreenState& screen = panel.screen();
    const bool saleRecord = screen.contains(kDateFrame) && screen.control(kDateFrame).visible;
    forms::runReport(session, panel.hooks().reports, [&]() -> std::optional<forms::ReportRequest> {
        const std::optional<qint32> supplier = panel.codeOf(QLatin1String(DistControls::Supplier));
        if (!supplier)
            return std::nullopt; // an empty supplier list: nothing to report on
        const QString supplierLine =
            QStringLiteral("Supplier : ") + screen.text(QLatin1String(DistControls::Supplier));
        if (saleRecord) {
            const QDate from = panel.startDate();
            const QDate to = panel.endDate();
            const QString period =
                QStringLiteral("From : %1   To : %2")
                    .arg(Formatter::formatDate(from, QStringLiteral("dd-MM-yyyy")),
                         Formatter::formatDate(to, QStringLiteral("dd-MM-yyyy")));
            return forms::ReportRequest(QStringLiteral("rptSupSal"),
                                        supplierSaleLines(*supplier, from, to),
                                        {{kSupplierLine, supplierLine}, {kSalePeriod, period}});
        }
        const BoundQuery lines = supplierStockLines(*supplier);
        forms::ReportRequest request(QStringLiteral("rptSupSt"), lines,
                                     {{kSupplierLine, supplierLine}});
        // The supplier's items are added up beside the window.
        request.preparing = QStringLiteral("Supplier Stock Position");
        request.prepare = [params = lines.params](Database& db, forms::ReportRequest& asked) {
            asked.captions.append(
                {kStockTotal,
                 SumColumnText(db,
                               QStringLiteral("SELECT Tradeprice * (Stock + Bonus) AS Net FROM "
                                              "stock WHERE Supp = ?"),
                               params)});
        };
        return request;
    });
}

} // namespace vz::distribution
