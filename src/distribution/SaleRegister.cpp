/*
 * Turns the ticked filters of the sale register into one set of SQL conditions and feeds that set
 * to the list, the totals, the sale report and the item summary. The detail choice and the profit
 * tick decide which columns, captions and layouts are used, so these two switches have to be read
 * alike in each of those paths. The list is described as data, with columns, grouping, order and
 * widths, and the base class is left to run it. Screen events arrive through the overrides at the
 * end, which refill lists, enable a button or start an action.
 */
#include "distribution/SaleRegister.h"

#include "data/AppSession.h"
#include "data/LikePattern.h"
#include "data/OptionTicks.h"
#include "data/SaleSign.h"
#include "data/Schema.h"
#include "forms/QueryGrid.h"
#include "report/Formatter.h"
#include "report/ReportLayout.h"

namespace vz::distribution {

namespace reg = RegisterControls;
namespace sale = SaleRegisterControls;

namespace {

const QString kSaleLines = QStringLiteral("QSaleInv");
// What stayed sold, bonus pieces included: 10 sold with 2 bonus, less 3 returned and 1 bonus
// returned, gives 8.
const QString kSaleNetSale = QStringLiteral("Qty + Bonus - Ret - BonRet");
const QString kSaleAmount = QStringLiteral("0.00");

// A line's amount in the list and its totals: a return invoice's lines count against the sales.
QString saleLineAmount()
{
    return signedSaleFigure(QStringLiteral("Net"), QStringLiteral("InvNo"));
}

QString saleQuantitySign()
{
    // The factor put before Profit where the list and its totals show it: 2 sold and 5 returned
    // give a negative difference, so the line's profit counts as a loss.
    return signOf(QStringLiteral("(Qty - Ret)"));
}

// Each list starts with a 0 ahead of the listed columns, so nine detailed columns need ten entries
// and seven grouped ones need eight. A column added in list() needs an entry in both the normal
// and the wide list.
const QList<int> kSaleDetailedWidths = {0, 800, 500, 700, 1500, 500, 400, 500, 700, 900};
const QList<int> kSaleGroupedWidths = {0, 700, 2000, 600, 600, 600, 800, 1000};
const QList<int> kSaleDetailedWide = {0, 1500, 800, 1000, 3000, 1000, 800, 1000, 1000, 1200};
const QList<int> kSaleGroupedWide = {0, 1200, 3000, 1000, 1000, 1000, 1200, 1500};

} // namespace

// Each tick is paired with the frame it unlocks; the frame numbers do not follow the tick numbers,
// so a new filter has to be paired by hand. The profit tick is absent because it unlocks no frame
// and only picks columns.
SaleRegister::SaleRegister(AppSession& session, RegisterHooks hooks)
    : LineRegister(session, std::move(hooks),
                   {{sale::DateTick, "Frame3"},
                    {sale::InvoiceTick, "Frame4"},
                    {sale::CompanyTick, "Frame6"},
                    {sale::AreaTick, "Frame5"},
                    {sale::CustomerTick, "Frame7"},
                    {sale::SalesmanTick, "Frame9"},
                    {sale::ItemTick, "Frame8"},
                    {sale::SupplierTick, "Frame10"}})
{
    // Starts with the profit tick set, so profit is shown until the user switches to discount.
    screen().setText(QLatin1String(sale::ProfitTick), QStringLiteral("1"));
}

void SaleRegister::open()
{
    openFilters(QStringLiteral("InvPar"), QStringLiteral("InvNo"));
    // The first column of each of these lists is the code that conditions() filters by, the second
    // the name the user sees. Customers and suppliers are sorted by name, the others by their
    // number.
    fillList(QLatin1String(sale::Areas), QStringLiteral("SELECT SNO, Area FROM Terr ORDER BY SNO"));
    fillList(QLatin1String(sale::Companies),
             QStringLiteral("SELECT SNO, Name FROM company ORDER BY SNO"));
    fillList(QLatin1String(sale::Customers),
             QStringLiteral("SELECT AccNo, Name FROM customer ORDER BY Name"));
    fillList(QLatin1String(sale::Salesmen),
             QStringLiteral("SELECT SID, Name FROM Saleman ORDER BY SID"));
    fillList(QLatin1String(sale::Suppliers),
             QStringLiteral("SELECT AccNo, Name FROM Topay ORDER BY Name"));
    screen().setEnabled(QLatin1String(sale::CustomerInvoices), dotMatrixStyle());
}

bool SaleRegister::dotMatrixStyle() const
{
    // Without the ticks hook the style counts as off, which also stops printCustomerInvoices.
    return hooks().ticks && hooks().ticks->isTicked(QStringLiteral("Drpt"));
}

bool SaleRegister::withProfit() const
{
    return ticked(QLatin1String(sale::ProfitTick));
}

RegisterConditions SaleRegister::conditions() const
{
    // Conditions and their bound values are collected together in one object, so the order of
    // these calls is the order of the parameters. The column names have to exist both in QSaleInv
    // and in the source that list() reads, since the same conditions are applied to both.
    RegisterConditions c;
    addDateRange(c, QLatin1String(sale::DateTick), QStringLiteral("Dat"));
    addNumberRange(c, QLatin1String(sale::InvoiceTick), QStringLiteral("InvNo"));
    addCode(c, QLatin1String(sale::CompanyTick), QLatin1String(sale::Companies),
            QStringLiteral("Cmp"));
    addCode(c, QLatin1String(sale::AreaTick), QLatin1String(sale::Areas), QStringLiteral("AID"));
    addCode(c, QLatin1String(sale::CustomerTick), QLatin1String(sale::Customers),
            QStringLiteral("AccNo"));
    addCode(c, QLatin1String(sale::SalesmanTick), QLatin1String(sale::Salesmen),
            QStringLiteral("SID"));
    addItem(c, QLatin1String(sale::ItemTick), QStringLiteral("ItemCode"));
    addCode(c, QLatin1String(sale::SupplierTick), QLatin1String(sale::Suppliers),
            QStringLiteral("Supp"));
    return c;
}

RegisterList SaleRegister::list() const
{
    RegisterList l;
    // The same lines read header first, so that a list in date order streams.
    l.source = saleLinesByDate(session().db().dialect());
    // Drops lines that came to nothing, such as 5 sold and 5 returned. The rule belongs to the
    // list alone; conditions() does not carry it, so the totals and the summary still read such
    // lines.
    l.always = kSaleNetSale + QStringLiteral(" <> 0");
    const QString amount = saleLineAmount();
    if (detailed()) {
        l.columns = {{"Dated", "Dat", "dd-MMM-yy"}, {"InvNo", "InvNo", {}},
                     {"ItemCode", "ItemCode", {}},  {"ItemName", "ItemName", {}},
                     {"Sale", "Qty + Bonus", {}},   {"Ret", "Ret + BonRet", {}},
                     {"NetSale", kSaleNetSale, {}}};
        // Line by line, the discount column shows the line's own percentage as stored, while
        // profit is given the sign of the net quantity.
        if (withProfit())
            l.columns << RegisterColumn{"Profit", saleQuantitySign() + " * Profit", kSaleAmount};
        else
            l.columns << RegisterColumn{"Disc", "Disc", kSaleAmount};
        l.columns << RegisterColumn{"NetAmt", amount, kSaleAmount};
        // The line number orders two lines of one item alike on every engine.
        l.orderBy = QStringLiteral("Dat, InvNo, ItemCode, nbr");
        l.widths = kSaleDetailedWidths;
        l.enlargedWidths = kSaleDetailedWide;
        return l;
    }
    // From here on there is one row per item. The columns marked true are summed; the unmarked
    // item code and name are the ones that groupBy has to name.
    const bool profit = withProfit();
    l.columns = {{"ItemCode", "ItemCode", {}},
                 {"ItemName", "ItemName", {}},
                 {"Sale", "Qty + Bonus", {}, true},
                 {profit ? "Ret1" : "Ret", "Ret + BonRet", {}, true},
                 {"NetSale", kSaleNetSale, {}, true}};
    // Percentages cannot be added up, so the grouped list turns the discount into money first: 10
    // sold, 2 returned, at a price of 50 and 5 percent gives 8 * 50 * 5 / 100 = 20.
    if (profit)
        l.columns << RegisterColumn{"Profit1", saleQuantitySign() + " * Profit", kSaleAmount, true};
    else
        l.columns << RegisterColumn{"Disc", "(Qty - Ret) * TradePrice * Disc / 100", kSaleAmount,
                                    true};
    l.columns << RegisterColumn{"NetAmt", amount, kSaleAmount, true};
    // An item code found under two different names gives two rows, because both columns form the
    // group.
    l.groupBy = QStringLiteral("ItemCode, ItemName");
    l.orderBy = l.groupBy;
    l.widths = kSaleGroupedWidths;
    l.enlargedWidths = kSaleGroupedWide;
    return l;
}

void SaleRegister::showTotals(const RegisterConditions& c)
{
    // The three sums are fetched together and picked by position below: amount first, then profit
    // or discount, then units. Reordering the expressions means reordering the value() calls, and
    // a missing entry would show as 0.
    const bool profit = withProfit();
    const QList<double> totals =
        sums(kSaleLines,
             {saleLineAmount(),
              profit ? saleQuantitySign() + " * Profit"
                     : QStringLiteral("TradePrice * (Qty - Ret) * Disc / 100"),
              QStringLiteral("Qty")},
             c);
    screen().setText(QLatin1String(reg::NetTotal), Formatter::money(totals.value(0)));
    screen().setText(QLatin1String(reg::SecondTotal), Formatter::money(totals.value(1)));
    // The caption changes with the profit tick and so has to be set along with the figure it
    // describes.
    screen().setText(QLatin1String(reg::SecondCaption),
                     profit ? QStringLiteral("Net Profit :") : QStringLiteral("Total Disc:"));
    // Units add up Qty alone, without bonus or returns, so they can differ from the sum of the
    // NetSale column. showReport prints this label's text as it stands.
    screen().setText(QLatin1String(sale::Units),
                     QStringLiteral("Units : ") + Value(totals.value(2)).toText());
}

QList<std::pair<QString, QString>> SaleRegister::headerLines() const
{
    const forms::ScreenState& s = screen();
    // The number range is printed as typed when its tick is set; without the tick the boxes are
    // ignored, whatever they hold.
    const QString numbers =
        ticked(QLatin1String(sale::InvoiceTick))
            ? QStringLiteral("From Inv No # ") + s.text(QLatin1String(reg::FirstNumber)) +
                  QStringLiteral("  To Inv No # ") + s.text(QLatin1String(reg::LastNumber))
            : QStringLiteral("Inv No #   All ");
    // Company and supplier share one header label, so both parts are joined into one text, each
    // falling back to "All" when its tick is off.
    const QString company =
        upperEntry(QLatin1String(sale::CompanyTick), QLatin1String(sale::Companies),
                   QStringLiteral("Company : "), QStringLiteral("Company : All")) +
        QStringLiteral(",   Supplier : ") +
        (ticked(QLatin1String(sale::SupplierTick)) ? s.text(QLatin1String(sale::Suppliers))
                                                   : QStringLiteral("All"));
    return {
        {QStringLiteral("Label10"), dateLine()},
        {QStringLiteral("Label11"), numbers},
        {QStringLiteral("Label12"),
         upperEntry(QLatin1String(sale::AreaTick), QLatin1String(sale::Areas),
                    QStringLiteral("Area : "), QStringLiteral("Area : All"))},
        {QStringLiteral("Label13"), company},
        {QStringLiteral("Label14"),
         upperEntry(QLatin1String(sale::CustomerTick), QLatin1String(sale::Customers),
                    QStringLiteral("Customer : "), QStringLiteral("Customer : All"))},
        {QStringLiteral("Label15"),
         upperEntry(QLatin1String(sale::SalesmanTick), QLatin1String(sale::Salesmen),
                    QStringLiteral("Salesman  : "), QStringLiteral("Salesman : All"))},
        {QStringLiteral("Label16"), itemLine()},
        {QStringLiteral("Label17"), reportingDateLine()},
    };
}

BoundQuery SaleRegister::reportRows(const RegisterConditions& c) const
{
    return reportRowsWithTotals(
        c, saleLineAmount(),
        signedSaleFigure(withProfit() ? QStringLiteral("Profit")
                                      : QStringLiteral("TradePrice * Qty * Disc / 100"),
                         QStringLiteral("InvNo")));
}

void SaleRegister::showReport()
{
    // The filters, switches and captions are read inside the callback, when report() asks for the
    // request, and not when the button is pressed.
    report([this]() -> std::optional<forms::ReportRequest> {
        const RegisterConditions c = conditions();
        const bool isDetailed = detailed();
        const bool profit = withProfit();
        QList<std::pair<QString, QString>> captions = headerLines();
        // Taken from the label that showTotals fills; the units are not summed again for the
        // report.
        const QString units = screen().text(QLatin1String(sale::Units));
        // The footer's totals count every line the filters keep, those the list leaves out
        // too; the build adds them up as it reads the lines.
        const QString second = isDetailed ? QStringLiteral("Label20") : QStringLiteral("Label2");
        // The two layouts number their labels differently: Label20 is the second total in the
        // detailed one but the units in the grouped one. A change to one layout's captions must
        // not be carried over to the other by number.
        captions << std::pair{isDetailed ? QStringLiteral("Label22") : QStringLiteral("Label20"),
                              units};
        const QString heading = isDetailed ? QStringLiteral("Label21") : QStringLiteral("Label1");
        captions << std::pair{heading, profit ? QStringLiteral("Profit") : QStringLiteral("Disc")};
        forms::ReportRequest request(isDetailed ? QStringLiteral("rptSale")
                                                : QStringLiteral("rptSale2"),
                                     reportRows(c), captions);
        request.businessHeader = isDetailed;
        // The label name is captured by value because the callback travels with the request and
        // can run after this function's locals are gone.
        request.adjust = [second](ReportLayout& layout) {
            showFooterTotals(layout, QStringLiteral("Label18"), second);
        };
        return request;
    });
}

void SaleRegister::showSummary()
{
    report([this]() -> std::optional<forms::ReportRequest> {
        const RegisterConditions c = conditions();
        // The conditions are appended straight after 1 = 1, so the statement stays valid when no
        // filter is ticked and c.sql is empty. An item sold from two batches gives two rows, and
        // groups whose net quantity is 0 are kept.
        BoundQuery summary{QStringLiteral("SELECT ItemCode, ItemName, SUM(") + kSaleNetSale +
                               QStringLiteral(") AS Qty, Batch FROM QSaleInv WHERE 1 = 1") + c.sql +
                               QStringLiteral(" GROUP BY ItemCode, ItemName, Batch ORDER BY "
                                              "ItemCode, ItemName, Batch"),
                           c.params};
        return forms::ReportRequest(QStringLiteral("rptSaleSmry"), summary, headerLines());
    });
}

void SaleRegister::toggleEnlarged()
{
    // The flag is flipped first, as both the column widths and the window are told the new state.
    // With no listener set, the columns change but the grid stays where it is.
    m_enlarged = !m_enlarged;
    applyWidths(m_enlarged);
    if (gridPlaced)
        gridPlaced(m_enlarged);
}

void SaleRegister::textTyped(const QString& control, const QString& text)
{
    // The base class handles its own boxes first; the two prefix boxes are dealt with afterwards.
    // Typing "ab" narrows the list to names starting with those letters in either case. The
    // pattern is bound as a parameter, so a quote in the typed text cannot break the statement.
    LineRegister::textTyped(control, text);
    Database& db = session().db();
    if (control == QLatin1String(sale::CompanyPrefix))
        fillList(QLatin1String(sale::Companies),
                 QStringLiteral("SELECT SNO, Name FROM company WHERE %1 ORDER BY Name")
                     .arg(db.dialect().likeIgnoringCase(QStringLiteral("Name"))),
                 {Value(startsWithPattern(text))});
    else if (control == QLatin1String(sale::CustomerPrefix))
        fillList(QLatin1String(sale::Customers),
                 QStringLiteral("SELECT AccNo, Name FROM customer WHERE %1 ORDER BY Name")
                     .arg(db.dialect().likeIgnoringCase(QStringLiteral("Name"))),
                 {Value(startsWithPattern(text))});
}

void SaleRegister::doubleClicked(const QString& control)
{
    if (control == QLatin1String(reg::Grid))
        toggleEnlarged();
}

void SaleRegister::tickChanged(const QString& tick)
{
    // The customer's invoices are printed for a period and a customer, so the button needs both
    // ticks. The print style is not looked at here; printCustomerInvoices tests it itself.
    if (tick == QLatin1String(sale::DateTick) || tick == QLatin1String(sale::CustomerTick))
        screen().setEnabled(QLatin1String(sale::CustomerInvoices),
                            ticked(QLatin1String(sale::DateTick)) &&
                                ticked(QLatin1String(sale::CustomerTick)));
}

void SaleRegister::buttonClicked(const QString& control)
{
    if (control == QLatin1String(reg::Report))
        showReport();
    else if (control == QLatin1String(sale::InvoiceSummary))
        showSummary();
    else if (control == QLatin1String(sale::ToExcel))
        exportToExcel();
    else if (control == QLatin1String(sale::CustomerInvoices))
        printCustomerInvoices();
}

} // namespace vz::distribution
