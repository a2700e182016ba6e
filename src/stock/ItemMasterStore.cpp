/*
 * Reads and writes the item rows of `stock` through free functions that keep no state between
 * calls. findItems and readItem share one reader, which fills an ItemRecord by column position.
 * The grid works by row identity instead of code: its query puts the identity in result column 0,
 * and the cell edit and the delete take it back to find their row. saveItem and storeGridCell
 * write inside a transaction and set `Track`. deleteItemRow checks nothing itself, so
 * deleteRefusal has to be asked first.
 */
#include "stock/ItemMasterStore.h"

#include "data/Database.h"
#include "data/DbHelpers.h"
#include "data/LikePattern.h"
#include "data/TextNumber.h"
#include "data/Transaction.h"
#include "report/Formatter.h"

#include <QSqlQuery>

namespace vz::stock {

namespace {

// readItemRecords reads these by position: column 0 is the code and columns 1 to 15 go into its
// field array. A column added, dropped or moved here needs the same change there.
const QString kItemFormColumns =
    QStringLiteral("ItemCode, ItemName, Batch, Pack, Stock, Bonus, Cmp, retail, cdisc, "
                   "Tradeprice, Bonp, perpr, Stax, STP, Disc, Grop");

// The condition becomes part of the SQL text, so it may hold only fixed text and placeholders;
// what the user typed goes through `params`, in the order of the placeholders. A limit of 0 reads
// every matching row.
std::vector<ItemRecord> readItemRecords(Database& db, const QString& condition,
                                        const Params& params, int limit = 0)
{
    QString sql = QStringLiteral("SELECT %1 FROM stock WHERE %2 ORDER BY ItemName")
                      .arg(kItemFormColumns, condition);
    if (limit > 0)
        sql += QStringLiteral(" LIMIT %1").arg(limit);
    QSqlQuery q = db.exec(sql, params);
    std::vector<ItemRecord> items;
    while (q.next()) {
        ItemRecord item;
        item.code = db.read(q, 0).textOr(QString());
        // The array runs one place behind the result columns: fields[0] is the name from column 1,
        // fields[14] the group from column 15. The pointers lead into the local `item`, so they
        // must be filled before it is moved into the list.
        Value* fields[] = {&item.name,       &item.batch,      &item.pack,   &item.stock,
                           &item.bonus,      &item.company,    &item.retail, &item.compDisc,
                           &item.tradePrice, &item.bonusPrice, &item.cost,   &item.saleTax,
                           &item.salePrice,  &item.discount,   &item.group};
        for (int c = 0; c < 15; ++c)
            *fields[c] = db.read(q, c + 1);
        items.push_back(std::move(item));
    }
    return items;
}

// The kind of value a grid column stores.
enum class GridCellKind { Text, Real, Whole };

// One editable grid column. The entries below are found by `column - GridCode`, so they must stay
// in the order of ItemGridColumn: GridQty is 7 and finds entry 6, `Stock`. The column name goes
// straight into the UPDATE text, which is why it comes from this fixed table.
struct GridColumnDef {
    const char* column;
    GridCellKind kind;
};

// The stock columns behind the grid's result columns, from result column 1 (the code) on.
const GridColumnDef kGridColumns[] = {
    {"ItemCode", GridCellKind::Text},   {"ItemName", GridCellKind::Text},
    {"Retail", GridCellKind::Real},     {"Perpr", GridCellKind::Real},
    {"Tradeprice", GridCellKind::Real}, {"STP", GridCellKind::Real},
    {"Stock", GridCellKind::Whole},     {"Bonus", GridCellKind::Whole},
    {"Cmp", GridCellKind::Whole},       {"Stax", GridCellKind::Real},
    {"cdisc", GridCellKind::Real},      {"Batch", GridCellKind::Text},
    {"Grop", GridCellKind::Text},       {"Pack", GridCellKind::Whole},
    {"MinQty", GridCellKind::Whole},
};

// The value a typed cell stores: texts as typed, figures as numbers (blank: no value).
Value gridCellValue(const GridColumnDef& def, const QString& text)
{
    // Texts leave before the blank test, so a cleared text cell stores an empty text, while a
    // cleared figure stores null.
    if (def.kind == GridCellKind::Text)
        return Value(text);
    if (text.trimmed().isEmpty())
        return Value::null();
    const std::optional<double> number = parseNumber(text);
    const QString refusal =
        QStringLiteral("%1 is not a valid value for %2.").arg(text, QLatin1String(def.column));
    if (!number)
        throw ValueError(refusal.toStdString());
    if (def.kind == GridCellKind::Real)
        return Value(*number);
    // The range is tested on the double, before the conversion to a whole number: 2147483647
    // passes and 2147483648 is refused with the same message as a text that is no number.
    if (*number > 2147483647.0 || *number < -2147483648.0)
        throw ValueError(refusal.toStdString());
    return Value(Value(*number).toLong());
}

// A form figure: the number the box begins with, 0 for an empty box.
Value formFigure(const QString& text)
{
    return Value(Val(text));
}

// A whole form figure (a code, a count): the leading number rounded; one beyond 32 bits is
// refused.
Value formWhole(const QString& caption, const QString& text)
{
    // This result only decides whether to refuse; the value stored is read from the text again
    // below. The caption tells the user which box the refusal is about.
    const std::optional<qint32> whole = WholeInt32(text);
    if (!whole)
        throw ValueError(wholeNumberRefusal(caption, text).toStdString());
    return Value(Value(Val(text)).toLong());
}

} // namespace

std::vector<ItemRecord> findItems(Database& db, const QString& typed)
{
    // The pattern is bound first because the name condition stands first. The name is matched on
    // the trimmed text but the code on the text exactly as typed, so a leading space still finds
    // names yet finds a code only if that is stored with the space.
    return readItemRecords(db,
                           db.dialect().likeIgnoringCase(QStringLiteral("ItemName")) +
                               QStringLiteral(" OR ItemCode = ?"),
                           {startsWithPattern(typed.trimmed()), Value(typed)});
}

// If several rows share the code, the limit of 1 takes the one whose name sorts first.
std::optional<ItemRecord> readItem(Database& db, const QString& code)
{
    std::vector<ItemRecord> items =
        readItemRecords(db, QStringLiteral("ItemCode = ?"), {Value(code)}, 1);
    if (items.empty())
        return std::nullopt;
    return std::move(items.front());
}

std::optional<QString> companyName(Database& db, qint32 sno)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT Name FROM company WHERE SNO = ?"), {Value(sno)});
    if (!q.next())
        return std::nullopt;
    // The name has to be read before the next call to q.next(), which moves on to look for a
    // second company with the same code. A stored null name comes back as an empty text, which is
    // not the same as no result.
    const QString name = db.read(q, 0).textOr(QString());
    if (q.next())
        return std::nullopt;
    return name;
}

