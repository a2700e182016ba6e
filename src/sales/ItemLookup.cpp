/*
 * Turns what is typed in a code cell into a filled invoice row. itemLookup takes the text as the
 * beginning of a name or as a whole code: no match leaves the row alone, one match fills it, and
 * several open the item picker, from which pickItem fills the row by code. Both write to m_screen
 * and set RowChanged, while m_lines is read but not written. CurRow, CurVisRow and CurRowCode tell
 * which line is worked on, and PickerMode tells whether the shared picker grid holds customers or
 * items.
 */
#include "sales/InvoiceEntry.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/IgnoringErrors.h"
#include "data/ItemNameCase.h"
#include "data/KeyFilters.h"
#include "data/OptionTicks.h"
#include "data/StockRecount.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "report/Formatter.h"
#include "sales/LookupParams.h"
#include "sales/SalesText.h"

namespace vz::sales {

namespace {

// The item master columns that the lookup shows.
struct StockItem {
    // Plain text, while the other columns keep their database values so that a Null stays distinct
    // from zero.
    QString code;
    Value name, stax, stock, bonus, cost, tradePrice, retail, stp, batch;
};

// readItems reads these by position into StockItem, whose members stand in the same order; perpr
// becomes the cost.
const QString kItemColumns =
    QStringLiteral("ItemCode, ItemName, Stax, Stock, Bonus, perpr, Tradeprice, retail, STP, Batch");
const QString kNoLastPrice = QStringLiteral("Track   :  0 ( 0 )");

// Columns of the item picker: running number, code, name, company, cost, sale price, quantity.
enum PickerColumn { PickCode = 1, PickName, PickCompany, PickCost, PickPrice, PickQty };

// Up to `limit` items of the conditions, each condition's items after the one before, in the
// order the database finds them. The conditions are read one after another (UNION ALL), so an
// item that two conditions find comes twice.
std::vector<StockItem> readItems(Database& db, const QStringList& conditions, const Params& params,
                                 int limit)
{
    std::vector<StockItem> items;
    QStringList selects;
    // `params` has to hold the values in the order of the conditions. The LIMIT follows the last
    // SELECT and so bounds the joined rows, not each SELECT.
    for (const QString& condition : conditions)
        selects << QStringLiteral("SELECT %1 FROM stock WHERE %2").arg(kItemColumns, condition);
    // A failed query leaves the list empty, which callers treat like an item that was not found.
    ignoringErrors(db, [&] {
        QSqlQuery q = db.exec(selects.join(QStringLiteral(" UNION ALL ")) +
                                  QStringLiteral(" LIMIT %1").arg(limit),
                              params);
        while (q.next()) {
            items.push_back({db.read(q, 0).textOr(QString()), db.read(q, 1), db.read(q, 2),
                             db.read(q, 3), db.read(q, 4), db.read(q, 5), db.read(q, 6),
                             db.read(q, 7), db.read(q, 8), db.read(q, 9)});
        }
    });
    return items;
}

// A money figure as "0.00"; nothing for a Null.
QString fixed2(const Value& v)
{
    return v.isNull() ? QString() : Formatter::formatNumber(v.numberOr(0), QStringLiteral("0.00"));
}

struct TrackedSale {
    Value price;
    Value discount;
};

// The price and discount of the customer's last purchase of the item (`SaleTrack`).
std::optional<TrackedSale> trackedSale(Database& db, const QString& accountText,
                                       const QString& code)
{
    return ignoringErrors(db, std::optional<TrackedSale>(), [&]() -> std::optional<TrackedSale> {
        QSqlQuery q = db.exec(
            QStringLiteral("SELECT TP, Disc FROM SaleTrack WHERE AccNo = ? AND ItemCode = ?"),
            {accountParam(accountText), Value(code)});
        // No row gives nothing, so the caller can tell an item without a tracked sale from a
        // tracked sale whose price is Null.
        if (!q.next())
            return std::nullopt;
        return TrackedSale{db.read(q, 0), db.read(q, 1)};
    });
}

// The first batch of the item still in stock.
Value firstBatchInStock(Database& db, const QString& code)
{
    // The order travels inside the condition text. With BSno 4 used up and BSno 7 still holding
    // 12, the batch of 7 is the answer.
    return GetFieldValue(db, QStringLiteral("Expiry"), QStringLiteral("Batch"),
                         QStringLiteral("Itemcode = ? AND Qty > 0 ORDER BY BSno"), {Value(code)});
}

Value batchPrice(Database& db, const QString& code, const QString& batch)
{
    return GetFieldValue(db, QStringLiteral("Expiry"), QStringLiteral("STP"),
                         QStringLiteral("Itemcode = ? AND Batch = ?"), {Value(code), Value(batch)});
}

// Passes over a column the grid does not have. Row 0 is the heading, and text that is no number
// stays as it is.
void formatColumn(FlexGrid& grid, int col, const QString& format)
{
    if (col >= grid.cols())
        return;
    for (int r = 1; r < grid.rows(); ++r) {
        if (const auto number = parseNumber(grid.text(r, col)))
            grid.setText(r, col, Formatter::formatNumber(*number, format));
    }
}

// The name in the letter case of the "Text Style" option.
QString itemNameInCase(const OptionTicks& ticks, const QString& name)
{
    // The first option wins if both are ticked; with neither, the name is put in capitals.
    if (ticks.isTicked(QStringLiteral("mnuTxt1")))
        return applyItemNameCase(name, ItemNameCase::InitialCapital);
    if (ticks.isTicked(QStringLiteral("mnuTxt2")))
        return applyItemNameCase(name, ItemNameCase::ProperCase);
    return applyItemNameCase(name, ItemNameCase::AllCapital);
}

// Status panels of the item: stock and bonus, cost, margin, retail price.
void showItemPanels(ScreenState& screen, const StockItem& item)
{
    // A stock of 40 with a bonus of 5 reads 40(5).
    screen.setText(sbg1(2), shownText(item.stock) + QLatin1Char('(') + shownText(item.bonus) +
                                QLatin1Char(')'));
    screen.setText(sbg1(4), fixed2(item.cost));
    // Without a trade price there is no margin to show.
    const double tradePrice = item.tradePrice.numberOr(0);
    // The margin is a share of the trade price, not of the cost: trade price 100 and cost 80 give
    // D:20%, cost 110 gives D:-10%. Without a cost, or with a trade price of zero to divide by,
    // the figure stays empty and the panel reads D:%.
    QString margin;
    if (tradePrice != 0 && !item.cost.isNull())
        margin = Formatter::formatNumber((tradePrice - item.cost.numberOr(0)) * 100 / tradePrice,
                                         QStringLiteral("0"));
    screen.setText(sbg1(5), QStringLiteral("D:") + margin + QLatin1Char('%'));
    screen.setText(sbg1(8), fixed2(item.retail));
}

} // namespace

// Runs on Enter in a code cell. Everything that can refuse the item comes before the first write
// of its data; then the name and batch are written, and the price after the batch because it can
// depend on it. An empty cell, locked lines or a full invoice end it at once.
void InvoiceEntry::itemLookup(int i)
{
    const QString cell = cellName(Cell::Code, i);
    if (m_screen.isEmpty(cell) || m_state.LinesLocked || m_state.LastLine >= kMaxCommittedLines)
        return;
    const QString typed = m_screen.text(cell);
    Database& db = m_session.db();
    // Done before the item is read below, so that the stock panel is filled after the recount.
    ignoringErrors(db, [&] { RecountItemStock(db, typed.trimmed()); });

    // A loaded line that was partly returned keeps its item.
    const int row = m_state.CurRow;
    if (m_state.EditingOldInv && row >= 0 && row < int(m_state.OldLines.size())) {
        const QStringList& old = m_state.OldLines[size_t(row)];
        // Entry 0 of an old line is its code and entry 3 the returned quantity. With 2 pieces of
        // A1 returned, typing B2 is refused and A1 put back, while A1 itself passes.
        if (typed != old.value(0) && Val(old.value(3)) > 0) {
            m_session.services.prompt.message(
                PromptIcon::Warning, QStringLiteral("Can not ower write"),
                QStringLiteral("The record contains a Return in invoice. You Can not Oner write it "
                               "with a new item.\nUse a new line for a new item."));
            m_screen.setText(cell, old.value(0));
            return;
        }
    }

    // Names beginning with the text, or the item of that very code. Two rows are enough to know
    // that the picker must choose. Two lookups, each through its own index: as one condition
    // with OR, PostgreSQL read the whole item table for some names.
    const QString named = db.dialect().likeIgnoringCase(QStringLiteral("ItemName"));
    const Value pattern(startsWithPattern(typed));
    // The second condition leaves out what the first has found: typing AB for an item with code AB
    // and name ABACUS would otherwise give two rows and open the picker for one item. A Null name
    // needs its own test, because NOT of a Null is not true. The pattern is passed twice, once for
    // each place it is compared.
    const std::vector<StockItem> found = readItems(
        db, {named, QStringLiteral("ItemCode = ? AND (ItemName IS NULL OR NOT (%1))").arg(named)},
        {pattern, Value(typed), pattern}, 2);
    if (found.empty())
        return;
    if (found.size() > 1) {
        // openItemPicker makes the picker visible after filling the grid, so a query that fails
        // leaves it hidden.
        ignoringErrors(db, [&] { openItemPicker(typed); });
        return;
    }
    const StockItem& item = found.front();

    // On refusal the cell goes back to the code in the line array and is selected, ready for
    // another entry.
    if (refuseDoubleEntry(item.code, Qt::CaseSensitive)) {
        m_screen.setText(cell, m_lines.at(row, ColCode));
        m_screen.selectAll(cell);
        setFocus(cell);
        return;
    }
    // Below LastLine lies a committed line that is being entered again. Its net and tax belong to
    // the earlier entry and must not stand beside the new item; the entry row, at LastLine itself,
    // is passed over.
    if (row < m_state.LastLine) {
        m_screen.setText(cellName(Cell::Net, i), {});
        m_screen.setText(cellName(Cell::STax, i), {});
    }

    m_state.RowChanged = true;
    m_screen.setText(cell, item.code);
    m_screen.setText(cellName(Cell::Name, i), itemNameInCase(m_ticks, shownText(item.name)));
    m_screen.setText(cellName(Cell::STax, i),
                     Formatter::formatNumber(item.stax.numberOr(0), QStringLiteral("0.00")));
    showItemPanels(m_screen, item);

    const bool expiryStyle = m_ticks.isTicked(QStringLiteral("mnuExp"));
    const QString batchCell = cellName(Cell::Batch, i);
    if (expiryStyle) {
        // In expiry style the batch comes from stock and the cell is locked against typing. It is
        // filled before the price, because batchPrice is asked with this cell's text.
        const Value batch = firstBatchInStock(db, item.code);
        if (!batch.isNull())
            m_screen.setText(batchCell, shownText(batch));
        m_screen.setLocked(batchCell, true);
    } else if (!item.batch.isNull()) {
        m_screen.setText(batchCell, shownText(item.batch));
    }

    const QString priceCell = cellName(Cell::Price, i);
    // With Check1 ticked the price and discount come from the customer's tracked sale, or the
    // price from the item's STP when there is none. Otherwise expiry style takes the STP of the
    // batch, and without it the item's own STP is used. The discount cell is written for a tracked
    // sale alone.
    if (m_screen.text(QStringLiteral("Check1")) == QLatin1String("1")) {
        if (const auto track = trackedSale(db, m_screen.text(QStringLiteral("Text8")), item.code)) {
            m_screen.setText(priceCell, fixed2(track->price));
            m_screen.setText(cellName(Cell::Disc, i), fixed2(track->discount));
        } else {
            m_screen.setText(priceCell, shownText(item.stp));
        }
    } else if (expiryStyle) {
        m_screen.setText(priceCell, shownText(batchPrice(db, item.code, m_screen.text(batchCell))));
    } else {
        m_screen.setText(priceCell, fixed2(item.stp));
    }
    // A tracked sale or a batch can lack a price; the item's STP then stands in.
    if (m_screen.isEmpty(priceCell))
        m_screen.setText(priceCell, shownText(item.stp));

    // False keeps the batch cell locked in expiry style, even with a warranty option on.
    focusAfterItem(i, false);
    showLastPrice(m_screen.text(cellName(Cell::Code, m_state.CurVisRow)), QStringLiteral(" ( "),
                  QStringLiteral(" )    "));
    ShowBatches(m_screen.text(cell));
}

void InvoiceEntry::openItemPicker(const QString& typed)
{
    FlexGrid& grid = *m_picker;
    Database& db = m_session.db();
    // Items of a company that exists, by name only. Written as a cross join so that SQLite reads
    // the items once and looks up the company of each match; as an inner join it walks all items
    // company by company through the company index, several times slower.
    FillGrid(db,
             QStringLiteral("SELECT Itemcode, ItemName, COMPANY.NAME, PerPr AS Cost, STP AS STP, "
                            "Stock + Bonus AS TQty FROM stock CROSS JOIN COMPANY WHERE stock.Cmp = "
                            "COMPANY.SNO AND (%1) ORDER BY ItemName")
                 .arg(db.dialect().likeIgnoringCase(QStringLiteral("ItemName"))),
             {startsWithPattern(typed)}, grid);
    // Cost and sale price are columns 4 and 5, counted after the running number in column 0.
    formatColumn(grid, PickCost, QStringLiteral("0.00"));
    formatColumn(grid, PickPrice, QStringLiteral("0.00"));
    m_screen.setVisible(QStringLiteral("Frame9"), true);

    const bool hideProfit = m_ticks.isTicked(QStringLiteral("Hideprof"));
    // Widths are given in twips, 1440 to the inch: 1035 make 69 pixels at 96 dots per inch.
    const auto width = [&](int col, int twips) {
        if (col < grid.cols())
            grid.setColWidth(col, twipsToPixels(twips));
    };
    // The running number is hidden by a width of 0, and so is the cost when profit is to be
    // hidden; the name column then takes 1000 of the 1100 twips that frees. The cost column itself
    // stays in the grid, so the column numbers do not change.
    width(0, 0);
    width(PickCode, 1035);
    width(PickName, hideProfit ? 5000 : 4000);
    width(PickCompany, grid.rows() < 15 ? 2950 : 2700);
    width(PickCost, hideProfit ? 0 : 1100);
    width(PickPrice, 1100);
    width(PickQty, 1100);
    // Code, name, company and cost are left-aligned: the grid's own alignment.

    m_state.PickerMode = 2;
    // The picker opens on its first item, never on the heading row.
    if (grid.rows() > 1)
        grid.setCurrentCell(1, PickCode);
    setFocus(QStringLiteral("MSF2"));
    // Fills the detail boxes for the opening row. PickerMode must be 2 by now, as it decides which
    // columns are read.
    pickerRowChanged(grid.currentRow());
}

// Tells the clerk and returns true when the code already stands on a committed line. The check is
// off without its option, while SkipDoubleCheck is set, before the first committed line, and for
// the code in CurRowCode, so a row may be given its own item again. The typed lookup distinguishes
// upper and lower case, the picker does not.
bool InvoiceEntry::refuseDoubleEntry(const QString& code, Qt::CaseSensitivity sensitivity)
{
    if (!m_ticks.isTicked(QStringLiteral("DblEntDis")) || m_state.SkipDoubleCheck ||
        m_state.LastLine <= 0 || code.compare(m_state.CurRowCode, sensitivity) == 0)
        return false;
    // LastLine is also the index of the entry row, so the loop stops before it; kLineRows keeps
    // the index inside the array.
    for (int j = 0; j < m_state.LastLine && j < kLineRows; ++j) {
        if (m_lines.at(j, ColCode).compare(code, sensitivity) != 0)
            continue;
        m_session.services.prompt.message(PromptIcon::Critical, QStringLiteral("Double Entry"),
                                          QStringLiteral("Item Name ") + m_lines.at(j, ColName) +
                                              QStringLiteral(" code : ") + code +
                                              QStringLiteral(" already entered. Make changes to "
                                                             "that one"));
        return true;
    }
    return false;
}

void InvoiceEntry::showLastPrice(const QString& code, const QString& beforeDisc,
                                 const QString& afterDisc)
{
    // Builds the Track line for the current account. The callers pass what stands around the
    // discount, so their spacing may differ: price 12 and discount 5 between the lookup's brackets
    // read 12 ( 5 ), followed by the day.
    Database& db = m_session.db();
    const QString line = ignoringErrors(db, kNoLastPrice, [&] {
        QSqlQuery q = db.exec(
            QStringLiteral("SELECT TP, Disc, dat FROM SaleTrack WHERE ItemCode = ? AND AccNo = ?"),
            {Value(code), accountParam(m_screen.text(QStringLiteral("Text8")))});
        if (!q.next())
            return kNoLastPrice;
        const Value price = db.read(q, 0);
        const Value discount = db.read(q, 1);
        const Value day = db.read(q, 2);
        // The values are taken before this call, which moves the query off their row. A second row
        // for the same item and account makes the last price ambiguous, and the line then reads as
        // if there were none.
        if (q.next())
            return kNoLastPrice;
        return QStringLiteral("Track   : ") + shownText(price) + beforeDisc + shownText(discount) +
               afterDisc + Formatter::format(day.toVariant(), QStringLiteral("dd-MMM-yy"));
    });
    m_screen.setText(QStringLiteral("Label31"), line);
}

// Picks the cell to go to once an item is in the row: the batch cell when a warranty option is on
// and the cell may be typed into, otherwise the price. In expiry style the lookup goes past the
// batch cell, while the picker unlocks it again; callers therefore set the lock first and call
// this afterwards.
void InvoiceEntry::focusAfterItem(int i, bool batchOpensWithExpiryStyle)
{
    const QString batch = cellName(Cell::Batch, i);
    if (m_ticks.isTicked(QStringLiteral("WarPrint")) ||
        m_ticks.isTicked(QStringLiteral("WarPrint2"))) {
        m_screen.setEnabled(batch, true);
        // The warranty serial is typed into the batch cell, unless batches come from stock.
        if (batchOpensWithExpiryStyle || !m_ticks.isTicked(QStringLiteral("mnuExp"))) {
            m_screen.setLocked(batch, false);
            setFocus(batch);
            return;
        }
    }
    setFocus(cellName(Cell::Price, i));
}

// Fills the current row from the picker. Just the code is taken from the grid; the item is read
// again from stock after a recount, because the grid holds formatted text from the time it was
// filled.
void InvoiceEntry::pickItem(int gridRow)
{
    FlexGrid& grid = *m_picker;
    // Row 0 is the heading. PickQty is 6, so a grid with fewer than seven columns does not hold
    // the item list.
    if (gridRow < 1 || gridRow >= grid.rows() || grid.cols() <= PickQty)
        return;
    const QString chosen = grid.text(gridRow, PickCode);
    const int i = m_state.CurVisRow;
    const int row = m_state.CurRow;
    const QString cell = cellName(Cell::Code, i);
    if (refuseDoubleEntry(chosen, Qt::CaseInsensitive)) {
        // A row that had no item yet keeps what was typed. The picker stays open in both cases, so
        // another item can be picked.
        if (!m_state.CurRowCode.isEmpty())
            m_screen.setText(cell, m_lines.at(row, ColCode));
        return;
    }

    Database& db = m_session.db();
    ignoringErrors(db, [&] { RecountItemStock(db, chosen); });
    // As in itemLookup, the net and tax of a committed line are dropped before the new item is
    // written.
    if (row < m_state.LastLine) {
        m_screen.setText(cellName(Cell::Net, i), {});
        m_screen.setText(cellName(Cell::STax, i), {});
    }

    const std::vector<StockItem> found =
        readItems(db, {QStringLiteral("ItemCode = ?")}, {Value(chosen)}, 1);
    if (!found.empty()) {
        const StockItem& item = found.front();
        const bool expiryStyle = m_ticks.isTicked(QStringLiteral("mnuExp"));
        const QString batchCell = cellName(Cell::Batch, i);
        const QString priceCell = cellName(Cell::Price, i);
        m_screen.setText(cell, item.code);
        m_screen.setText(cellName(Cell::Name, i), itemNameInCase(m_ticks, shownText(item.name)));

        std::optional<TrackedSale> track;
        if (m_screen.text(QStringLiteral("Check1")) == QLatin1String("1"))
            track = trackedSale(db, m_screen.text(QStringLiteral("Text8")), item.code);
        if (track)
            m_screen.setText(priceCell, fixed2(track->price));
        else if (expiryStyle)
            m_screen.setText(priceCell,
                             shownText(batchPrice(db, item.code, m_screen.text(batchCell))));
        else
            m_screen.setText(priceCell, fixed2(item.stp));
        if (track)
            m_screen.setText(cellName(Cell::Disc, i), fixed2(track->discount));
        m_screen.setText(cellName(Cell::STax, i),
                         Formatter::formatNumber(item.stax.numberOr(0), QStringLiteral("0.00")));
        ShowBatches(item.code);
        showItemPanels(m_screen, item);

        // An item without a sale price gets one, so that it can be sold.
        if (item.stp.isNumber() && item.stp.toDouble() == 0)
            ignoringErrors(db, [&] {
                // Changes the stored item alone; the row's cells are not refreshed from it. A Null
                // price is no number and is left as it is.
                db.exec(QStringLiteral("UPDATE stock SET STP = 1 WHERE ItemCode = ?"),
                        {Value(item.code)});
            });

        if (expiryStyle) {
            m_screen.setLocked(batchCell, true);
            // The batch cell may have held another text when the price was set above, so the price
            // is looked up again for the batch now in it and replaces the earlier one.
            const Value batch = firstBatchInStock(db, item.code);
            if (!batch.isNull())
                m_screen.setText(batchCell, shownText(batch));
            m_screen.setText(priceCell,
                             shownText(batchPrice(db, item.code, m_screen.text(batchCell))));
        } else if (!item.batch.isNull()) {
            m_screen.setText(batchCell, shownText(item.batch));
        }
    }

    m_state.RowChanged = true;
    showLastPrice(m_screen.text(cell), QStringLiteral(" ( "), QStringLiteral(" )     "));
    // Empties the grid, which is possible here because the chosen code was copied out at the
    // start.
    closePicker();
    focusAfterItem(i, true);
    m_state.PickerMode = 0;
}

// Lists the batches of the row's item that still have stock, lowest BSNO first, the same order in
// which firstBatchInStock chooses.
void InvoiceEntry::openBatchPicker(int visibleRow)
{
    Database& db = m_session.db();
    FlexGrid& grid = *m_batches;
    ignoringErrors(db, [&] {
        FillGrid(db,
                 QStringLiteral("SELECT Itemcode, Batch, Qty, BSNO FROM Expiry WHERE Itemcode = ? "
                                "AND Qty > 0 ORDER BY BSNO"),
                 {Value(m_screen.text(cellName(Cell::Code, visibleRow)))}, grid);
    });
    m_screen.setVisible(QStringLiteral("MSF"), true);
    // The picker opens on its first batch, never on the heading row.
    if (grid.rows() > 1)
        grid.setCurrentCell(1, 1);
    setFocus(QStringLiteral("MSF"));
}

// The batch is in column 2, after the running number and the item code, so the grid needs at least
// three columns. A heading row or an unfilled grid changes nothing.
void InvoiceEntry::pickBatch(int gridRow)
{
    FlexGrid& grid = *m_batches;
    if (gridRow < 1 || gridRow >= grid.rows() || grid.cols() < 3)
        return;
    m_screen.setText(cellName(Cell::Batch, m_state.CurVisRow), grid.text(gridRow, 2));
    m_screen.setVisible(QStringLiteral("MSF"), false);
    setFocus(cellName(Cell::Qty, m_state.CurVisRow));
}

// The row keeps the batch it had; the focus goes on to the quantity just as after a choice.
void InvoiceEntry::closeBatchPicker()
{
    m_batches->clear();
    m_screen.setVisible(QStringLiteral("MSF"), false);
    setFocus(cellName(Cell::Qty, m_state.CurVisRow));
}

// Whatever is needed from the grid has to be read before this. Focus and PickerMode are left to
// the callers.
void InvoiceEntry::closePicker()
{
    m_picker->clear();
    m_screen.setVisible(QStringLiteral("Frame9"), false);
}

// Shows the position, profit and item panels of a line; an index outside the line array changes
// nothing. The profit comes from the line itself, the other figures from the item as it is stored
// now.
void InvoiceEntry::ShowRowInfo(int row)
{
    if (!InvoiceLineArray::contains(row))
        return;
    const int count = m_state.InvSaved ? m_state.LastLine + 1 : m_state.LastLine;
    m_screen.setText(sbm1(1), QStringLiteral("Items : %1 / %2").arg(row + 1).arg(count));

    const QString code = m_lines.at(row, ColCode);
    // The limit of 2 shows whether the code is unique. An unknown code, or one found twice,
    // empties the panels.
    const std::vector<StockItem> found =
        readItems(m_session.db(), {QStringLiteral("ItemCode = ?")}, {Value(code)}, 2);
    if (found.size() == 1) {
        m_screen.setText(sbg1(10), Formatter::format(QVariant(m_lines.at(row, ColProfit)),
                                                     QStringLiteral("0.00")));
        showItemPanels(m_screen, found.front());
        showLastPrice(code, QStringLiteral(" ("), QStringLiteral(")     "));
    } else {
        for (int panel : {10, 4, 5, 8})
            m_screen.setText(sbg1(panel), {});
        m_screen.setText(sbg1(2), QStringLiteral(" "));
        m_screen.setText(QStringLiteral("Label31"), kNoLastPrice);
    }
    // refuseDoubleEntry compares with this to recognise the row's own item, so it has to be
    // renewed whenever another row comes into focus.
    m_state.CurRowCode = m_screen.text(cellName(Cell::Code, m_state.CurVisRow));
}

void InvoiceEntry::ShowBatches(const QString& code)
{
    constexpr int kPanels = 14; // seven batches with their quantities
    // Emptied before the option is tested, so that no batch of an earlier item stays behind.
    for (int k = 1; k <= kPanels; ++k)
        m_screen.setText(sbExp(k), {});
    if (!m_ticks.isTicked(QStringLiteral("mnuExp")))
        return;
    Database& db = m_session.db();
    ignoringErrors(db, [&] {
        QSqlQuery q = db.exec(QStringLiteral("SELECT Batch, Qty FROM Expiry WHERE Itemcode = ? "
                                             "AND Qty > 0 ORDER BY %1")
                                  .arg(db.dialect().rowIdentity()),
                              {Value(code)});
        // Batches go to the odd panels and their quantities to the even ones after them: the first
        // to 1 and 2, the seventh to 13 and 14. Further batches are not shown.
        for (int k = 1; k < kPanels && q.next(); k += 2) {
            m_screen.setText(sbExp(k), shownText(db.read(q, 0)));
            m_screen.setText(sbExp(k + 1), shownText(db.read(q, 1)));
        }
    });
}

// Returns the character to enter, or 0 to swallow it. Square brackets are dropped before
// SafeTextKey is asked, and Enter starts the lookup instead of reaching the cell.
int InvoiceEntry::codeKeyPress(int i, int ascii)
{
    if (ascii == '[' || ascii == ']')
        return 0;
    const int kept = SafeTextKey(ascii).toInt();
    if (kept != 13)
        return kept;
    itemLookup(i);
    return 0;
}

// Enter takes the row as a customer or an item, depending on PickerMode. Escape also hands the
// highlighted code back to its box, but without looking it up, so in item mode the name and price
// are not filled.
bool InvoiceEntry::pickerKeyDown(int key)
{
    FlexGrid& grid = *m_picker;
    const int row = grid.currentRow();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (m_state.PickerMode == 1)
            pickCustomer(row);
        else if (m_state.PickerMode == 2)
            pickItem(row);
        return true;
    }
    if (key != Qt::Key_Escape)
        return false;
    // The heading row hands nothing back.
    const bool onItem = row >= 1 && row < grid.rows() && grid.cols() > PickCode;
    if (m_state.PickerMode == 1) {
        if (onItem)
            m_screen.setText(QStringLiteral("Text8"), grid.text(row, PickCode));
        setFocus(QStringLiteral("Text8"));
    } else if (m_state.PickerMode == 2) {
        const QString cell = cellName(Cell::Code, m_state.CurVisRow);
        if (onItem)
            m_screen.setText(cell, grid.text(row, PickCode));
        setFocus(cell);
    }
    // Comes last, since the texts above are read from the grid that this empties.
    closePicker();
    return true;
}

