/*
 * Measures the boxes of the report layouts against the widest text they may have to show, and
 * describes what does not fit as one line of text for each fault. A box's widest text comes from
 * its row in sources() or, without a row, from its format. The fault functions look at one band,
 * or at the whole layout where boxes of different bands are compared, and the test slots run them
 * over the layouts and want an empty list. The reason in a row also steers the checks, as it picks
 * the boxes tried with a long ledger detail or a long name. Small bands built by hand test the
 * checks themselves.
 */
#include "LayoutInk.h"
#include "report/LayoutLoader.h"
#include "support/TestMain.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <optional>

// Each value box of every layout filled with the widest value its source can take, measured as
// the painter draws it; and a right-aligned text kept a character away from a left-aligned box
// that starts where it ends.
namespace vz::test::layoutvalues {

namespace {

// The widest amount: twelve digits before the decimals.
constexpr double kWidestAmount = 123456789012.0;

// The widest value a box's format tells of: a date format the longest date, a percentage 100 %,
// a format with decimals or digit grouping an amount. A whole number or a plain text says
// nothing of its source.
std::optional<QString> widestByFormat(const QString& format)
{
    // No value is returned, not an empty text: to valueFaults a missing value is a fault, while an
    // empty text means a box left unmeasured on purpose.
    if (format.isEmpty())
        return std::nullopt;
    // Must come before the tests for signs below, since a date format may hold a comma or a point:
    // "MMMM dd, yyyy" would otherwise be filled with an amount.
    if (Formatter::isDateFormat(format))
        return Formatter::format(longestDate(), format);
    // Must come before the test for decimals: "0.00%" also has a point, and would be filled with
    // twelve digits instead of 1.0, which it shows as "100.00%".
    if (format.contains(QLatin1Char('%')))
        return Formatter::formatNumber(1.0, format);
    // "0.00" gives "123456789012.00" and "#,##0.00" gives "123,456,789,012.00", so grouping makes
    // a box need more room for the same amount.
    if (format.contains(QLatin1Char('.')) || format.contains(QLatin1Char(',')))
        return Formatter::formatNumber(kWidestAmount, format);
    // A format such as "0" ends here. It may show a count or money, so the box needs a row in
    // sources().
    return std::nullopt;
}

// What the format does not tell: the sources of boxes, and the boxes the check lets pass, each
// with its reason. `fill` is the value the boxes are filled with (a number in their format, a
// text as it is); an invalid one leaves them unmeasured.
struct Source {
    // The layout's name as the loader takes it; sourceOf compares it exactly, so "rptInv" and
    // "RptInv" are different layouts.
    const char* layout;
    const char* controls; // separated by blanks
    // Passes through the box's own format before it is measured, so one fill serves boxes with
    // different formats: kWidestAmount shows cents in one box and none in another.
    QVariant fill;
    // More than a remark: detailFaults and nameFaults choose their boxes by comparing this pointer
    // with kDetail and kText.
    const char* reason;
};

// Formats to an empty text, which valueFaults takes as the sign to leave the box alone.
const QVariant kUnmeasured;
// An amount shown as stored, with the cents the books keep.
const QVariant kPlainAmount(kWidestAmount + 0.99);
// A discount in percent.
const QVariant kRate(100.0);
// The 80 mm roll: amounts of twelve digits leave no room for the item's name or the ledger's
// detail at a size a roll prints legibly, so its line amounts are measured at seven digits.
const QVariant kRollAmount(1234567.0);

// Compared by address in nameFaults, so a row for a name must use this constant; the same words
// written out in a row could be another pointer, and the box would drop out of that check.
const char* const kText = "text of a column no width bounds (a name, an address, a detail, an "
                          "item code or batch): the painter cuts it at its box's edge";
// Also compared by address, in detailFaults. A box with this reason is left out of the width
// check, but has to show the number at the end of a long detail whole.
const char* const kDetail = "a ledger detail of up to 200 characters, more than any line holds: "
                            "cut at its box's edge, its figures whole";
const char* const kWhole = "a whole number that is not money (a quantity, a count, a code or a "
                           "line number): no column width bounds it";
// Such boxes need a row because widestByFormat has no answer for a format without decimals or
// grouping. Their fill is kWidestAmount, without the cents of kPlainAmount.
const char* const kWholeAmount = "amounts shown in whole units";
const char* const kAmount = "an amount shown without a format: twelve digits and the cents";
const char* const kDiscount = "the line's discount in percent, shown as a number";
const char* const kRoll = "line amounts of the 80 mm roll";
const char* const kLabelCaption =
    "a label's caption: the item's code or name and its price (a batch and dates on the thermal "
    "labels), drawn smaller where it is wider than its box (the label tests check it whole)";

// The table is built at the first call and lives until the program ends, so the pointers sourceOf
// gives into it stay valid. A layout has several rows where its boxes differ in fill or reason; a
// box belongs in one row only, as the first match wins. When a layout gains a value box whose
// format tells nothing, or renames one, its row here must follow.
const std::vector<Source>& sources()
{
    static const std::vector<Source> table = {
        {"AccDetTh", "Text2", kUnmeasured, kDetail},
        {"AccDetTh", "Text4 Text5 Text6 Function1 Function2", kRollAmount, kRoll},
        {"AccDetail", "Text2", kUnmeasured, kDetail},
        {"AccDetail", "Text7", kUnmeasured, kWhole},
        {"AreaSale", "Text1 Text2", kUnmeasured, kText},
        {"AreaSale",
         "Text3 Text4 Text5 Text6 Text7 Text8 Text9 Text10 Text11 Text12 Text13 Text14 Text15 "
         "Text16 Text17 Text18 Text19 Text20 Text21 Text22 Text23 Text24 Text25 Text26 Text27 "
         "Text28 Text29 Text30 Text31 Text32 Text33 Text34 Text35 Text36 Text37 Text38 Text39 "
         "Text40 Text41 Text42 Text43",
         kUnmeasured, kWhole},
        {"BStatement", "Text1", kUnmeasured, kWhole},
        {"BStatement", "Text3 Text4", kUnmeasured, kText},
        {"BStatement", "Text5 Text6", kPlainAmount, kAmount},
        {"Cashtran", "Text2", kUnmeasured, kText},
        {"ClaimRep", "Text2 Text6", kUnmeasured, kWhole},
        {"ClaimRep", "Text3 Text4 Text5", kUnmeasured, kText},
        {"ClaimRep", "Text7 Text8", kRate, kDiscount},
        {"ComR", "Text1 Text3 fnItems fnCount", kUnmeasured, kWhole},
        {"ComR", "Text2", kUnmeasured, kText},
        {"CompStock", "Text1 Text2 Text3", kUnmeasured, kText},
        {"CompStock", "Text6 Text7 fnCount", kUnmeasured, kWhole},
        {"CustAreaRep", "Text1 Function1", kUnmeasured, kWhole},
        {"CustAreaRep", "Text2 Text3", kUnmeasured, kText},
        {"CustRep", "Text1 Function1", kUnmeasured, kWhole},
        {"CustRep", "Text2 Text3 Text4", kUnmeasured, kText},
        {"CustTerr", "Text1 fnCityCount fnCount", kUnmeasured, kWhole},
        {"CustTerr", "txtCity Text2 Text3", kUnmeasured, kText},
        {"GRPInvent", "txtGroup Text1 Text2", kUnmeasured, kText},
        {"GRPInvent",
         "Text4 Text5 Text6 Text7 Text8 Text9 Text10 Text12 Text14 Text15 fnGroupCount",
         kUnmeasured, kWhole},
        {"GRPInvent",
         "Text11 Text13 fnGroupClval fnGroupNetval fnGroupRetVal fnTotalClval fnTotalNetval",
         kWidestAmount, kWholeAmount},
        {"GRPRep", "txtGroup Text1 Text2", kUnmeasured, kText},
        {"GRPRep", "Text4 Text6 Text8 Text9 Text10 Text11 Text12 fnGroupCount", kUnmeasured,
         kWhole},
        {"GRPRep",
         "Text5 Text7 Text13 fnGroupNetval fnGroupRecVal fnGroupOpVal fnGroupRetVal fnTotalNetval",
         kWidestAmount, kWholeAmount},
        {"GRPRepX", "txtGroup Text1 Text2", kUnmeasured, kText},
        {"GRPRepX", "Text4 Text6 Text8 Text9 Text10 Text11 Text12 Text14 fnGroupCount", kUnmeasured,
         kWhole},
        {"GRPRepX",
         "Text5 Text7 Text13 Text15 fnGroupClval fnGroupNetval fnGroupRecVal fnGroupOpVal "
         "fnGroupRetVal fnTotalClval fnTotalNetval",
         kWidestAmount, kWholeAmount},
        {"GRPReppk", "txtGroup Text1 Text2", kUnmeasured, kText},
        {"GRPReppk", "Text4 Text6 Text8 Text9 Text10 Text12 fnGroupCount", kUnmeasured, kWhole},
        {"GRPReppk",
         "Text5 Text7 Text11 Text13 fnGroupBalval fnGroupNSalval fnGroupRecVal fnGroupOpVal "
         "fnTotalBalval fnTotalNSalval",
         kWidestAmount, kWholeAmount},
        {"Groupsale", "txtGroup Text1 Text2", kUnmeasured, kText},
        {"Groupsale", "Text3 Text5", kUnmeasured, kWhole},
        {"Groupsale", "Text4 Text6 fnGroupNetval fnGroupClval fnTotalNetval fnTotalClval",
         kWidestAmount, kWholeAmount},
        {"Groupsalep", "txtGroup Text1 Text2", kUnmeasured, kText},
        {"Groupsalep", "Text3 Text5", kUnmeasured, kWhole},
        {"Groupsalep", "Text4 Text6 fnGroupNSalval fnGroupBalval fnTotalNSalval fnTotalBalval",
         kWidestAmount, kWholeAmount},
        {"InvRepC", "txtCmp Text1 Text5 Text6", kUnmeasured, kWhole},
        {"InvRepC", "txtCmpName Text2 Text3 Text4 txtTotalName", kUnmeasured, kText},
        {"InvRepC", "Text9", kRate, kDiscount},
        {"Monthly", "Text2", kUnmeasured, kText},
        {"Monthly", "Text3 fnCount", kUnmeasured, kWhole},
        {"PartyDetail", "Text2", kUnmeasured, kDetail},
        {"PartyDetail", "Text6", kUnmeasured, kWhole},
        {"Posting", "Text1 Text2", kUnmeasured, kText},
        {"Posting", "Text3 Text4 Text5 Text6 Text7 Text8", kUnmeasured, kWhole},
        {"PRS", "Text1 Text3", kUnmeasured, kWhole},
        {"PRS", "Text2", kUnmeasured, kText},
        {"rptArea", "Text1 fnCount", kUnmeasured, kWhole},
        {"rptArea", "Text2", kUnmeasured, kText},
        {"RetRep", "Text1", kUnmeasured, kText},
        {"RetRep", "Text2", kUnmeasured, kWhole},
        {"rptAreawise", "Text1 Text2 txtArea", kUnmeasured, kText},
        {"rptAreawise", "txtTerr Text4 Text5 Text6", kUnmeasured, kWhole},
        {"rptBalSheet", "Text1", QString("Liability"), "\"Assets\" or \"Liability\""},
        {"rptBalSheet", "Text2 Function1", kUnmeasured, kWhole},
        {"rptBalSheet", "Text3", kUnmeasured, kText},
        {"rptBalSheet", "Text4", kPlainAmount, kAmount},
        {"rptBC", "Text2 Text4 Text6", kUnmeasured, kLabelCaption},
        {"rptBCThermal", "Text2", kUnmeasured, kLabelCaption},
        {"rptBarcode", "Text2 Text4 Text6 Text8", kUnmeasured, kLabelCaption},
        {"rptTBC2", "Text2 Text4", kUnmeasured, kLabelCaption},
        {"rptTBC3", "Text2 Text4 Text6", kUnmeasured, kLabelCaption},
        {"rptComcust", "Text1 Text2", kUnmeasured, kText},
        {"rptComcust", "Text3 Text4 Text5 Text6 Text7 Text8", kUnmeasured, kWhole},
        {"rptBon", "Text2 Text5 Text6 Text7 Text8", kUnmeasured, kWhole},
        {"rptBon", "Text3 Text4", kUnmeasured, kText},
        {"rptCompStock3C", "txtCompany Text1 Text2 Text4 Text5 Text7 Text8", kUnmeasured, kText},
        {"rptCompStock3C", "txtCode Text3 Text6 Text9", kUnmeasured, kWhole},
        {"RptClose", "Text1 Text2 Text3 Text4 Text5 Text11 Text12", kWidestAmount, kWholeAmount},
        {"RptClose", "Text6 Text7 Text10", kUnmeasured, kWhole},
        {"rptCust", "Text1 Text6", kUnmeasured, kWhole},
        {"rptCust", "Text2 Text3 Text5 Text7 Text8", kUnmeasured, kText},
        {"rptCust", "Text4", QString(20, QLatin1Char('0')), "a cell number: 20 characters"},
        {"rptCustSaleSumm", "Text1", kUnmeasured, kWhole},
        {"rptCustSaleSumm", "Text2 Text3 Text4", kUnmeasured, kText},
        {"rptDailySale", "Text1", kUnmeasured, kWhole},
        {"rptDailySale", "Text3", kUnmeasured, kText},
        {"rptDailySale", "Text4 Text5 fnNet fnProf", kWidestAmount, kWholeAmount},
        {"rptDeb1", "Text1", kUnmeasured, kWhole},
        {"rptDeb1", "Text2 Text3 Text5", kUnmeasured, kText},
        {"rptDeb1", "Text4", kWidestAmount, kWholeAmount},
        {"rptDateSale", "Text2 Text5 Text6", kUnmeasured, kWhole},
        {"rptDateSale", "Text3 Text4", kUnmeasured, kText},
        {"rptDsale", "Text2 Text4", kUnmeasured, kWhole},
        {"rptDsale", "Text3", kUnmeasured, kText},
        {"rptEntry", "Text1", kUnmeasured, kWhole},
        {"rptEntry", "Text2 Text3 Text6", kUnmeasured, kText},
        {"rptExp", "Text1", kUnmeasured, kWhole},
        {"rptExp", "Text3 Text4 Text5", kUnmeasured, kText},
        {"rptExp", "Text6", kPlainAmount, kAmount},
        {"rptExpiry", "Text1 Text2 Text3", kUnmeasured, kText},
        {"rptExpiry", "Text4 Text6", kUnmeasured, kWhole},
        {"rptInv", "Text1 Text2 Text3", kUnmeasured, kWhole},
        {"rptInv", "Text4 Text5", kUnmeasured, kText},
        {"rptInv2", "Text1 Text2 Text3", kUnmeasured, kWhole},
        {"rptInv2", "Text4 Text5", kUnmeasured, kText},
        {"rptInv2", "Text8", kRate, kDiscount},
        {"rptInv3", "Text1 Text2", kUnmeasured, kWhole},
        {"rptInv3", "Text4", kUnmeasured, kText},
        {"rptInvDist", "Text1 Text2 Text3", kUnmeasured, kWhole},
        {"rptInvDist", "Text4 Text5", kUnmeasured, kText},
        {"rptInvDet", "Text1 Text2 Text9 txtName txtAddress", kUnmeasured, kText},
        {"rptInvDet", "Text3 Text4 txtInvNo txtAccNo", kUnmeasured, kWhole},
        {"rptInvExp", "Text1 Text3 Text4", kUnmeasured, kWhole},
        {"rptInvExp", "Text2 Text5", kUnmeasured, kText},
        {"rptInvExp", "Text9", kRate, kDiscount},
        {"rptInvHalfP", "Text2 Text4", kUnmeasured, kWhole},
        {"rptInvHalfP", "Text1", kUnmeasured, kText},
        {"rptInvHalfP", "Text5", kRate, kDiscount},
        {"rptInvShort", "Text1 Text2", kUnmeasured, kWhole},
        {"rptInvShort", "Text4", kUnmeasured, kText},
        {"rptInvSmart", "Text1 Text3", kUnmeasured, kWhole},
        {"rptInvSmart", "Text2 Text5", kUnmeasured, kText},
        {"rptInvSmart", "Text6", kRate, kDiscount},
        {"rptInvTherm1", "Text1", kUnmeasured, kText},
        {"rptInvTherm1", "Text3 Function2 Function3", kUnmeasured, kWhole},
        {"rptInvTherm1", "Text2 Text4", kRollAmount, kRoll},
        {"rptInvTherm1", "Text5", kRate, kDiscount},
        {"rptInvTherm1", "Function1 Function4", kWidestAmount, kWholeAmount},
        {"rptInvTherm2", "Text1", kUnmeasured, kText},
        {"rptInvTherm2", "Text3 Function2 Function3", kUnmeasured, kWhole},
        {"rptInvTherm2", "Text2 Text4", kRollAmount, kRoll},
        {"rptInvTherm2", "Text5", kRate, kDiscount},
        {"rptInvTherm2", "Function1 Function4", kWidestAmount, kWholeAmount},
        {"rptInvThermShort", "Text1", kUnmeasured, kText},
        {"rptInvThermShort", "Text3 Function2 Function3", kUnmeasured, kWhole},
        {"rptInvThermShort", "Text2 Text4", kRollAmount, kRoll},
        {"rptInvThermShort", "Function1 Function4", kWidestAmount, kWholeAmount},
        {"rptInvThermUS", "Text1", kUnmeasured, kText},
        {"rptInvThermUS", "Text3 Function2 Function3", kUnmeasured, kWhole},
        {"rptInvThermUS", "Text2 Text4", kRollAmount, kRoll},
        {"rptInvThermUS", "Text5", kRate, kDiscount},
        {"rptInvThermUS", "Function1 Function4", kWidestAmount, kWholeAmount},
        {"rptList", "Text1 Text3", kUnmeasured, kWhole},
        {"rptList", "Text2", kUnmeasured, kText},
        {"rptListTh", "Text1", kUnmeasured, kText},
        {"rptListTh", "Text3", kUnmeasured, kWhole},
        {"rptListTh", "Text2 Text4", kRollAmount, kRoll},
        {"rptPay", "Text1 fnCount", kUnmeasured, kWhole},
        {"rptPay", "Text2 Text3", kUnmeasured, kText},
        {"rptPersonal2", "Text2 Text4", kUnmeasured, kWhole},
        {"rptPersonal2", "Text1", kUnmeasured, kText},
        {"rptPersonal2", "Text5", kRate, kDiscount},
        // The card's line query gives the discount before the net.
        {"rptPurchTherm1", "Text1", kUnmeasured, kText},
        {"rptPurchTherm1", "Text3 Function2 Function3", kUnmeasured, kWhole},
        {"rptPurchTherm1", "Text2 Text5", kRollAmount, kRoll},
        {"rptPurchTherm1", "Text4", kRate, kDiscount},
        {"rptPurchTherm1", "Function1 Function4", kWidestAmount, kWholeAmount},
        {"rptSalesmanInv", "Text2 Text3", kUnmeasured, kWhole},
        {"rptSalesmanInv", "Text4", kUnmeasured, kText},
        {"rptSaleman", "Text1 Text2", kUnmeasured, kText},
        {"rptSaleman", "Text3 Text4 Text5", kUnmeasured, kWhole},
        {"rptSrchSummary", "Text2 Text3 Text5 Text6 Text7 Function1 Function2 Function3",
         kUnmeasured, kWhole},
        {"rptSrchSummary", "Text4 Text8", kUnmeasured, kText},
        {"rptSSum", "Text1 Text2", kUnmeasured, kText},
        {"rptSSum", "Text3 fnNS", kUnmeasured, kWhole},
        {"rptSupSal", "Text3 Text4", kUnmeasured, kText},
        {"rptSupSal", "Text2 Text6 Text7", kUnmeasured, kWhole},
        {"rptSupSt", "Text1 Text2", kUnmeasured, kText},
        {"rptSupSt", "Text4", kUnmeasured, kWhole},
        {"rptSale", "Text2 Text5 Text6 Text7", kUnmeasured, kWhole},
        {"rptSale", "Text3 Text4", kUnmeasured, kText},
        {"rptSale2", "Text3 Text4 Text5", kUnmeasured, kWhole},
        {"rptSale2", "Text1 Text2", kUnmeasured, kText},
        {"rptSaleSmry", "Text3 fnProducts fnQty", kUnmeasured, kWhole},
        {"rptSaleSmry", "Text1 Text2 Text4", kUnmeasured, kText},
        {"rptSaleDist", "Text1 Text3 Text6 Text8", kUnmeasured, kWhole},
        {"rptSaleDist", "Text4 Text5", kUnmeasured, kText},
        {"rptSaleDist", "Text7", kRate, kDiscount},
        {"rptStocklist", "Text1 Text2 Text5", kUnmeasured, kText},
        {"rptStocklist", "Text4", kUnmeasured, kWhole},
        {"rptSuppEntry", "Text1", kUnmeasured, kWhole},
        {"rptSuppEntry", "Text2 Text3", kUnmeasured, kText},
        {"rptRecovery", "txtArea txtTotalArea Text4", kUnmeasured, kText},
        {"rptRecovery", "txtProfit Text1 Text2 Text3 Text5", kUnmeasured, kWhole},
        {"rptSalSum", "Text1", kUnmeasured, kWhole},
        {"rptSalSum", "Text2", kUnmeasured, kText},
        {"rptTPS", "Text2 Text4", kUnmeasured, kText},
        {"rptTPS", "Text3 Text5", kUnmeasured, kWhole},
        {"rptYearSale", "Text1 Text2", kUnmeasured, kText},
        {"rptYearSale",
         "Text3 Text4 Text5 Text6 Text7 Text8 Text9 Text10 Text11 Text12 Text13 Text14 Text15 "
         "fnCount",
         kUnmeasured, kWhole},
        {"SLTStock", "Text1 Text2", kUnmeasured, kText},
        {"SLTStock", "Text4 Text6", kUnmeasured, kWhole},
        {"StkSmry", "Text1 Text3 Text5", kUnmeasured, kText},
        {"StkSmry", "Text2 Text4 Text6", kUnmeasured, kWhole},
        {"StockSale", "Text1 Text2", kUnmeasured, kText},
        {"StockSale", "Text3 Text4 Text5 Text7 Text8", kUnmeasured, kWhole},
        {"StockRep", "Text1 Text2", kUnmeasured, kText},
        {"StockRep", "Text5 Text6 fnCount fnStock", kUnmeasured, kWhole},
        {"StockRepTh", "Text1", kUnmeasured, kText},
        {"StockRepTh", "Text2 fnCount", kUnmeasured, kWhole},
        {"TotStk", "Text1 Text2", kUnmeasured, kText},
        {"TotStk", "Text4 fnCount", kUnmeasured, kWhole},
        {"TodayCust", "txtAccNo Text2", kUnmeasured, kWhole},
        {"TodayCust", "txtCity Text1", kUnmeasured, kText},
        {"totSTkTherm", "Text1", kUnmeasured, kText},
        {"totSTkTherm", "Text3 fnCount", kUnmeasured, kWhole},
        {"YearReport", "txtYr", 9999.0, "a year"},
        {"YearReport", "Text1", 12.0, "a month's number"},
        {"YearReport",
         "Text2 Text3 Text4 Text5 Text6 Text7 Text8 fnYrSal fnYrProf fnYrNetp fnYrExp fnSal fnProf "
         "fnNetp",
         kWidestAmount, kWholeAmount},
    };
    return table;
}

// Finds the row that names a box, or gives a null pointer, which tells widestValue to go by the
// format and tells the detail and name checks to pass over the box.
const Source* sourceOf(const QString& layout, const QString& control)
{
    for (const Source& source : sources()) {
        // The names are split and compared whole: a search in the joined text would find "Text1"
        // in a row that names only "Text10".
        if (layout == QLatin1String(source.layout) &&
            QString::fromLatin1(source.controls).split(QLatin1Char(' ')).contains(control))
            return &source;
    }
    return nullptr;
}

// The widest text a value box can show: its row's fill where a row names it (nothing for an
// unmeasured row), else what its format tells; none when nothing tells.
std::optional<QString> widestValue(const QString& layout, const ReportControl& control)
{
    // The row goes before the format because it knows the source. An amount on the 80 mm roll is
    // thus measured with seven digits even where its format would ask for twelve. An unmeasured
    // row gives a present but empty text and so does not fall through to the format.
    if (const Source* source = sourceOf(layout, control.name))
        return Formatter::format(source->fill, control.format);
    return widestByFormat(control.format);
}

// A hidden box prints nothing and cannot be too narrow. Labels have their own text and do not
// count as values.
bool isValue(const ReportControl& control)
{
    return control.visible &&
           (control.kind == ControlKind::TextBox || control.kind == ControlKind::Function);
}

// Every value box of the band filled with its widest value, and whether that fits.
QStringList valueFaults(const QString& layout, const ReportBand& band)
{
    // Each value box ends in one of three ways: nothing tells its content, which is a fault; its
    // row leaves it unmeasured; or its widest text is measured against the box.
    QStringList found;
    for (const ReportControl& control : band.controls) {
        if (!isValue(control))
            continue;
        const std::optional<QString> widest = widestValue(layout, control);
        // Reporting this, instead of passing over the box, makes sure that a new box gets a
        // telling format or a row with a reason, and is not left out unnoticed.
        if (!widest) {
            found << QString("%1: nothing tells what fills it").arg(control.name);
            continue;
        }
        if (widest->isEmpty())
            continue; // unmeasured
        const QRectF ink = inkOf(control, *widest);
        // Compares the whole rectangle, so a text that is too tall or lies off to one side is a
        // fault as well, although the message gives only the widths. Ink that just touches the
        // box's edge still fits.
        if (!QRectF(control.rect).contains(ink))
            found << QString("%1 \"%2\" needs %3 twips in %4, its box has %5")
                         .arg(control.name, *widest)
                         .arg(qCeil(ink.width()))
                         .arg(measuredFont(control))
                         .arg(control.rect.width());
    }
    return found;
}

// A ledger detail longer than its box that ends in a document's number, the widest one.
const QString kLongDetail = QStringLiteral("Stock Return in invnoice No : 123456");

// The item a control places, showing `text`.
RenderedItem itemShowing(const ReportControl& control, const QString& text)
{
    // Only what is set here comes from the control; everything else in the item keeps its default.
    RenderedItem item;
    item.kind = control.kind;
    item.rect = control.rect;
    item.font = control.font;
    item.alignment = control.alignment;
    item.text = text;
    return item;
}

// Every ledger detail box of the band given a detail longer than it: as the painter shows it,
// the number at its end is whole and the text stays in the box.
QStringList detailFaults(const QString& layout, const ReportBand& band)
{
    QStringList found;
    for (const ReportControl& control : band.controls) {
        const Source* source = sourceOf(layout, control.name);
        // The source is tested before its reason is read, since a box without a row has none. The
        // reason is compared as a pointer, not by its words.
        if (!isValue(control) || !source || source->reason != kDetail)
            continue;
        const RenderedItem item = itemShowing(control, kLongDetail);
        // Asks the painter's own code for the text, so the check follows the cutting that is
        // really printed and not a copy of its rules.
        const QString shown = ReportPainter::shownText(item);
        // The blank before the number proves that no digit was cut from its front: "…23456" ends
        // in figures too, but would show a wrong document number. The second test measures the
        // shortened text, since a whole number is of little use if the text leaves the box.
        if (!shown.endsWith(QLatin1String(" 123456")) ||
            !QRectF(control.rect).contains(inkOf(control, shown)))
            found << QString("%1 shows \"%2\" as \"%3\" in %4 twips")
                         .arg(control.name, kLongDetail, shown)
                         .arg(control.rect.width());
    }
    return found;
}

// A name longer than any box, with figures inside it and at its end.
const QString kLongName = QStringLiteral("PANADOL EXTRA 500MG TABLETS BLISTER PACK OF 100");

// Every left-aligned name box of the band given a name longer than it: as the painter shows it,
// the text stays in the box and shows its first characters, every figure of the name is whole
// and a cut is marked by "…".
QStringList nameFaults(const QString& layout, const ReportBand& band)
{
    // Columns narrower than a name's figures at the smallest size the painter draws (about a
    // third of an inch): the figures of a long name cannot show whole in them.
    static const QSet<QString> tooNarrow = {"GRPReppk/Text2", "rptCust/Text8"};
    QStringList found;
    for (const ReportControl& control : band.controls) {
        // section() keeps what stands before the first point, so a layout name gives the same key
        // with or without an extension: "rptCust.json" and "rptCust" both lead to "rptCust/Text8".
        if (tooNarrow.contains(layout.section(QLatin1Char('.'), 0, 0) + QLatin1Char('/') +
                               control.name))
            continue;
        const Source* source = sourceOf(layout, control.name);
        // Takes only the boxes whose row has the reason kText. A box that grows is passed over,
        // and so is one that is not left-aligned, since the check that the start of the name shows
        // is meant for left-aligned text.
        if (!isValue(control) || !source || source->reason != kText || control.grows ||
            !(control.alignment & Qt::AlignLeft))
            continue;
        const RenderedItem item = itemShowing(control, kLongName);
        // Both are needed because the painter may shorten the text and also choose a smaller font;
        // the text alone would not tell how wide it prints.
        const ReportPainter::ShownText shown = ReportPainter::shownTextAndFont(item);
        // Measured in the font the painter settled on. inkOf works from the control, whose larger
        // font would report a text as too wide that was drawn smaller to fit.
        const QRectF ink =
            QFontMetricsF(ReportPainter::fontOf(shown.font))
                .boundingRect(QRectF(control.rect), ReportPainter::textFlags(control.alignment),
                              shown.text);
        // Either the name came through uncut, or the sign U+2026 must show that something is left
        // out.
        const bool marked = shown.text == kLongName || shown.text.contains(QChar(0x2026));
        // A figure counts as whole only with a blank, the cut sign or the text's end beside it.
        // "PAN… 500MG… 100" matches; "PANADOL EXTRA 500M… 100" does not, nor does a text that ends
        // in "10". Static, so the pattern is compiled once for all boxes.
        static const QRegularExpression whole(
            QStringLiteral("[ \u2026]500MG([ \u2026]|$).*[ \u2026]100$"));
        const bool figuresWhole = whole.match(shown.text).hasMatch();
        // The name's start shows, but in a box too narrow for its first letters beside the
        // figures at the smallest size the painter draws.
        ReportFont smallest = control.font;
        // With this size the line below asks whether three letters, both figures and the cut signs
        // could fit at all. If not, the box is excused from showing the name's start, but not from
        // the other conditions.
        smallest.pointSize = 4;
        const bool room =
            QFontMetricsF(ReportPainter::fontOf(smallest))
                .horizontalAdvance(QString("PAN\u2026 500MG\u2026 100")) <= control.rect.width();
        // Only the first letter is asked for; how many letters follow is left to the painter and
        // the width of the box.
        const bool started = shown.text.startsWith('P') || !room;
        // All four must hold: the cut is marked, the figures are whole, the start shows where
        // there is room, and the ink stays in the box. The message gives the point size as drawn,
        // which tells a text shrunk too little from one cut wrongly.
        if (!marked || !figuresWhole || !started || !QRectF(control.rect).contains(ink))
            found << QString("%1 shows \"%2\" as \"%3\" at %4 pt in %5 twips")
                         .arg(control.name, kLongName, shown.text)
                         .arg(shown.font.pointSize)
                         .arg(control.rect.width());
    }
    return found;
}

// Right-aligned texts that another text continues on purpose, each with its reason.
struct Joined {
    // A pair holds for one layout only, because names like Label1 occur in many of them.
    const char* layout;
    // The control whose text ends at its right edge; the next field is the one that goes on from
    // there. Swapped names would excuse nothing, and rowsNameControlsOfTheirLayouts would report
    // the row.
    const char* right;
    const char* left;
    const char* reason;
};

// The sum 1234 with the label beside it reads as 1234.00, so here a gap of a character would tear
// one figure in two.
const char* const kCents = "the label \".00\" continues the sum shown in whole units";

const std::vector<Joined>& joined()
{
    static const std::vector<Joined> table = {
        {"InvRepC", "fnNet", "Label8", kCents},
        {"rptInvTherm1", "Function1", "Label1", kCents},
        {"rptInvTherm1", "Function4", "Label2", kCents},
        {"rptInvTherm2", "Function1", "Label1", kCents},
        {"rptInvTherm2", "Function4", "Label2", kCents},
        {"rptInvThermShort", "Function1", "Label1", kCents},
        {"rptInvThermShort", "Function4", "Label2", kCents},
        {"rptInvThermUS", "Function1", "Label1", kCents},
        {"rptInvThermUS", "Function4", "Label2", kCents},
        {"rptPurchTherm1", "Function1", "Label1", kCents},
        {"rptPurchTherm1", "Function4", "Label2", kCents},
    };
    return table;
}

// The order of the two names matters, and a pair excuses just these two controls: another box too
// close to the same sum is still a fault.
bool isJoined(const QString& layout, const QString& right, const QString& left)
{
    for (const Joined& pair : joined()) {
        if (layout == QLatin1String(pair.layout) && right == QLatin1String(pair.right) &&
            left == QLatin1String(pair.left))
            return true;
    }
    return false;
}

// Wider than isValue, as labels count too: a caption set against a figure is as hard to read as
// two figures run together.
bool printsText(const ReportControl& control)
{
    return control.visible && (control.kind == ControlKind::Label || isValue(control));
}

// A right-aligned text ends at its box's right edge; a left-aligned box beside it that starts
// there, or less than a character further, starts its text against it.
QStringList gapFaults(const QString& layout, const ReportBand& band)
{
    // Compares each right-aligned text with all left-aligned ones of the band, not just the next
    // in the list, because the order of the controls need not follow their place on the page.
    QStringList found;
    for (const ReportControl& right : band.controls) {
        if (!printsText(right) || !(right.alignment & Qt::AlignRight))
            continue;
        // Worked out from x and width because QRect::right() is one less, which would make boxes
        // that touch seem one twip apart.
        const double end = right.rect.x() + right.rect.width();
        // The gap asked for follows the right-aligned text's own font, so larger print needs more
        // room.
        const double gap = characterWidth(right);
        for (const ReportControl& left : band.controls) {
            // Addresses are compared to leave out the control itself; names would not do, since
            // two controls could share one.
            if (&left == &right || !printsText(left) || !(left.alignment & Qt::AlignLeft) ||
                isJoined(layout, right.name, left.name))
                continue;
            // Two boxes are on one line if their heights overlap at all. One that starts just
            // where the other ends is on the next line: with tops 0 and 250 and a height of 250,
            // 250 < 250 is false.
            const bool sameLine = left.rect.top() < right.rect.top() + right.rect.height() &&
                                  right.rect.top() < left.rect.top() + left.rect.height();
            // A box that starts before the right-aligned one is no neighbour on its right side.
            // One that starts inside it is, and its distance comes out negative. With an end at
            // 2000 and a character of, say, 100 twips, a start at 2099 is a fault and one at 2100
            // is not.
            if (sameLine && left.rect.x() > right.rect.x() && left.rect.x() < end + gap)
                found << QString("%1 and %2 are %3 twips apart, less than a character (%4)")
                             .arg(right.name, left.name)
                             .arg(left.rect.x() - end)
                             .arg(qCeil(gap));
        }
    }
    return found;
}

// The widest item code: the thirteen digits of a scanned bar code.
const QString kWidestItemCode = QStringLiteral("1234567890123");

// Blanks around the caption and its case do not matter, so " CODE " counts as "Code"; longer
// captions such as "Code No" do not.
bool captioned(const ReportControl& control, const char* caption)
{
    return control.kind == ControlKind::Label &&
           control.caption.trimmed().compare(QLatin1String(caption), Qt::CaseInsensitive) == 0;
}

// A box of an item's code: bound to the code by name, or bound by position under the caption
// "Code" of a band of headings that also heads the item's name.
bool showsItemCode(const ReportLayout& layout, const ReportControl& control)
{
    // A function box works out a figure from many rows and so never shows a single item's code.
    if (!isValue(control) || control.kind != ControlKind::TextBox)
        return false;
    // Where a field is bound, it decides alone. The headings are asked only for a box without one,
    // as their place on the page is the only hint left.
    if (!control.field.isEmpty())
        return control.field.compare(QLatin1String("ItemCode"), Qt::CaseInsensitive) == 0;
    // The middle of the box and not its left edge, since a heading and the box under it often do
    // not start at the same place.
    const int middle = control.rect.center().x();
    for (const ReportBand& band : layout.bands) {
        // A "Code" heading alone could stand over a customer's or an area's code; one that shares
        // its band with the item's or product's name is taken to mean the item.
        const bool items =
            std::any_of(band.controls.begin(), band.controls.end(), [](const ReportControl& c) {
                return captioned(c, "Item Name") || captioned(c, "Product Name");
            });
        for (const ReportControl& caption : band.controls) {
            // QRect::right() is the last twip inside, so both ends count: a caption at 0 with a
            // width of 1000 takes a middle from 0 to 999.
            if (items && captioned(caption, "Code") && middle >= caption.rect.left() &&
                middle <= caption.rect.right())
                return true;
        }
    }
    return false;
}

// Every box of an item's code shows the widest code whole.
QStringList codeFaults(const ReportLayout& layout, const ReportBand& band)
{
    QStringList found;
    for (const ReportControl& control : band.controls) {
        // Only the detail band is tested. The whole layout is handed in as well because the
        // headings that tell a code box stand in other bands.
        if (band.kind != BandKind::Detail || !showsItemCode(layout, control))
            continue;
        // Measured in the control's own font with nothing cut: a shortened code would be a wrong
        // one, so there is no excuse by row here.
        const QRectF ink = inkOf(control, kWidestItemCode);
        if (!QRectF(control.rect).contains(ink))
            found << QString("%1 \"%2\" needs %3 twips in %4, its box has %5")
                         .arg(control.name, kWidestItemCode)
                         .arg(qCeil(ink.width()))
                         .arg(measuredFont(control))
                         .arg(control.rect.width());
    }
    return found;
}

// A sum stands under the column it adds up: its box and the detail box of its field share at
// least half the narrower one's width.
QStringList totalFaults(const ReportLayout& layout)
{
    // Gathers the detail boxes by field before any sum is looked at, so the order of the bands
    // does not matter. The pointers lead into the caller's layout and are used only within this
    // call. Fields are compared in lower case; if two detail boxes show the same field, the later
    // one replaces the earlier.
    QHash<QString, const ReportControl*> columns;
    for (const ReportBand& band : layout.bands) {
        if (band.kind != BandKind::Detail)
            continue;
        for (const ReportControl& control : band.controls) {
            if (isValue(control) && control.kind == ControlKind::TextBox &&
                !control.field.isEmpty())
                columns.insert(control.field.toLower(), &control);
        }
    }
    QStringList found;
    for (const ReportBand& band : layout.bands) {
        for (const ReportControl& total : band.controls) {
            // Other functions, such as a count, do not add up the figures above them and may stand
            // anywhere.
            if (!isValue(total) || total.kind != ControlKind::Function ||
                total.aggregate != Aggregate::Sum)
                continue;
            // Gives a null pointer for a field that no detail box shows; a sum without a visible
            // column has nothing to stand under and passes.
            const ReportControl* column = columns.value(total.field.toLower());
            if (!column)
                continue;
            // The 1 is added because right() is the last twip inside the box. A column from 5000
            // to 5999 and a sum from 5600 to 6599 share 5999 - 5600 + 1 = 400 twips. Boxes that do
            // not meet give zero or less, which is a fault below.
            const int shared = std::min(total.rect.right(), column->rect.right()) -
                               std::max(total.rect.left(), column->rect.left()) + 1;
            // The narrower one counts, so that a wide sum over a narrow column is not blamed for
            // its extra width.
            const int narrower = std::min(total.rect.width(), column->rect.width());
            // Doubling the shared part avoids the rounding of an integer half: 400 twips of 801
            // are less than half, but 801 / 2 gives 400 and would let them pass. In the example
            // above 800 < 1000 is a fault, while 500 shared twips would do.
            if (2 * shared < narrower)
                found << QString("%1: %2 (%3 to %4) stands off its column %5 (%6 to %7)")
                             .arg(band.name, total.name)
                             .arg(total.rect.left())
                             .arg(total.rect.right())
                             .arg(column->name)
                             .arg(column->rect.left())
                             .arg(column->rect.right());
        }
    }
    return found;
}

} // namespace

class LayoutValuesTest : public QObject {
    Q_OBJECT
private slots:
    // The measures tell what prints only where each family resolves to a font with its metrics.
    void initTestCase()
    {
        // Qt Test runs this slot first and, if it fails, none of the others; widths measured in a
        // substitute font would give faults that no reader of the report sees, or hide real ones.
        const QString faults = layoutFontFaults();
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
    }

