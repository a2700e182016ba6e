#include "distribution/PrincipalClaims.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/ReportCommands.h"
#include "data/ReportFilling.h"
#include "data/TextNumber.h"
#include "distribution/DistributionPanel.h"
#include "forms/ReportRun.h"
#include "report/Formatter.h"

namespace vz::distribution {

namespace {

const QString kClaimLowerBox = QStringLiteral("Text8");
const QString kClaimUpperBox = QStringLiteral("Text9");

// The company of `Combo3`, or the panel's refusal when its entry holds no code.
std::optional<qint32> claimedCompany(DistributionPanel& panel)
{
    const std::optional<qint32> code = panel.codeOf(QLatin1String(DistControls::Company));
    if (!code)
        panel.session().services.prompt.message(PromptIcon::Critical, QStringLiteral("Company"),
                                                QStringLiteral("Give company code please"));
    return code;
}

QString claimCompanyName(DistributionPanel& panel, const QString& table, const QString& key,
                         qint32 code)
{
    return GetFieldValue(panel.db(), table, QStringLiteral("Name"), key + QStringLiteral(" = ?"),
                         {Value(code)})
        .textOr({});
}

// "From : 01-Dec-2026     To : 15-Dec-2026" of the trade-price and bonus claims.
QString claimPeriodCaption(const DistributionPanel& panel)
{
    const QString format = QStringLiteral("dd-mmm-yyyy");
    return QStringLiteral("From : ") + Formatter::formatDate(panel.startDate(), format) +
           QStringLiteral("     To : ") + Formatter::formatDate(panel.endDate(), format);
}

// The lines of the company's invoices in the period; the trade-price claim adds its own test.
// Every column of the reports' statements has a name of its own, as the report binds its boxes
// to the columns by their names.
const QString kTradePriceClaimFrom = QStringLiteral(
    " FROM Invoice, stock, InvPar WHERE Invoice.ItemCode = stock.ItemCode AND InvPar.InvNo = "
    "Invoice.InvNo AND Invoice.Tradeprice < stock.Tradeprice AND Invoice.Cmp = ? AND "
    "InvPar.dat >= ? AND InvPar.dat <= ?");
const QString kBonusClaimFrom = QStringLiteral(
    " FROM Invoice, InvPar WHERE InvPar.InvNo = Invoice.InvNo AND Invoice.Bonus - "
    "Invoice.BonRet > 0 AND Invoice.Cmp = ? AND InvPar.dat >= ? AND InvPar.dat <= ?");
const QString kClaimOrder = QStringLiteral(" ORDER BY InvPar.dat, InvPar.InvNo, Invoice.nbr");

} // namespace

void showDiscountClaim(DistributionPanel& panel)
{
    AppSession& session = panel.session();
    forms::ScreenState& screen = panel.screen();
    for (const QString& box : {kClaimLowerBox, kClaimUpperBox}) {
        if (screen.text(box).isEmpty())
            screen.setText(box, QStringLiteral("0"));
    }
    forms::runReport(session, panel.hooks().reports, [&]() -> std::optional<forms::ReportRequest> {
        const std::optional<qint32> company = claimedCompany(panel);
        if (!company)
            return std::nullopt;
        const double lower = Val(screen.text(kClaimLowerBox));
        const double upper = Val(screen.text(kClaimUpperBox));
        const QString dates = QStringLiteral("dd - mm - yyyy");
        const ReportResult result =
            runReportCommand(*session.reportConnection, QStringLiteral("ClmComp"),
                             {{QStringLiteral("d1"), Value(lower)},
                              {QStringLiteral("dt1"), Value(panel.startDate())},
                              {QStringLiteral("dt2"), Value(panel.endDate())},
                              {QStringLiteral("cp"), Value(*company)},
                              {QStringLiteral("d2"), Value(upper)}});
        forms::ReportRequest request(
            QStringLiteral("ClaimRep"), {},
            {{QStringLiteral("Label11"), QStringLiteral("Company Name : ") +
                                             claimCompanyName(panel, QStringLiteral("company"),
                                                              QStringLiteral("SNO"), *company)},
             {QStringLiteral("Label15"),
              QStringLiteral("Discount Exceeding from : ") +
                  Formatter::formatNumber(lower, QStringLiteral("General Number")) +
                  QStringLiteral(" % and below than : ") +
                  Formatter::formatNumber(upper, QStringLiteral("General Number")) +
                  QStringLiteral(" %")},
             {QStringLiteral("Label16"), QStringLiteral("From Date : ") +
                                             Formatter::formatDate(panel.startDate(), dates) +
                                             QStringLiteral("    To Date : ") +
                                             Formatter::formatDate(panel.endDate(), dates)}});
        request.data = toReportData(result, false);
        return request;
    });
}

void showTradePriceClaim(DistributionPanel& panel)
{
    AppSession& session = panel.session();
    forms::runReport(session, panel.hooks().reports, [&]() -> std::optional<forms::ReportRequest> {
        const std::optional<qint32> company = claimedCompany(panel);
        if (!company)
            return std::nullopt;
        const Params params{Value(*company), Value(panel.startDate()), Value(panel.endDate())};
        const QString claim =
            QStringLiteral("(stock.Tradeprice - Invoice.Tradeprice) * (Invoice.Qty - "
                           "Invoice.Ret)");
        const QString total = SumColumnText(
            panel.db(), QStringLiteral("SELECT ") + claim + kTradePriceClaimFrom, params);
        forms::ReportRequest request(
            QStringLiteral("rptTPS"),
            {QStringLiteral("SELECT InvPar.dat, InvPar.Name, InvPar.InvNo, Invoice.ItemName, "
                            "Invoice.Qty - Invoice.Ret AS Qty, stock.Tradeprice AS TP, "
                            "Invoice.Tradeprice AS STP, stock.Tradeprice - Invoice.Tradeprice "
                            "AS Diff, ") +
                 claim + QStringLiteral(" AS Tot") + kTradePriceClaimFrom + kClaimOrder,
             params},
            {{QStringLiteral("Label12"),
              QStringLiteral("Company : ") + claimCompanyName(panel, QStringLiteral("Company"),
                                                              QStringLiteral("SNo"), *company)},
             {QStringLiteral("Label13"), claimPeriodCaption(panel)},
             {QStringLiteral("Label10"), total}});
        return request;
    });
}

void showBonusClaim(DistributionPanel& panel)
{
    AppSession& session = panel.session();
    forms::runReport(session, panel.hooks().reports, [&]() -> std::optional<forms::ReportRequest> {
        const std::optional<qint32> company = claimedCompany(panel);
        if (!company)
            return std::nullopt;
        const Params params{Value(*company), Value(panel.startDate()), Value(panel.endDate())};
        // A line without a trade price gives its bonus at no value.
        const QString price = QStringLiteral("COALESCE(Invoice.Tradeprice, 0)");
        const QString netBonus = QStringLiteral("Invoice.Bonus - Invoice.BonRet");
        const Value quantity =
            SumColumn(panel.db(), QStringLiteral("SELECT ") + netBonus + kBonusClaimFrom, params);
        const Value value = SumColumn(panel.db(),
                                      QStringLiteral("SELECT (") + netBonus +
                                          QStringLiteral(") * ") + price + kBonusClaimFrom,
                                      params);
        forms::ReportRequest request(
            QStringLiteral("rptBon"),
            {QStringLiteral("SELECT InvPar.Dat, InvPar.InvNo, InvPar.Name, Invoice.ItemName, "
                            "Invoice.Qty - Invoice.Ret AS Qty, Invoice.Bonus, Invoice.BonRet, ") +
                 netBonus + QStringLiteral(" AS BR, ") + price + QStringLiteral(" * (") + netBonus +
                 QStringLiteral(") AS TPTotal, ") + price + QStringLiteral(" AS TP") +
                 kBonusClaimFrom + kClaimOrder,
             params},
            {{QStringLiteral("Label12"),
              QStringLiteral("Company : ") + claimCompanyName(panel, QStringLiteral("Company"),
                                                              QStringLiteral("SNo"), *company)},
             {QStringLiteral("Label13"), claimPeriodCaption(panel)},
             {QStringLiteral("Label9"), quantity.toText()},
             {QStringLiteral("Label16"),
              Formatter::formatNumber(value.numberOr(0), QStringLiteral("0.00"))}});
        return request;
    });
}

} // namespace vz::distribution