// Tells apart the two cases that companyName answers alike: 0 for an unknown code, 2 or more for
// one used several times.
qint64 companiesWithCode(Database& db, qint32 sno)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM company WHERE SNO = ?"), {Value(sno)})
        .toLong();
}

ItemSaveResult saveItem(Database& db, const ItemForm& form,
                        const std::function<void()>& beforeCommit)
{
    // The count and both updates share this transaction. Every way out before the commit, by
    // return or by exception, leaves the item and its batches as they were.
    Transaction tx(db);
    const qint64 rows =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM stock WHERE ItemCode = ?"), {form.code})
            .toLong();
    // Several rows are refused as well as none, because the UPDATE below selects by code and would
    // overwrite all of them.
    if (rows != 1)
        return ItemSaveResult::UnknownCode;

    // Retail and trade price are handed over as typed: what is no number keeps the stored value.
    QStringList sets = {QStringLiteral("ItemName = ?"), QStringLiteral("Batch = ?"),
                        QStringLiteral("Cmp = ?")};
    // `sets` and `params` grow side by side: each column added to one needs its value at the same
    // place in the other. A company code beyond 32 bits throws here, before anything is written.
    Params params = {Value(form.name), Value(form.batch),
                     formWhole(QStringLiteral("Company Code"), form.company)};
    // A price that cannot be read leaves its column out of the statement altogether. With "12.5"
    // the list gains `retail = ?` and the value 12.5; with an empty box it gains neither.
    const std::optional<double> retail = parseNumber(form.retail);
    if (retail) {
        sets << QStringLiteral("retail = ?");
        params << Value(*retail);
    }
    sets << QStringLiteral("cdisc = ?");
    params << formFigure(form.compDisc);
    const std::optional<double> tradePrice = parseNumber(form.tradePrice);
    if (tradePrice) {
        sets << QStringLiteral("Tradeprice = ?");
        params << Value(*tradePrice);
    }
    sets << QStringLiteral("Bonp = ?") << QStringLiteral("perpr = ?") << QStringLiteral("Stax = ?")
         << QStringLiteral("STP = ?") << QStringLiteral("Grop = ?") << QStringLiteral("Pack = ?")
         << QStringLiteral("Track = ?");
    const QString group = form.group.isEmpty() ? QStringLiteral("A") : form.group;
    params << formFigure(form.bonusPrice) << formFigure(form.cost) << formFigure(form.saleTax)
           << formFigure(form.salePrice) << Value(group)
           << formWhole(QStringLiteral("Pieces in Pack"), form.pack) << Value::yesNo(true);
    // The code is bound last because the WHERE placeholder follows all those of the SET list.
    params << Value(form.code);
    // This has to run before the batch update, whose subquery reads Tradeprice back from the row
    // written here.
    db.exec(QStringLiteral("UPDATE stock SET %1 WHERE ItemCode = ?").arg(sets.join(", ")), params);

    // The batches take the prices the item now has, the trade price it kept included.
    db.exec(
        QStringLiteral("UPDATE Expiry SET Cst = ?, TP = (SELECT Tradeprice FROM stock WHERE "
                       "ItemCode = ?), STP = ? WHERE Itemcode = ?"),
        {formFigure(form.cost), Value(form.code), formFigure(form.salePrice), Value(form.code)});
    // The hook runs after both updates but inside the transaction, so an exception from it keeps
    // the commit from being reached.
    if (beforeCommit)
        beforeCommit();
    tx.commit();
    return ItemSaveResult::Saved;
}

