/*
 * Supplies what is particular to purchases to the shared register logic: which filters exist,
 * which columns a list shows and which totals stand below it. Conditions and list are worked out
 * from the screen at each call, so the grid, the totals and the report follow the current ticks
 * and the Detailed or Grouped option. The purchase report borrows the sale report's layouts and
 * changes their headings, formats and footers to suit. The supplier stock report stands apart: it
 * reads the stock and card tables directly and uses only the chosen supplier.
 */
#include "distribution/PurchaseRegister.h"

#include "data/AppSession.h"
#include "data/Schema.h"
#include "report/Formatter.h"
#include "report/ReportLayout.h"

namespace vz::distribution {

namespace reg = RegisterControls;
namespace purchase = PurchaseRegisterControls;

namespace {

const QString kPurchaseLines = QStringLiteral("QPurchDet");
const QString kPurchaseAmount = QStringLiteral("0.00");
// The discount in money, from a percentage: TP 50, Stock 10 and Disc 5 give 50 * 10 * 5 / 100 =
// 25. Bonus units are not part of it, though the Qty columns count them.
const QString kDiscountValue = QStringLiteral("TP * Stock * Disc / 100");

} // namespace

// Each tick box is paired with the frame it unlocks. The supplier's frame has a named constant
// because showSupplierStock also unlocks it directly.
PurchaseRegister::PurchaseRegister(AppSession& session, RegisterHooks hooks)
    : LineRegister(session, std::move(hooks),
                   {{purchase::DateTick, "Frame3"},
                    {purchase::CardTick, "Frame4"},
                    {purchase::CompanyTick, "Frame6"},
                    {purchase::SupplierTick, purchase::SupplierFrame},
                    {purchase::ItemTick, "Frame8"}})
{
}

void PurchaseRegister::open()
{
    // The number range comes from the cards themselves, so its upper end starts at the highest
    // card number in stcard.
    openFilters(QStringLiteral("stcard"), QStringLiteral("nbr"));
    // Both lists select the code first and the name second, since the filters later read the code
    // back from the start of the chosen entry. Companies stand in code order, suppliers in name
    // order.
    fillList(QLatin1String(purchase::Companies),
             QStringLiteral("SELECT SNO, Name FROM company ORDER BY SNO"));
    fillList(QLatin1String(purchase::Suppliers),
             QStringLiteral("SELECT AccNo, Name FROM Topay ORDER BY Name"));
}

RegisterConditions PurchaseRegister::conditions() const
{
    // Each helper adds its condition together with its values, so the placeholders and the values
    // stay in step. Without a tick nothing is added, and with no ticks at all every purchase line
    // is kept.
    RegisterConditions c;
    addDateRange(c, QLatin1String(purchase::DateTick), QStringLiteral("Dat"));
    addNumberRange(c, QLatin1String(purchase::CardTick), QStringLiteral("NBR"));
    addCode(c, QLatin1String(purchase::CompanyTick), QLatin1String(purchase::Companies),
            QStringLiteral("Cmp"));
    // The supplier's account is kept as text in the view: compared as the number it holds.
    addCode(c, QLatin1String(purchase::SupplierTick), QLatin1String(purchase::Suppliers),
            session().db().dialect().leadingNumber(QStringLiteral("Accno")));
    addItem(c, QLatin1String(purchase::ItemTick), QStringLiteral("ItemCode"));
    return c;
}

RegisterList PurchaseRegister::list() const
{
    RegisterList l;
    l.source = kPurchaseLines;
    if (detailed()) {
        // The lines carry their number in the card, which orders two lines of one item alike
        // on every engine.
        l.source = purchaseLinesNumbered(session().db().dialect());
        // Qty counts paid and bonus units together: a Stock of 10 and a Bonus of 2 show as 12. The
        // names given here are also the column names the report's boxes can be bound to.
        l.columns = {{"Dated", "Dat", "dd-MMM-yy"},       {"NBR", "NBR", {}},
                     {"ItemCode", "ItemCode", {}},        {"ItemName", "ItemName", {}},
                     {"Qty", "Stock + Bonus", {}},        {"TP", "TP", kPurchaseAmount},
                     {"Cost", "Per", kPurchaseAmount},    {"Disc", "Disc", kPurchaseAmount},
                     {"NetAmt", "Total", kPurchaseAmount}};
        l.orderBy = QStringLiteral("NBR, Dat, ItemCode, SNO");
        // One width more than there are columns, because the first belongs to the number column,
        // hidden here with 0. A column added above needs its width at the same place in this list.
        l.widths = {0, 800, 500, 700, 1500, 500, 400, 500, 700, 900};
        return l;
    }
    // One row per item over all the lines the filters keep. TP and Cost are sums like the rest, so
    // two lines at 50 and 52 show a TP of 102.00.
    l.columns = {{"ItemCode", "ItemCode", {}},
                 {"ItemName", "ItemName", {}},
                 {"Qty", "SUM(Stock + Bonus)", {}},
                 {"TP", "SUM(TP)", kPurchaseAmount},
                 {"Cost", "SUM(Per)", kPurchaseAmount},
                 {"DVal", "SUM(" + kDiscountValue + ")", kPurchaseAmount},
                 {"NetAmt", "SUM(Total)", kPurchaseAmount}};
    // The name is grouped with the code because it is selected without a sum. An item whose lines
    // carry two different names therefore gets two rows.
    l.groupBy = QStringLiteral("ItemCode, ItemName");
    l.orderBy = l.groupBy;
    l.widths = {0, 700, 2000, 600, 600, 600, 800, 1000};
    return l;
}

void PurchaseRegister::showTotals(const RegisterConditions& c)
{
    // The results come back in the order of the expressions: net amount first, discount second.
    // value() gives 0 for a missing entry, so a short or empty list shows zero totals instead of
    // reading past its end.
    const QList<double> totals = sums(kPurchaseLines, {QStringLiteral("Total"), kDiscountValue}, c);
    screen().setText(QLatin1String(reg::NetTotal), Formatter::money(totals.value(0)));
    screen().setText(QLatin1String(reg::SecondTotal), Formatter::money(totals.value(1)));
    screen().setText(QLatin1String(reg::SecondCaption), QStringLiteral("Total Disc:"));
}

void PurchaseRegister::showReport()
{
    report([this]() -> std::optional<forms::ReportRequest> {
        // Conditions and option are read once here, so the rows, the captions and the layout of
        // one report belong to the same choice.
        const RegisterConditions c = conditions();
        const bool isDetailed = detailed();
        const forms::ScreenState& s = screen();
        // The header lines tell the reader which filters were in force; an unticked filter is
        // shown as "All".
        QList<std::pair<QString, QString>> captions = {
            {QStringLiteral("Label9"), QStringLiteral("P U R C H A S E   R E P O R T")},
            {QStringLiteral("Label10"), dateLine()},
            {QStringLiteral("Label11"),
             ticked(QLatin1String(purchase::CardTick))
                 ? QStringLiteral("From Card No # ") + s.text(QLatin1String(reg::FirstNumber)) +
                       QStringLiteral("  To Card No # ") + s.text(QLatin1String(reg::LastNumber))
                 : QStringLiteral("Inv No #   All ")},
            {QStringLiteral("Label13"),
             upperEntry(QLatin1String(purchase::CompanyTick), QLatin1String(purchase::Companies),
                        QStringLiteral("Company : "), QStringLiteral("Company : All"))},
            {QStringLiteral("Label14"),
             upperEntry(QLatin1String(purchase::SupplierTick), QLatin1String(purchase::Suppliers),
                        QStringLiteral("Supplier : "),
                        isDetailed ? QStringLiteral("Parties : All")
                                   : QStringLiteral("Supplier : All"))},
            {QStringLiteral("Label16"), itemLine()},
            {QStringLiteral("Label17"), reportingDateLine()},
        };
        // The two layouts name their heading labels differently, so each has its own set. The
        // headings are replaced because the columns below them hold prices and discounts here.
        if (isDetailed)
            captions << std::pair{QStringLiteral("Cap6"), QStringLiteral("TP")}
                     << std::pair{QStringLiteral("Cap7"), QStringLiteral("Cost")}
                     << std::pair{QStringLiteral("Label21"), QStringLiteral("Disc")};
        else
            captions << std::pair{QStringLiteral("Cap3"), QStringLiteral("Qty")}
                     << std::pair{QStringLiteral("Cap4"), QStringLiteral("TP")}
                     << std::pair{QStringLiteral("Cap5"), QStringLiteral("Cost")}
                     << std::pair{QStringLiteral("Label1"), QStringLiteral("DVal")};
        // The statement and the layout must both follow the same option: rptSale takes the single
        // lines, rptSale2 the sums per item. The net and discount expressions become the two
        // footer totals.
        forms::ReportRequest request(
            isDetailed ? QStringLiteral("rptSale") : QStringLiteral("rptSale2"),
            reportRowsWithTotals(c, QStringLiteral("Total"), kDiscountValue), captions);
        request.businessHeader = isDetailed;
        // The footer's totals count every line the filters keep; the build adds them up as it
        // reads the lines.
        // The price columns stand where the sale report counts returned and net units.
        request.adjust = [isDetailed](ReportLayout& layout) {
            showFooterTotals(layout, QStringLiteral("Label18"),
                             isDetailed ? QStringLiteral("Label20") : QStringLiteral("Label2"));
            // The layouts are the sale report's: the preview is named for what it shows.
            layout.title = QStringLiteral("Purchase Report");
            // The boxes of TP and Cost, which have other names in each layout, get two decimals in
            // place of the layout's own format.
            const QStringList prices =
                isDetailed ? QStringList{"Text6", "Text7"} : QStringList{"Text4", "Text5"};
            for (const QString& box : prices)
                layout.control(box).format = QStringLiteral("0.00");
            // These two labels of the detailed layout get no caption above, so they are hidden.
            if (isDetailed) {
                layout.setVisible(QStringLiteral("Label12"), false);
                layout.setVisible(QStringLiteral("Label15"), false);
            }
        };
        return request;
    });
}

void PurchaseRegister::showSupplierStock()
{
    // The report needs a supplier, so the filter is switched on for the user and its frame
    // unlocked. The tick stays on afterwards, so later lists and reports are narrowed to that
    // supplier too.
    if (!ticked(QLatin1String(purchase::SupplierTick))) {
        screen().setText(QLatin1String(purchase::SupplierTick), QStringLiteral("1"));
        screen().setEnabled(QLatin1String(purchase::SupplierFrame), true);
    }
    report([this]() -> std::optional<forms::ReportRequest> {
        // Without a code in the entry a null is bound. In SQL a comparison with null is never
        // true, so the report then has no rows.
        const std::optional<qint32> supplier = codeOf(QLatin1String(purchase::Suppliers));
        const Params params = {supplier ? Value(*supplier) : Value::null()};
        // Every item that stands on a card of the supplier, once.
        const QString items = QStringLiteral(
            "FROM stock s WHERE s.ItemCode IN (SELECT c.ItemCode FROM stcard c WHERE c.Party = ?)");
        // The IN test keeps each stock row single; joining the cards would repeat an item that
        // stands on three of them and count its value three times. Net is the price times the
        // stock, so 20 * 15 gives 300.
        const BoundQuery rows{QStringLiteral("SELECT s.ItemCode, s.ItemName, s.Tradeprice AS TP, "
                                             "s.Stock, s.Tradeprice * s.Stock AS Net ") +
                                  items + QStringLiteral(" ORDER BY s.ItemCode"),
                              params};
        forms::ReportRequest request(
            QStringLiteral("rptSupSt"), rows,
            {{QStringLiteral("Label1"),
              QStringLiteral("Supplier : ") + screen().text(QLatin1String(purchase::Suppliers))}});
        // The supplier's cards are added up beside the window.
        request.preparing = QStringLiteral("Supplier Remaining Stock");
        // The sum uses the same FROM text and the same supplier value as the rows, so the total
        // matches the Net column.
        request.prepare = [items, params](Database& db, forms::ReportRequest& asked) {
            asked.captions.append(
                {QStringLiteral("Label6"),
                 SumColumnText(db, QStringLiteral("SELECT SUM(s.Tradeprice * s.Stock) ") + items,
                               params)});
        };
        return request;
    });
}

void PurchaseRegister::buttonClicked(const QString& control)
{
    // Only these two buttons are handled; another control name passes through without effect.
    if (control == QLatin1String(reg::Report))
        showReport();
    else if (control == QLatin1String(purchase::SupplierStock))
        showSupplierStock();
}

} // namespace vz::distribution