    // Adds a row for each layout, so a fault is reported under its layout's name and does not keep
    // the others from being checked.
    void widestValuesFitTheirBoxes_data() { addLayoutRows(); }
    void widestValuesFitTheirBoxes()
    {
        QFETCH(QString, layout);
        // faultsInBands hands over only the band, so the lambda adds the layout's name, which is
        // needed to find the rows in sources().
        const QStringList found = faultsInBands(
            layout, [&](const ReportBand& band) { return valueFaults(layout, band); });
        QVERIFY2(found.isEmpty(), qPrintable(found.join("; ")));
    }

    // A label the program fills with a figure when the report runs holds the widest figure.
    void filledLabelsHoldTheirWidestFigure_data()
    {
        // The column names and types must match the QFETCH lines of the slot below, which look
        // them up by name at run time.
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("widest");
        // The label is empty in the layout, or holds a text that the program replaces, so its own
        // caption tells nothing of its width. The figure comes to "123456789012.99".
        QTest::newRow("customer statement's closing balance")
            << "AccDetail"
            << "Label12" << Formatter::format(kPlainAmount, QStringLiteral("0.00"));
    }
    void filledLabelsHoldTheirWidestFigure()
    {
        QFETCH(QString, layout);
        QFETCH(QString, label);
        QFETCH(QString, widest);
        // Counts the labels found over all bands; the lambda changes it through its reference.
        int seen = 0;
        const QStringList found = faultsInBands(layout, [&](const ReportBand& band) {
            QStringList faults;
            for (const ReportControl& control : band.controls) {
                // Goes by the name alone, without isValue, because the control looked for is a
                // label.
                if (control.name != label)
                    continue;
                ++seen;
                const QRectF ink = inkOf(control, widest);
                if (!QRectF(control.rect).contains(ink))
                    faults << QString("%1 \"%2\" needs %3 twips in %4, its box has %5")
                                  .arg(label, widest)
                                  .arg(qCeil(ink.width()))
                                  .arg(measuredFont(control))
                                  .arg(control.rect.width());
            }
            return faults;
        });
        // Without this a renamed or removed label would give no faults and the test would pass
        // without having measured anything. Two controls of that name fail as well.
        QCOMPARE(seen, 1);
        QVERIFY2(found.isEmpty(), qPrintable(found.join("; ")));
    }

