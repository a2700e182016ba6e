/*
 * Holds the data that makes one purchase window class appear in three styles, and the mapping from
 * a grid cell to its control array and its column of the line array. The detailed profile is the
 * base: the other two start as copies of it and overwrite what differs, so a value changed there
 * reaches each style that does not set its own. profileFor builds the profiles once and hands out
 * references to them. The lookups on a profile go through its column list, which thus settles
 * which cells a style has and in what order they are tabbed.
 */
#include "purchase/VariantProfile.h"

#include "data/KeyWidths.h"

namespace vz::purchase {

QString cellArray(PCell cell)
{
    switch (cell) {
    case PCell::Code:
        return QStringLiteral("Txt1");
    case PCell::Name:
        return QStringLiteral("Txt2");
    case PCell::TP:
        return QStringLiteral("Txt3");
    case PCell::Qty:
        return QStringLiteral("Txt4");
    case PCell::Disc:
        return QStringLiteral("Txt5");
    case PCell::Total:
        return QStringLiteral("Txt6");
    case PCell::Bonus:
        return QStringLiteral("Txt7");
    case PCell::Price:
        return QStringLiteral("Txt8");
    case PCell::CoDisc:
        return QStringLiteral("Txt9");
    case PCell::Retail:
        return QStringLiteral("Txt10");
    case PCell::Batch:
        return QStringLiteral("Txt11");
    case PCell::Tax:
        return QStringLiteral("Txt12");
    case PCell::Cmp:
        return QStringLiteral("Txt13");
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new cell is left out.
    return {};
}

// The column can't be taken from the figure in the array's name. The two agree from Code (1) to
// Retail (10) and then part: Cmp is `Txt13` but column 11, Batch is `Txt11` but column 12, and Tax
// is `Txt12` but column 13.
int cellColumn(PCell cell)
{
    switch (cell) {
    case PCell::Code:
        return Col::Code;
    case PCell::Name:
        return Col::Name;
    case PCell::TP:
        return Col::TP;
    case PCell::Qty:
        return Col::Qty;
    case PCell::Disc:
        return Col::Disc;
    case PCell::Total:
        return Col::Total;
    case PCell::Bonus:
        return Col::Bonus;
    case PCell::Price:
        return Col::Price;
    case PCell::CoDisc:
        return Col::CoDisc;
    case PCell::Retail:
        return Col::Retail;
    case PCell::Batch:
        return Col::Batch;
    case PCell::Tax:
        return Col::Tax;
    case PCell::Cmp:
        return Col::Cmp;
    }
    return Col::Index;
}

QString cellName(PCell cell, int row)
{
    return cellArray(cell) + QLatin1Char('(') + QString::number(row) + QLatin1Char(')');
}

bool VariantProfile::has(PCell cell) const
{
    return column(cell) != nullptr;
}

// Null when the style lacks the cell, as the short one lacks Batch. The pointer leads into the
// profile's own vector, so it holds only as long as the profile lives and its columns are not
// changed.
const GridColumn* VariantProfile::column(PCell cell) const
{
    for (const GridColumn& c : columns) {
        if (c.cell == cell)
            return &c;
    }
    return nullptr;
}

std::vector<PCell> VariantProfile::tabCells(bool bonusOpen) const
{
    // The batch-expiry style tabs through the expiry cell last, after the discount.
    std::vector<PCell> order;
    // The order is that of the columns on screen, with the total left out in every style. The
    // short style with the bonus closed gives Code, Name, Cmp, TP, Qty, Price.
    for (const GridColumn& c : columns) {
        if (c.cell == PCell::Total || (c.cell == PCell::Bonus && !bonusOpen))
            continue;
        order.push_back(c.cell);
    }
    return order;
}

namespace {

constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// Serves two styles that share the cells and most of the positions. With expiry set, the Price
// cell is headed "Expiry" and is wider, and the total gives up the room: 10880 + 960 and 10650 +
// 1190 both end at 11840, so the grid's right edge is the same.
std::vector<GridColumn> detailedColumns(bool expiry)
{
    return {
        {PCell::Code, "Code", 0, 900, kCentre, kItemCodeLength},
        {PCell::Name, "Name", 910, 2580, kLeft, 50},
        {PCell::Batch, "Batch No", 3514, 1095, kLeft, 0},
        {PCell::Cmp, "Cmp", 4621, 510, kCentre, 0},
        {PCell::Retail, "Retail", 5143, 780, kCentre, 0},
        {PCell::CoDisc, "Cp Dis", 5935, 630, kCentre, 0},
        {PCell::TP, "TP", 6587, 810, kRight, 0},
        {PCell::Qty, expiry ? "Stock" : "Qty", 7410, 630, kRight, 0},
        {PCell::Bonus, "Bon", 8051, 480, kCentre, 0},
        {PCell::Tax, "STax", 8550, 630, kRight, 0},
        {PCell::Disc, "Disc", 9190, 660, kRight, 0},
        expiry ? GridColumn{PCell::Price, "Expiry", 9867, 990, kRight, 0}
               : GridColumn{PCell::Price, "S.Price", 9867, 765, kRight, 0},
        expiry ? GridColumn{PCell::Total, "Item Total", 10880, 960, kRight, 0}
               : GridColumn{PCell::Total, "Item Total", 10650, 1190, kRight, 0},
    };
}

std::vector<GridColumn> shortColumns()
{
    // Each column after the previous one with a small gap.
    const struct {
        PCell cell;
        const char* heading;
        int width;
        int gap;
    } design[] = {{PCell::Code, "Code", 900, 0},
                  {PCell::Name, "Name", 4400, 20},
                  {PCell::Cmp, "Cmp", 630, 10},
                  {PCell::TP, "Cost P", 1170, 20},
                  {PCell::Qty, "Qty", 990, 10},
                  {PCell::Bonus, "Bon", 705, 10},
                  {PCell::Price, "Sale. Price", 1080, 20},
                  {PCell::Total, "Item Total", 1850, 20}};
    std::vector<GridColumn> columns;
    int left = 0;
    int previousWidth = 0;
    for (const auto& d : design) {
        // Left edges are added up from the widths and gaps: Code at 0, Name at 0 + 900 + 20 = 920,
        // Cmp at 920 + 4400 + 10 = 5330. Widening one column therefore moves those after it; the
        // last one ends at 9985 + 1850 = 11835.
        left += previousWidth + d.gap;
        const bool leftAligned = d.cell == PCell::Code || d.cell == PCell::Name;
        // The code cell takes a whole item code, as the item card and the detailed window do.
        columns.push_back({d.cell, QString::fromLatin1(d.heading), left, d.width,
                           leftAligned ? kLeft : kRight,
                           d.cell == PCell::Code ? kItemCodeLength : 0});
        previousWidth = d.width;
    }
    return columns;
}

// Sets every plain field of the profile, since these have no defaults in the struct. A field added
// there needs a value here, which the other two styles then inherit.
VariantProfile detailed()
{
    VariantProfile p;
    p.variant = Variant::Detailed;
    p.windowName = QStringLiteral("Stock");
    p.mainFrame = QStringLiteral("frmMn");
    p.columns = detailedColumns(false);
    p.rowHeight = 360;
    p.rowPitch = 375;
    // Twelve row pitches and 60 more, 4560 in all. The 375 repeats rowPitch, so the two must be
    // changed together.
    p.gridFrameHeight = 12 * 375 + 60;
    p.searchPanelTop = 1140;
    p.bonusAlwaysOpen = false;
    p.hasDatePicker = false;
    p.hasSaleInvoiceButton = true;
    p.titleClickHidesDiscount = true;
    p.createsGeneralSupplier = true;
    p.selectsSupplierText = false;
    p.keepsTypedNameCase = false;
    p.dropsBrackets = true;
    p.returnCaption = QStringLiteral("Return Stock");
    p.restoreCaption = QStringLiteral("&Restore Last Unsaved");
    p.saveCaption = QStringLiteral("&Save To Data Base");
    p.supplierCodeCaption = QStringLiteral("Supplier Code:");
    p.supplierNameCaption = QStringLiteral("Supplier Name");
    p.newCardSupplierName = QStringLiteral("Supplier Name");
    p.netBalanceCaption = QStringLiteral("Net Balance");
    p.paymentsText = QStringLiteral("Payments");
    p.notSavedText = QStringLiteral("NOT SAVED");
    p.savedText = QStringLiteral("SAVED");
    p.stockPanelPrefix = QStringLiteral("Qty: ");
    p.paymentQuestion = QStringLiteral("Do you want to Use Payment Section?");
    p.paymentQuestionTitle = QStringLiteral("Payments?");
    p.emptyCardSkipsQuestion = false;
    p.returnTickNumbers = true;
    p.returnCreditsSupplier = true;
    return p;
}

// What is not set here stays as in the detailed style, among it the main frame's name, the
// supplier captions and the payment question.
VariantProfile batchExpiry()
{
    VariantProfile p = detailed();
    p.variant = Variant::BatchExpiry;
    p.windowName = QStringLiteral("StockEx");
    p.columns = detailedColumns(true);
    p.rowHeight = 285;
    p.rowPitch = 300;
    // Twelve times the pitch of 300, without the extra 60 of the detailed style.
    p.gridFrameHeight = 3600;
    p.searchPanelTop = 1485;
    p.bonusAlwaysOpen = true;
    p.hasDatePicker = true;
    p.hasSaleInvoiceButton = false;
    p.createsGeneralSupplier = false;
    p.selectsSupplierText = true;
    p.keepsTypedNameCase = true;
    p.dropsBrackets = false;
    p.returnCaption = QStringLiteral("Return Stock  (F7)");
    p.restoreCaption = QStringLiteral("&Last Unsaved Entries");
    p.saveCaption = QStringLiteral("&Save to Data Base");
    p.netBalanceCaption = QStringLiteral("Net Balance:");
    p.stockPanelPrefix = QStringLiteral("Stock   : ");
    p.emptyCardSkipsQuestion = true;
    p.returnTickNumbers = false;
    p.returnCreditsSupplier = false;
    return p;
}

// Keeps the row measures, the search panel's place, the button captions and the handling of
// returns from the detailed style.
VariantProfile shortForm()
{
    VariantProfile p = detailed();
    p.variant = Variant::Short;
    p.windowName = QStringLiteral("shStock");
    // Differs from the detailed style's name only in the capital F, which matters wherever names
    // are compared by case.
    p.mainFrame = QStringLiteral("FrmMn");
    p.columns = shortColumns();
    p.hasSaleInvoiceButton = false;
    p.titleClickHidesDiscount = false;
    p.createsGeneralSupplier = false;
    p.selectsSupplierText = true;
    p.supplierCodeCaption = QStringLiteral("Supp Code:");
    p.supplierNameCaption = QStringLiteral("Supp Name");
    p.newCardSupplierName = QStringLiteral("Party Name");
    p.netBalanceCaption = QStringLiteral("Net Balance:");
    p.paymentsText = QStringLiteral("Home");
    p.notSavedText = QStringLiteral("Not Saved");
    p.savedText = QStringLiteral("Saved");
    p.paymentQuestion = QStringLiteral("Do you want to Credit Section?");
    p.paymentQuestionTitle = QStringLiteral("Credit?");
    return p;
}

} // namespace

const VariantProfile& profileFor(Variant variant)
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. The order here must match the indexes in the switch.
    static const VariantProfile profiles[] = {detailed(), batchExpiry(), shortForm()};
    switch (variant) {
    case Variant::Detailed:
        return profiles[0];
    case Variant::BatchExpiry:
        return profiles[1];
    case Variant::Short:
        return profiles[2];
    }
    return profiles[0];
}

// The setting's numbers are not those of the enum: 1 means Short, which stands third in Variant,
// so a plain cast would pick the wrong style. Negative and unknown numbers end up as batch-expiry.
Variant variantForStyle(int stockFormStyle)
{
    if (stockFormStyle == 0)
        return Variant::Detailed;
    if (stockFormStyle == 1)
        return Variant::Short;
    return Variant::BatchExpiry;
}

} // namespace vz::purchase