BoundQuery itemGridRows(Database& db, const ItemGridFilter& filter)
{
    // Each condition adds its text and its value together, so placeholders and parameters stay in
    // step whichever filters apply. The ceiling itself is included: stock 90 and bonus 10 pass a
    // ceiling of 100.
    BoundQuery query;
    QString where = QStringLiteral("Stock + Bonus <= ?");
    query.params << Value(filter.ceiling);
    if (filter.company != 1000) {
        where += QStringLiteral(" AND Cmp = ?");
        query.params << Value(filter.company);
    }
    if (filter.namePrefix) {
        where +=
            QStringLiteral(" AND ") + db.dialect().likeIgnoringCase(QStringLiteral("ItemName"));
        // The prefix is used as it was given, without the trimming that findItems does.
        query.params << Value(startsWithPattern(*filter.namePrefix));
    }
    // The order of these columns is that of ItemGridColumn, and storeGridCell relies on it to turn
    // a grid column into a stock column.
    query.sql = QStringLiteral("SELECT %1 AS RowIdentity, ItemCode AS Code, ItemName AS Name, "
                               "Retail, Perpr, TradePrice, STP, Stock AS Qty, Bonus, Cmp, STax, "
                               "Cdisc, Batch, Grop, Pack, MinQty FROM stock WHERE %2 "
                               "ORDER BY ItemName")
                    .arg(db.dialect().rowIdentity(), where);
    return query;
}