    // An item's code is no name: its box holds the widest code whole.
    void itemCodesShowWhole_data() { addLayoutRows(); }
    void itemCodesShowWhole()
    {
        QFETCH(QString, layout);
        // Loaded here in addition to the name, because showsItemCode looks for the headings in all
        // bands of the layout, while the lambda gets one band at a time.
        const ReportLayout loaded = LayoutLoader::load(layout);
        const QStringList found =
            faultsInBands(layout, [&](const ReportBand& band) { return codeFaults(loaded, band); });
        QVERIFY2(found.isEmpty(), qPrintable(found.join("; ")));
    }

    // A total prints under the figures it adds up.
    void totalsStandUnderTheirColumns_data() { addLayoutRows(); }
    void totalsStandUnderTheirColumns()
    {
        QFETCH(QString, layout);
        // Works on the whole layout and not through faultsInBands, as a sum and its column stand
        // in different bands.
        const QStringList found = totalFaults(LayoutLoader::load(layout));
        QVERIFY2(found.isEmpty(), qPrintable(found.join("; ")));
    }

    void ledgerDetailsKeepTheirNumbersWhole_data() { addLayoutRows(); }
    void ledgerDetailsKeepTheirNumbersWhole()
    {
        QFETCH(QString, layout);
        // Looks only at boxes whose row has the reason kDetail, so a layout without such a box
        // passes at once.
        const QStringList found = faultsInBands(
            layout, [&](const ReportBand& band) { return detailFaults(layout, band); });
        QVERIFY2(found.isEmpty(), qPrintable(found.join("; ")));
    }

