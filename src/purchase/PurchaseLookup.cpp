// The item lookup of the code cell and the item search grid `MSF` in the panel `Frame7`.

#include "purchase/PurchaseEntry.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/IgnoringErrors.h"
#include "data/RowStream.h"
#include "data/StockRecount.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "purchase/PurchaseText.h"

namespace vz::purchase {

namespace {

// Grid columns follow the order of the SELECT in codeEnter, counted from 1; column 0 gets width 0
// there. In the Short variant the GridRetail column carries GCost instead of Retail.
enum GridColumnNo { GridCode = 1, GridName, GridCompany, GridRetail, GridPrice, GridQty };

struct ItemRow {
    QString code;
    Value name, disc, perpr, batch, stax, tradePrice, gcost, cdisc, retail, stp, cmp, stock, bonus;
};

// Gives nullopt both when no row has this code and when the read fails, so fillFromItem needs only
// one test.
std::optional<ItemRow> readItem(Database& db, const QString& code)
{
    return ignoringErrors(db, std::optional<ItemRow>{}, [&]() -> std::optional<ItemRow> {
        QSqlQuery q = db.exec(QStringLiteral("SELECT ItemCode, ItemName, Disc, Perpr, Batch, Stax, "
                                             "Tradeprice, GCost, cdisc, Retail, STP, Cmp, Stock, "
                                             "Bonus FROM stock WHERE ItemCode = ?"),
                              {Value(code)});
        if (!q.next())
            return std::nullopt;
        ItemRow r;
        r.code = db.read(q, 0).textOr(QString());
        // The order must match the SELECT list after ItemCode, because the loop below pairs them
        // by position: i = 0 reads column 1 (ItemName) and i = 12 reads column 13 (Bonus). A new
        // column needs its place in both lists and a higher loop limit.
        Value* fields[] = {&r.name,       &r.disc,  &r.perpr, &r.batch,  &r.stax,
                           &r.tradePrice, &r.gcost, &r.cdisc, &r.retail, &r.stp,
                           &r.cmp,        &r.stock, &r.bonus};
        for (int i = 0; i < 13; ++i)
            *fields[i] = db.read(q, i + 1);
        return r;
    });
}

// A missing figure gives a blank cell, while a stored zero is formatted as an amount.
QString moneyOf(const Value& v)
{
    return v.isNull() || v.isEmpty() ? QString() : money(v.toDouble());
}

QString textOf(const Value& v)
{
    return v.isNull() || v.isEmpty() ? QString() : v.toText();
}

} // namespace

// Looks up what was typed in the code cell, as an exact code or the start of a name. One hit fills
// the row through fillFromItem, several open the grid, where gridKey finishes the choice, and none
// sends the clerk to the name cell.
void PurchaseEntry::codeEnter(int row)
{
    const QString codeCell = cellName(PCell::Code, row);
    if (m_state.CardSaved) {
        prompt().message(PromptIcon::Information, QStringLiteral("Refresh It!"),
                         QStringLiteral("This stock is saved. Refresh the list with F12"));
        setFocus(codeCell);
        return;
    }
    const QString text = cell(PCell::Code, row);
    if (text.isEmpty())
        return;
    // The recount comes before the reads below, so the stock that fillFromItem shows is taken
    // after it. If it fails, the lookup still goes on.
    ignoringErrors(db(), [&] { RecountItemStock(db(), text.trimmed()); });
    // The grid takes the focus when there are several hits, so gridKey relies on this to know
    // which row to fill.
    m_state.LookupRow = row;

    // A prefix search on the name: a typed % or _ stays a wildcard, as the clerk may use it.
    QString pattern = text;
    pattern.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    // A short prefix finds thousands of items: they are read beside the window.
    QStringList codes;
    ignoringErrors(db(), [&] {
        RowStream::forEachRow(
            db(),
            QStringLiteral("SELECT ItemCode FROM stock WHERE %1 OR ItemCode = ? ORDER BY ItemName")
                .arg(db().dialect().likeIgnoringCase(QStringLiteral("ItemName"))),
            {Value(pattern + QLatin1Char('%')), Value(text)},
            [&](std::span<const Value> row) { codes << row[0].textOr(QString()); });
    });
    // Counts the items found by name or by code, before the grid runs its own query.
    m_state.LastHitCount = int(codes.size());

    if (codes.isEmpty()) {
        // A number that matches no item may still be the code of a line already in the list. The
        // clerk is then sent back before the row's cells are cleared. The text is not empty here,
        // so slots without a code cannot match.
        if (m_state.LineCount >= 1 && parseNumber(text)) {
            for (int r = 0; r < kMaxLines; ++r) {
                if (m_lines.at(r, Col::Code) == text) {
                    prompt().message(PromptIcon::Critical, QStringLiteral("Already Changed"),
                                     QStringLiteral("Item Code ") + text +
                                         QStringLiteral(" already changed. "));
                    m_screen.selectAll(codeCell);
                    setFocus(codeCell);
                    return;
                }
            }
        }
        goTo(PCell::Name, row);
    }

    // Whatever was found, the row starts over from the code (quantity and bonus stay).
    const Variant v = m_profile.variant;
    // With a saved card open in the BatchExpiry variant the cells keep their contents, which is
    // why fillFromItem tests there whether the batch cell is blank.
    if (v != Variant::BatchExpiry || !m_state.CardLoaded) {
        for (PCell c : {PCell::Name, PCell::Disc, PCell::Total, PCell::Price, PCell::Tax, PCell::TP,
                        PCell::CoDisc, PCell::Retail, PCell::Batch, PCell::Cmp})
            setCell(c, row, QString());
    }
    // Cmp stays open for typing unless an item is filled in: fillFromItem locks it again.
    m_screen.setLocked(cellName(PCell::Cmp, row), false);
    if (v == Variant::Detailed)
        m_screen.setText(QStringLiteral("Label7"), QStringLiteral("C.Price"));

    if (codes.size() == 1) {
        // The code passed on is the one found, so a typed name prefix is replaced by the real item
        // code.
        fillFromItem(row, codes.first(), false);
    } else if (codes.size() > 1) {
        m_state.RowPending = true;
        // The fourth column depends on the variant, but it must stay a single column so that STP
        // and TQty keep their places in the grid.
        const QString fourth = v == Variant::Short ? QStringLiteral("stock.GCost AS Cost")
                                                   : QStringLiteral("stock.Retail AS Retail");
        FillGrid(
            db(),
            QStringLiteral("SELECT stock.ItemCode AS Itemcode, stock.ItemName AS ItemName, "
                           "company.Name AS NAME, %1, stock.STP AS STP, "
                           "stock.Stock + stock.Bonus AS TQty FROM stock INNER JOIN company "
                           "ON stock.Cmp = company.SNO WHERE %2 ORDER BY stock.ItemName")
                .arg(fourth, db().dialect().likeIgnoringCase(QStringLiteral("stock.ItemName"))),
            {Value(pattern + QLatin1Char('%'))}, *m_grid);
        // Row 0 is the heading, so formatting starts at 1.
        for (int r = 1; r < m_grid->rows(); ++r) {
            m_grid->setText(r, GridRetail, fixed2(m_grid->text(r, GridRetail)));
            m_grid->setText(r, GridPrice, fixed2(m_grid->text(r, GridPrice)));
        }
        const int widths[] = {0, 1035, 4000, 2800, 1100, 1100, 1100};
        // The second test keeps the index inside the seven widths, however many columns the grid
        // has.
        for (int c = 0; c < m_grid->cols() && c < 7; ++c)
            m_grid->setColWidth(c, twipsToPixels(widths[c]));
        m_screen.setVisible(QStringLiteral("Frame7"), true);
        setFocus(QStringLiteral("MSF"));
        // Shows the first item in the detail boxes. A grid with only its heading passes 0, which
        // just empties them.
        gridRowChanged(m_grid->rows() > 1 ? 1 : 0);
    }
}

// Writes one stock item into a row, for codeEnter (fromGrid false) and gridKey (fromGrid true).
// When the item cannot be read, the row and the focus stay as they are.
void PurchaseEntry::fillFromItem(int row, const QString& code, bool fromGrid)
{
    const std::optional<ItemRow> item = readItem(db(), code);
    if (!item)
        return;
    const Variant v = m_profile.variant;
    // After a grid choice the company name is already on the panel, put there by gridKey from the
    // grid's own text.
    if (!fromGrid) {
        QStringList names;
        ignoringErrors(db(), [&] {
            // A null Cmp equals nothing in SQL, so it finds no row and ends as "No Company", as
            // does a number with two or more rows.
            QSqlQuery q = db().exec(QStringLiteral("SELECT Name FROM company WHERE SNO = ?"),
                                    {item->cmp.isNull() ? Value::null() : item->cmp});
            while (q.next())
                names << db().read(q, 0).textOr(QString());
        });
        m_screen.setText(sb1(4), names.size() == 1 ? names.first() : QStringLiteral("No Company"));
    }
    m_state.RowPending = true;
    setCell(PCell::Code, row, item->code);
    const QString name = textOf(item->name);
    setCell(PCell::Name, row,
            v == Variant::Short || (fromGrid && v == Variant::Detailed) ? nameInStyle(name) : name);
    const QString batch = textOf(item->batch);
    // Must be read before the batch cell is written below.
    const bool batchBlank = cell(PCell::Batch, row).trimmed().isEmpty();
    if (v == Variant::Short) {
        setCell(PCell::Price, row, moneyOf(item->stp));
        setCell(PCell::TP, row, moneyOf(item->gcost));
    } else {
        setCell(PCell::Disc, row, moneyOf(item->disc));
        // BatchExpiry gets no price here: its lines keep the expiry date under Price, as
        // storedLine shows.
        if (v == Variant::Detailed)
            setCell(PCell::Price, row, moneyOf(item->perpr));
        // Detailed takes the item's batch even when empty after a typed code, but only a non-empty
        // one from the grid. BatchExpiry after a typed code fills only a blank cell. With B7 in
        // the cell and C2 on the item, a typed code keeps B7 and a grid choice writes C2.
        const bool writeBatch = v == Variant::Detailed ? (!fromGrid || !batch.isEmpty())
                                                       : (fromGrid ? !batch.isEmpty() : batchBlank);
        if (writeBatch)
            setCell(PCell::Batch, row, batch);
        setCell(PCell::Tax, row, moneyOf(item->stax));
        setCell(PCell::TP, row, moneyOf(item->tradePrice));
        setCell(PCell::CoDisc, row, moneyOf(item->cdisc));
        setCell(PCell::Retail, row, moneyOf(item->retail));
    }
    setCell(PCell::Cmp, row, textOf(item->cmp));
    m_screen.setLocked(cellName(PCell::Cmp, row), true);
    // Bonus units count as stock except in BatchExpiry: stock 10 and bonus 2 show as 12, or as 10
    // there. A missing figure counts as 0.
    const double units = v == Variant::BatchExpiry
                             ? item->stock.numberOr(0)
                             : item->stock.numberOr(0) + item->bonus.numberOr(0);
    m_screen.setText(sb1(5), m_profile.stockPanelPrefix + plainNumberText(units));
    goTo(v == Variant::Short ? PCell::Qty : PCell::Batch, row, v != Variant::Short);
}

void PurchaseEntry::gridRowChanged(int row)
{
    // The boxes are emptied before the row is checked, so a row outside the items leaves no
    // details of the previous one.
    for (const char* box : {"TxtCd", "txtName", "txtSTP", "txtQty"})
        m_screen.setText(QLatin1String(box), QString());
    if (row < 1 || row >= m_grid->rows())
        return;
    // gridKey takes its item from the grid's current row, so the highlight has to move together
    // with the boxes.
    m_grid->setCurrentCell(row, GridCode);
    m_screen.setText(QStringLiteral("TxtCd"), m_grid->text(row, GridCode));
    m_screen.setText(QStringLiteral("txtName"), m_grid->text(row, GridName));
    m_screen.setText(QStringLiteral("txtSTP"), m_grid->text(row, GridPrice));
    m_screen.setText(QStringLiteral("txtQty"), m_grid->text(row, GridQty));
}

// Ends the grid choice. Escape only copies the highlighted code into the code cell; the other keys
// passed in here fill the whole row with the item.
void PurchaseEntry::gridKey(int ascii)
{
    const int r = m_grid->currentRow();
    const bool valid = r >= 1 && r < m_grid->rows();
    // The texts are copied out first because the grid is cleared before they are used.
    const QString code = valid ? m_grid->text(r, GridCode) : QString();
    const QString company = valid ? m_grid->text(r, GridCompany) : QString();
    const QString gridName = valid ? m_grid->text(r, GridName) : QString();
    // 27 is the ASCII code of Escape.
    if (ascii == 27) {
        setCell(PCell::Code, m_state.ScreenRow, code);
        m_grid->clear();
        m_screen.setVisible(QStringLiteral("Frame7"), false);
        setFocus(cellName(PCell::Code, m_state.ScreenRow));
        return;
    }
    const int row = m_state.LookupRow;
    ignoringErrors(db(), [&] { RecountItemStock(db(), code); });
    // fillFromItem does not look up the company for a grid choice, so its name is shown from here.
    m_screen.setText(sb1(4), company);
    m_grid->clear();
    m_screen.setVisible(QStringLiteral("Frame7"), false);
    fillFromItem(row, code, true);
    // Runs after fillFromItem so that the name shown in the grid is the one that stays in the
    // cell.
    if (m_profile.variant == Variant::Short)
        setCell(PCell::Name, row, nameInStyle(gridName));
}

} // namespace vz::purchase