// Returns false for keys other than Enter and Escape, which leaves them to the caller.
bool InvoiceEntry::batchPickerKeyDown(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        pickBatch(m_batches->currentRow());
        return true;
    }
    if (key == Qt::Key_Escape) {
        closeBatchPicker();
        return true;
    }
    return false;
}

// Copies the picker's row into the detail boxes, pairing boxes and columns by position. The boxes
// are emptied first, so the heading row, or a PickerMode of 0 with its empty column list, leaves
// them blank.
void InvoiceEntry::pickerRowChanged(int row)
{
    const QStringList boxes = {QStringLiteral("TxtCd"), QStringLiteral("txtName"),
                               QStringLiteral("txtSTP"), QStringLiteral("txtQty")};
    for (const QString& box : boxes)
        m_screen.setText(box, {});
    const FlexGrid& grid = *m_picker;
    if (row < 1 || row >= grid.rows())
        return;
    // Customers: account, name, city, balance. Items: code, name, sale price, quantity.
    QList<int> columns;
    if (m_state.PickerMode == 1)
        columns = {1, 2, 4, 5};
    else if (m_state.PickerMode == 2)
        columns = {PickCode, PickName, PickPrice, PickQty};
    for (int k = 0; k < columns.size(); ++k) {
        if (columns[k] < grid.cols())
            m_screen.setText(boxes[k], grid.text(row, columns[k]));
    }
}

} // namespace vz::sales