    void namesShowTheirStartAndFiguresWhole_data() { addLayoutRows(); }
    void namesShowTheirStartAndFiguresWhole()
    {
        QFETCH(QString, layout);
        // Covers the boxes that widestValuesFitTheirBoxes leaves unmeasured as names: their width
        // has no bound, but what remains after the cut must still be readable.
        const QStringList found =
            faultsInBands(layout, [&](const ReportBand& band) { return nameFaults(layout, band); });
        QVERIFY2(found.isEmpty(), qPrintable(found.join("; ")));
    }

    // The painter cuts a text too long for its box in its words, never in a figure, and marks
    // each cut.
    void longTextsKeepTheirFiguresWhole_data()
    {
        // The expected texts hold for the box and font set up in the slot below; a change to
        // either means working them out again.
        QTest::addColumn<QString>("text");
        // Carried as an int and turned back into Qt::Alignment when the item is filled.
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QString>("shown");
        const QString returned = "Stock Return in invnoice No : 3";
        // A text that fits must come back unchanged and without a cut sign.
        QTest::newRow("fits") << "Cash Received" << int(Qt::AlignLeft) << "Cash Received";
        // With no figure in the text there is nothing to keep, so the end is dropped, even in the
        // middle of a word.
        QTest::newRow("only words cut")
            << "Opening balance brought forward from the last year" << int(Qt::AlignLeft)
            << QString("Opening balance brou\u2026");
        // The cut falls before the number: the words lose their end, while ": 3" stays with the
        // figure it introduces.
        QTest::newRow("number at the end")
            << returned << int(Qt::AlignLeft) << QString("Stock Return in inv\u2026 : 3");
        // A figure in the middle leaves text to cut on both sides, so there are two cut signs, and
        // the date between them keeps all its digits.
        QTest::newRow("date in the middle")
            << "Returned unpaid by the bank on 12-03-2026 for want of funds" << int(Qt::AlignLeft)
            << QString("Returne\u2026 12-03-2026\u2026");
        // The same text that is cut when left-aligned comes back whole here: shownText leaves a
        // right-aligned text as it is.
        QTest::newRow("right-aligned") << returned << int(Qt::AlignRight) << returned;
    }
    void longTextsKeepTheirFiguresWhole()
    {
        QFETCH(QString, text);
        QFETCH(int, alignment);
        QFETCH(QString, shown);
        // The font is not set, so the default of RenderedItem applies and the expected cuts depend
        // on it.
        RenderedItem item;
        item.kind = ControlKind::TextBox;
        item.rect = QRect(0, 0, 1800, 250);
        item.alignment = Qt::Alignment(alignment);
        item.text = text;
        QCOMPARE(ReportPainter::shownText(item), shown);
    }

