/*
 * Builds three claim reports for one company and period from what the panel's controls hold when a
 * button is pressed. Each one first asks for the company code and stops without a report when
 * there is none. It then fills a request with the captions known at once and hands it to runReport
 * with a prepare step, which adds the company name and whatever else has to be read from the
 * database. The price and bonus claims share their FROM text between the listed rows and the
 * totals, so both cover the same lines.
 */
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
    // An entry without a leading number gives no code; the user is told here, so callers only have
    // to return.
    const std::optional<qint32> code = panel.codeOf(QLatin1String(DistControls::Company));
    if (!code)
        panel.session().services.prompt.message(PromptIcon::Critical, QStringLiteral("Company"),
                                                QStringLiteral("Give company code please"));
    return code;
}

QString claimCompanyName(Database& db, const QString& table, const QString& key, qint32 code)
{
    // The table and key names are joined into the statement and must stay fixed names from the
    // code; the code itself is bound as a value. A null name becomes an empty text.
    return GetFieldValue(db, table, QStringLiteral("Name"), key + QStringLiteral(" = ?"),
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
// The placeholders stand in the order company, first day, last day, as in the trade-price text,
// and the params lists follow that order. A line whose bonus came back in full (5 given, 5
// returned) gives 0 and is left out.
const QString kBonusClaimFrom = QStringLiteral(
    " FROM Invoice, InvPar WHERE InvPar.InvNo = Invoice.InvNo AND Invoice.Bonus - "
    "Invoice.BonRet > 0 AND Invoice.Cmp = ? AND InvPar.dat >= ? AND InvPar.dat <= ?");
// Kept apart from the FROM texts because only the listed rows need an order; the sums use the FROM
// texts without it.
const QString kClaimOrder = QStringLiteral(" ORDER BY InvPar.dat, InvPar.InvNo, Invoice.nbr");

} // namespace

void showDiscountClaim(DistributionPanel& panel)
{
    forms::ScreenState& screen = panel.screen();
    // Empty percentage boxes are set to 0 on the screen, so the user sees the limits the report is
    // run with. This happens before the company check, so the zeros stay even when the claim is
    // refused.
    for (const QString& box : {kClaimLowerBox, kClaimUpperBox}) {
        if (screen.text(box).isEmpty())
            screen.setText(box, QStringLiteral("0"));
    }
    const std::optional<qint32> company = claimedCompany(panel);
    if (!company)
        return;
    const double lower = Val(screen.text(kClaimLowerBox));
    const double upper = Val(screen.text(kClaimUpperBox));
    const QString dates = QStringLiteral("dd - mm - yyyy");
    forms::ReportRequest request(
        QStringLiteral("ClaimRep"), {},
        {{QStringLiteral("Label15"),
          QStringLiteral("Discount Exceeding from : ") +
              Formatter::formatNumber(lower, QStringLiteral("General Number")) +
              QStringLiteral(" % and below than : ") +
              Formatter::formatNumber(upper, QStringLiteral("General Number")) +
              QStringLiteral(" %")},
         {QStringLiteral("Label16"),
          QStringLiteral("From Date : ") + Formatter::formatDate(panel.startDate(), dates) +
              QStringLiteral("    To Date : ") + Formatter::formatDate(panel.endDate(), dates)}});
    // The period's lines are read beside the window.
    request.preparing = QStringLiteral("Discount Claim");
    // These values are bound by name, not by position, so the keys must match the parameter names
    // of the ClmComp command; the order of the entries does not matter.
    const QHash<QString, Value> params{{QStringLiteral("d1"), Value(lower)},
                                       {QStringLiteral("dt1"), Value(panel.startDate())},
                                       {QStringLiteral("dt2"), Value(panel.endDate())},
                                       {QStringLiteral("cp"), Value(*company)},
                                       {QStringLiteral("d2"), Value(upper)}};
    // The step works on copies of the values and on the database passed to it, so it reads nothing
    // from the panel's controls. The request was given no statement of its own; its rows are set
    // here from the command's result.
    request.prepare = [params, company = *company](Database& db, forms::ReportRequest& asked) {
        asked.captions.append(
            {QStringLiteral("Label11"),
             QStringLiteral("Company Name : ") +
                 claimCompanyName(db, QStringLiteral("company"), QStringLiteral("SNO"), company)});
        asked.data = toReportData(runReportCommand(db, QStringLiteral("ClmComp"), params), false);
    };
    forms::runReport(panel.session(), panel.hooks().reports, request);
}

void showTradePriceClaim(DistributionPanel& panel)
{
    const std::optional<qint32> company = claimedCompany(panel);
    if (!company)
        return;
    const Params params{Value(*company), Value(panel.startDate()), Value(panel.endDate())};
    // The price difference times the units the customer kept: a stock price of 100, an invoice
    // price of 95, 10 sold and 2 returned give 5 * 8 = 40. The same text makes the Tot column and
    // the total, so a change reaches both.
    const QString claim =
        QStringLiteral("(stock.Tradeprice - Invoice.Tradeprice) * (Invoice.Qty - Invoice.Ret)");
    // The aliases matter: both tables have a Tradeprice, shown as TP for the stock's price and STP
    // for the invoice's. The rows keep only lines where STP is below TP, so Diff is above zero on
    // each of them.
    forms::ReportRequest request(
        QStringLiteral("rptTPS"),
        {QStringLiteral("SELECT InvPar.dat, InvPar.Name, InvPar.InvNo, Invoice.ItemName, "
                        "Invoice.Qty - Invoice.Ret AS Qty, stock.Tradeprice AS TP, "
                        "Invoice.Tradeprice AS STP, stock.Tradeprice - Invoice.Tradeprice "
                        "AS Diff, ") +
             claim + QStringLiteral(" AS Tot") + kTradePriceClaimFrom + kClaimOrder,
         params},
        {{QStringLiteral("Label13"), claimPeriodCaption(panel)}});
    // The period's lines are added up beside the window.
    request.preparing = QStringLiteral("TP Claim");
    request.prepare = [params, claim, company = *company](Database& db,
                                                          forms::ReportRequest& asked) {
        asked.captions.append(
            {QStringLiteral("Label12"),
             QStringLiteral("Company : ") +
                 claimCompanyName(db, QStringLiteral("Company"), QStringLiteral("SNo"), company)});
        // The total runs over the same FROM text with the same values as the rows, so the footer
        // agrees with the Tot column above it.
        asked.captions.append(
            {QStringLiteral("Label10"),
             SumColumnText(db, QStringLiteral("SELECT ") + claim + kTradePriceClaimFrom, params)});
    };
    forms::runReport(panel.session(), panel.hooks().reports, request);
}

void showBonusClaim(DistributionPanel& panel)
{
    const std::optional<qint32> company = claimedCompany(panel);
    if (!company)
        return;
    const Params params{Value(*company), Value(panel.startDate()), Value(panel.endDate())};
    // A line without a trade price gives its bonus at no value.
    const QString price = QStringLiteral("COALESCE(Invoice.Tradeprice, 0)");
    // This text has no parentheses of its own, so each product must add them. With a price of 10,
    // a bonus of 5 and 2 returned, 10 * (5 - 2) is 30, whereas 10 * 5 - 2 would be 48.
    const QString netBonus = QStringLiteral("Invoice.Bonus - Invoice.BonRet");
    forms::ReportRequest request(
        QStringLiteral("rptBon"),
        {QStringLiteral("SELECT InvPar.Dat, InvPar.InvNo, InvPar.Name, Invoice.ItemName, "
                        "Invoice.Qty - Invoice.Ret AS Qty, Invoice.Bonus, Invoice.BonRet, ") +
             netBonus + QStringLiteral(" AS BR, ") + price + QStringLiteral(" * (") + netBonus +
             QStringLiteral(") AS TPTotal, ") + price + QStringLiteral(" AS TP") + kBonusClaimFrom +
             kClaimOrder,
         params},
        {{QStringLiteral("Label13"), claimPeriodCaption(panel)}});
    // The period's lines are added up beside the window.
    request.preparing = QStringLiteral("Bonus Claim");
    // The SQL pieces are captured by value, as they are locals of this function and the step is
    // kept in the request.
    request.prepare = [params, price, netBonus, company = *company](Database& db,
                                                                    forms::ReportRequest& asked) {
        // The units and their value are summed by two statements over the same lines with the same
        // values, one for each footer label.
        const Value quantity =
            SumColumn(db, QStringLiteral("SELECT ") + netBonus + kBonusClaimFrom, params);
        const Value value = SumColumn(db,
                                      QStringLiteral("SELECT (") + netBonus +
                                          QStringLiteral(") * ") + price + kBonusClaimFrom,
                                      params);
        asked.captions.append(
            {QStringLiteral("Label12"),
             QStringLiteral("Company : ") +
                 claimCompanyName(db, QStringLiteral("Company"), QStringLiteral("SNo"), company)});
        asked.captions.append({QStringLiteral("Label9"), quantity.toText()});
        // A period without lines may leave the sum without a number; numberOr(0) then shows 0.00.
        asked.captions.append({QStringLiteral("Label16"),
                               Formatter::formatNumber(value.numberOr(0), QStringLiteral("0.00"))});
    };
    forms::runReport(panel.session(), panel.hooks().reports, request);
}

} // namespace vz::distribution
