/*
 * Prints three lists through forms::runReport: all customers above account 3, one company's
 * products, and one company's sale lines for a period. Each function hands over the session, the
 * report hooks and a request made of a layout name, a bound query and texts for named labels. The
 * customer list passes a finished request, while the two company lists pass a callable that can
 * refuse by returning nothing. Those two take their query conditions from the panel's export
 * filters and share companySelection() for the heading.
 */
#include "data/AppSession.h"
#include "distribution/CompanyFileExports.h"
#include "distribution/CompanyReports.h"
#include "forms/ReportRun.h"
#include "report/Formatter.h"

namespace vz::distribution {

// The printed lists of the "General Reports" frame: the rows of the DSR customer, product and
// sale lines files, each row ending with the distributor code as the files write it (the code
// box's text as typed; the layouts were drawn with one distributor's code in that place).
void showCustomerList(CompanyReports& panel)
{
    // The request is passed ready-made because nothing here can be refused. The empty braces after
    // the SQL are its parameter list, as the text has no placeholders. The inner join leaves out a
    // customer whose Terr has no row in Terr.
    forms::runReport(
        panel.session(), panel.hooks().reports,
        forms::ReportRequest(
            QStringLiteral("rptCust"),
            {QStringLiteral("SELECT c.AccNo, c.Name, c.Address, c.PhNo, c.LIC, c.Terr, t.Area, "
                            "c.Type FROM customer c INNER JOIN Terr t ON t.SNO = c.Terr "
                            "WHERE c.AccNo > 3 ORDER BY c.AccNo"),
             {}},
            {{QStringLiteral("Label30"), panel.code()}}));
}

namespace {

// Takes the texts as they stand in the controls, not the codes that the filters use. With "ABC" as
// the company and groups "1" and "5" the result is "Comp : ABC  From Group : 1  To : 5".
QString companySelection(CompanyReports& panel)
{
    const forms::ScreenState& screen = panel.screen();
    return QStringLiteral("Comp : ") + screen.text(QLatin1String(CompanyControls::Company)) +
           QStringLiteral("  From Group : ") +
           screen.text(QLatin1String(CompanyControls::GroupFrom)) + QStringLiteral("  To : ") +
           screen.text(QLatin1String(CompanyControls::GroupTo));
}

} // namespace

void showProductList(CompanyReports& panel)
{
    forms::runReport(
        panel.session(), panel.hooks().reports, [&panel]() -> std::optional<forms::ReportRequest> {
            // The company is tested before the filters are built, and returning nullopt leaves
            // runReport without a request, so no list is opened over rows of no chosen company.
            if (!panel.company()) {
                panel.refuseWithoutCompany();
                return std::nullopt;
            }
            const ExportFilters filters = panel.BuildExportFilters();
            return forms::ReportRequest(
                QStringLiteral("rptStocklist"),
                withConditions(QStringLiteral("SELECT s.ItemCode, s.ItemName, s.Tradeprice, "
                                              "c.SNO, c.Name FROM stock s INNER JOIN company c "
                                              "ON s.Cmp = c.SNO"),
                               {filters.sameCompany(QStringLiteral("s.Cmp")),
                                filters.group(QStringLiteral("s.Grop"))},
                               QStringLiteral(" ORDER BY s.ItemCode")),
                {{QStringLiteral("Label10"), companySelection(panel)},
                 {QStringLiteral("Label9"), panel.code()}});
        });
}

void showSaleLinesList(CompanyReports& panel)
{
    forms::runReport(
        panel.session(), panel.hooks().reports, [&panel]() -> std::optional<forms::ReportRequest> {
            if (!panel.company()) {
                panel.refuseWithoutCompany();
                return std::nullopt;
            }
            const ExportFilters filters = panel.BuildExportFilters();
            const QString format = QStringLiteral("dd-MMM-yyyy");
            // The dates in the heading come from the same filters object as the date condition
            // below, so the printed period and the selected rows agree. Take both from one object
            // if this changes.
            const QString selection =
                QStringLiteral("From  : ") + Formatter::formatDate(filters.from, format) +
                QStringLiteral("  To : ") + Formatter::formatDate(filters.to, format) +
                QStringLiteral("  ") + companySelection(panel);
            // The join to InvPar brings the date and account, and the join to stock is there for
            // the group condition, so a line whose item has no stock row is left out. The final
            // i.nbr keeps a steady order when an invoice lists one item on several lines.
            return forms::ReportRequest(
                QStringLiteral("rptSaleDist"),
                withConditions(
                    QStringLiteral("SELECT i.InvNo, p.dat, p.AccNo, i.ItemCode, i.Batch, i.Qty, "
                                   "i.Disc, i.Bonus FROM Invoice i INNER JOIN InvPar p ON "
                                   "p.InvNo = i.InvNo INNER JOIN stock s ON s.ItemCode = "
                                   "i.ItemCode WHERE i.InvNo > 0"),
                    {filters.date(QStringLiteral("p.dat")),
                     filters.companyLinesOfPeriod(QStringLiteral("i")),
                     filters.group(QStringLiteral("s.Grop"))},
                    QStringLiteral(" ORDER BY i.InvNo, i.ItemCode, i.nbr")),
                {{QStringLiteral("Label13"), selection},
                 {QStringLiteral("Label11"), panel.code()}});
        });
}

} // namespace vz::distribution