    // A name whose figures alone are wider than its box (the year sale's item column) is drawn
    // smaller until they fit whole, its words cut and marked: never "... 500MG\u2026 10".
    void figuresWiderThanTheBoxAreDrawnSmaller()
    {
        RenderedItem item;
        item.kind = ControlKind::TextBox;
        // At 10 points the figures and cut signs do not fit in 900 twips, which forces the smaller
        // size; a wider box would be served by cutting words alone and would not test it.
        item.rect = QRect(0, 0, 900, 250);
        item.font.pointSize = 10;
        item.alignment = Qt::AlignLeft;
        item.text = kLongName;
        const ReportPainter::ShownText shown = ReportPainter::shownTextAndFont(item);
        // The blank before each figure is part of the test, as it shows that the front of the
        // figure was not cut away.
        QVERIFY2(shown.text.endsWith(QLatin1String(" 100")), qPrintable(shown.text));
        QVERIFY2(shown.text.contains(QLatin1String(" 500MG")), qPrintable(shown.text));
        QVERIFY(shown.text.contains(QChar(0x2026)));
        // The item keeps the font it was given, and the size used is found only in the returned
        // one, so the two can be compared.
        QVERIFY(shown.font.pointSize < item.font.pointSize);
        // The width is measured again in the returned font, to prove that the smaller size was
        // enough and not just smaller.
        QVERIFY(QFontMetricsF(ReportPainter::fontOf(shown.font)).horizontalAdvance(shown.text) <=
                item.rect.width());
    }