StoredCell storeGridCell(Database& db, const Value& identity, int column, const QString& text)
{
    // Column 0 is the hidden row identity and cannot be edited; the test also keeps the index into
    // kGridColumns within its bounds.
    if (column < GridCode || column > GridMinQty)
        throw ValueError("no such grid column");
    const GridColumnDef& def = kGridColumns[column - GridCode];
    // The text is converted before the transaction starts, so a refused one never touches the
    // database.
    const Value value = gridCellValue(def, text);
    const QString id = db.dialect().rowIdentity();
    Transaction tx(db);
    // RETURNING does two jobs: it gives the identity the row has after the update, and it gives
    // nothing when no row had the old one. The caller must use the new identity for its next edit
    // or delete of this row.
    const Value moved =
        db.scalar(QStringLiteral("UPDATE stock SET %1 = ?, Track = ? WHERE %2 = ? RETURNING %2")
                      .arg(QLatin1String(def.column), id),
                  {value, Value::yesNo(true), identity});
    if (moved.isEmpty())
        throw DbError(QStringLiteral("The item is no longer stored."));
    tx.commit();
    return {moved, value};
}

std::optional<QString> deleteRefusal(Database& db, const QString& code)
{
    const QString kept = QStringLiteral("Some records are attached to this item in %1. Cannot "
                                        "delete it.");
    const QString returned = kept.arg(QStringLiteral("Return"));
    // The order decides which refusal is shown when several tables name the item: one found in
    // both Invoice and Batch is refused for Invoice. The last three tables share the wording for
    // returns.
    const std::pair<QString, QString> tables[] = {
        {QStringLiteral("Invoice"), kept.arg(QStringLiteral("Invoice"))},
        {QStringLiteral("stcard"), kept.arg(QStringLiteral("Purchase"))},
        {QStringLiteral("Batch"), kept.arg(QStringLiteral("Batch"))},
        {QStringLiteral("\"return\""), returned},
        {QStringLiteral("StockReturn"), returned},
        {QStringLiteral("SaleTrack"), returned},
    };
    for (const auto& [table, refusal] : tables) {
        const Value count = CountRecords(db, table, QStringLiteral("ItemCode = ?"), {Value(code)});
        if (count.numberOr(0) > 0)
            return refusal;
    }
    return std::nullopt;
}

// Selects by identity alone, so it must be the row's current one: after a cell edit, the one
// storeGridCell returned. An identity that matches no row deletes nothing and raises no error
// here.
void deleteItemRow(Database& db, const Value& identity)
{
    db.exec(QStringLiteral("DELETE FROM stock WHERE %1 = ?").arg(db.dialect().rowIdentity()),
            {identity});
}

QString companyStockAmount(Database& db, qint32 company)
{
    try {
        // A company without items gives a null sum, shown as 0.00. For one item with stock 10,
        // bonus 2, Perpr 5 and STax 0.5 the amount is 12 * 5.5 = 66.00.
        const Value total = db.scalar(QStringLiteral("SELECT SUM((Stock + Bonus) * (Perpr + "
                                                     "STax)) FROM stock WHERE Cmp = ?"),
                                      {Value(company)});
        return Formatter::money(total.numberOr(0));
    } catch (const DbError&) {
        return Formatter::money(0);
    }
}

QList<qint64> masterCounts(Database& db)
{
    // The callers know each count only by its position, so a new statement belongs at the end.
    // COUNT of a column leaves out rows where that column is null.
    const QStringList statements = {
        QStringLiteral("SELECT COUNT(ItemCode) FROM stock"),
        QStringLiteral("SELECT COUNT(AccNo) FROM customer"),
        QStringLiteral("SELECT COUNT(SNO) FROM company"),
        QStringLiteral("SELECT COUNT(AccNo) FROM Topay"),
        QStringLiteral("SELECT COUNT(ItemCode) FROM stock WHERE Stax > 0"),
    };
    QList<qint64> counts;
    for (const QString& sql : statements)
        counts << db.scalar(sql).toLong();
    return counts;
}

// The join leaves out companies that have no items. Grouping by SNO as well as by name keeps two
// companies of the same name on separate rows.
QString companiesWithItemsSql()
{
    // The alias is quoted: PostgreSQL would otherwise name the column as the table is written.
    return QStringLiteral("SELECT company.SNO AS Cmp, company.Name AS \"Company\", "
                          "COUNT(stock.Cmp) AS Items FROM company, stock WHERE company.SNO = "
                          "stock.Cmp GROUP BY company.Name, company.SNO");
}

} // namespace vz::stock