    void rightAlignedTextsKeepACharacterFromTheirNeighbour_data() { addLayoutRows(); }
    void rightAlignedTextsKeepACharacterFromTheirNeighbour()
    {
        QFETCH(QString, layout);
        // The name goes along so that gapFaults can excuse the pairs that joined() lists for this
        // layout.
        const QStringList found =
            faultsInBands(layout, [&](const ReportBand& band) { return gapFaults(layout, band); });
        QVERIFY2(found.isEmpty(), qPrintable(found.join("; ")));
    }

    // Every control a row names is a value box of its layout, and in one row only; every
    // joined pair is a right-aligned text and a left-aligned one of one band. A row left behind
    // by a changed layout would let a box pass unseen.
    void rowsNameControlsOfTheirLayouts()
    {
        // Holds the layout and control names seen so far over all rows, since a second row for a
        // box may stand anywhere in the table.
        QSet<QString> named;
        for (const Source& source : sources()) {
            const ReportLayout layout = LayoutLoader::load(QLatin1String(source.layout));
            for (const QString& name : QString::fromLatin1(source.controls).split(' ')) {
                const QString key = layout.name + '.' + name;
                // sourceOf stops at the first match, so a second row would never be used, whatever
                // its fill says.
                QVERIFY2(!named.contains(key), qPrintable(key + " has two rows"));
                named.insert(key);
                bool found = false;
                for (const ReportBand& band : layout.bands) {
                    // The name alone is not enough: a row for a label or a hidden box would have
                    // no effect, because the checks pass over whatever isValue refuses.
                    for (const ReportControl& control : band.controls)
                        found = found || (control.name == name && isValue(control));
                }
                QVERIFY2(found, qPrintable(key + " is no value box"));
            }
        }
        for (const Joined& pair : joined()) {
            bool found = false;
            for (const ReportBand& band : LayoutLoader::load(pair.layout).bands) {
                // Inside this loop the name stands for the lambda and hides the set above. It asks
                // for a control of that name which prints and has the given alignment, the same
                // conditions gapFaults sets before it compares two boxes.
                const auto named = [&band](const char* name, Qt::Alignment alignment) {
                    return std::any_of(band.controls.begin(), band.controls.end(),
                                       [&](const ReportControl& control) {
                                           return control.name == QLatin1String(name) &&
                                                  printsText(control) &&
                                                  (control.alignment & alignment);
                                       });
                };
                // Both controls must be found in the same band, since gapFaults never compares
                // across bands; one in each of two bands leaves the pair not found.
                found =
                    found || (named(pair.right, Qt::AlignRight) && named(pair.left, Qt::AlignLeft));
            }
            QVERIFY2(found, qPrintable(QString("%1: %2 and %3 are no pair of one band")
                                           .arg(pair.layout, pair.right, pair.left)));
        }
    }

    // The measures themselves, on a band of two boxes: the first ends at 2000 twips, the second
    // starts at `left`.
    void faultsAreFound_data()
    {
        // The expected texts give only the start of a fault, up to where the measured widths
        // begin, so they do not depend on the exact measure of a font.
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("left");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("amount with room") << "0.00" << 2000 << 3000 << QStringList();
        QTest::newRow("amount cut")
            << "0.00" << 1100 << 3000 << QStringList{"A \"123456789012.00\" needs"};
        QTest::newRow("grouped amount cut")
            << "#,##0.00" << 1200 << 3000 << QStringList{"A \"123,456,789,012.00\" needs"};
        // The longest date is one in September with a two-digit day; a month such as May would
        // make the box seem wide enough.
        QTest::newRow("date in September")
            << "dd-mmmm-yyyy" << 800 << 3000 << QStringList{"A \"30-September-2026\" needs"};
        QTest::newRow("percentage") << "0.00%" << 400 << 3000 << QStringList{"A \"100.00%\" needs"};
        // The layout "Fixture" has no rows, so a format that tells nothing ends in this fault
        // although the box is wide.
        QTest::newRow("source untold")
            << "0" << 2000 << 3000 << QStringList{"A: nothing tells what fills it"};
        QTest::newRow("neighbour where it ends")
            << "0.00" << 2000 << 2000 << QStringList{"A and B are 0 twips apart"};
        // Together with the next row this sets the limit: 50 twips are less than a character of
        // the default font and 110 are enough.
        QTest::newRow("neighbour half a character on")
            << "0.00" << 2000 << 2050 << QStringList{"A and B are 50 twips apart"};
        QTest::newRow("neighbour a character on") << "0.00" << 2000 << 2110 << QStringList();
    }
    void faultsAreFound()
    {
        QFETCH(QString, format);
        QFETCH(int, width);
        QFETCH(int, left);
        QFETCH(QStringList, expected);
        ReportBand band;
        ReportControl a;
        a.name = "A";
        a.kind = ControlKind::TextBox;
        a.format = format;
        a.alignment = Qt::AlignRight;
        // The left edge moves with the width, so the box ends at 2000 in each row and the distance
        // to B depends on `left` alone.
        a.rect = QRect(2000 - width, 0, width, 250);
        // Keeps its default kind and alignment, and the rows with a neighbour rely on these making
        // it a left-aligned label that prints.
        ReportControl b;
        b.name = "B";
        b.caption = "Salesman";
        b.rect = QRect(left, 0, 1500, 250);
        band.controls = {a, b};
        // The faults of width come first and those of distance after them, and the expected list
        // must keep that order.
        const QStringList found = valueFaults("Fixture", band) + gapFaults("Fixture", band);
        // Ends the test when the counts differ, so the loop below cannot read past the end of
        // `expected`.
        QCOMPARE(found.size(), expected.size());
        for (int i = 0; i < found.size(); ++i)
            QVERIFY2(found[i].startsWith(expected[i]), qPrintable(found[i]));
    }

    // A family resolved to a font with other metrics, or one the check knows no metrics of, is
    // named with what it resolved to.
    void fontsWithOtherMetricsAreFound_data()
    {
        // The resolved family is given by hand, so these rows come out the same whatever fonts the
        // machine has.
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("resolved");
        QTest::addColumn<QString>("expected"); // the fault's start; empty for none
        QTest::newRow("Arial itself") << "Arial"
                                      << "Arial"
                                      << "";
        // Liberation Sans is made with the widths of Arial, so a layout measured in it breaks at
        // the same places.
        QTest::newRow("Arial as Liberation Sans") << "Arial"
                                                  << "Liberation Sans"
                                                  << "";
        QTest::newRow("Arial as DejaVu Sans")
            << "Arial"
            << "DejaVu Sans"
            << "Arial resolves to DejaVu Sans, which has other metrics";
        QTest::newRow("narrow as narrow") << "Arial Narrow"
                                          << "Liberation Sans Narrow"
                                          << "";
        // A related family is not enough: the regular width in place of the narrow one makes each
        // text wider than it prints.
        QTest::newRow("narrow as the wide one")
            << "Arial Narrow"
            << "Liberation Sans"
            << "Arial Narrow resolves to Liberation Sans, which has other metrics";
        QTest::newRow("family without known metrics")
            << "Tahoma"
            << "DejaVu Sans"
            << "Tahoma (resolved to DejaVu Sans): no font";
    }
    void fontsWithOtherMetricsAreFound()
    {
        QFETCH(QString, family);
        QFETCH(QString, resolved);
        QFETCH(QString, expected);
        const QString fault = metricFault(family, resolved);
        // Every text starts with the empty one, so startsWith would accept any fault here; a row
        // that expects none has to compare the whole text.
        if (expected.isEmpty())
            QCOMPARE(fault, QString());
        else
            QVERIFY2(fault.startsWith(expected), qPrintable(fault));
    }

    // Boxes on another line, or a left-aligned one before the right-aligned one, are no
    // neighbours.
    void onlyTheNeighbourOnTheSameLineCounts()
    {
        // The two other boxes each miss one condition of gapFaults and meet the rest, so dropping
        // either condition there would make this test fail.
        ReportBand band;
        ReportControl amount;
        amount.name = "A";
        amount.kind = ControlKind::TextBox;
        amount.format = "0.00";
        amount.alignment = Qt::AlignRight;
        amount.rect = QRect(2000, 0, 2000, 250);
        ReportControl below;
        below.name = "Below";
        // Starts at 4000, just where the amount ends, but its top at 250 is where the amount's box
        // stops, so their heights do not overlap.
        below.rect = QRect(4000, 250, 1500, 250);
        ReportControl before;
        before.name = "Before";
        // On the amount's line, but it starts to the left of it and ends where the amount's box
        // begins; the amount's text is set against the far edge.
        before.rect = QRect(0, 0, 2000, 250);
        band.controls = {amount, below, before};
        QCOMPARE(gapFaults("Fixture", band), QStringList());
    }
};

VZ_TEST(LayoutValuesTest)

} // namespace vz::test::layoutvalues

#include "tst_layout_values.moc"
