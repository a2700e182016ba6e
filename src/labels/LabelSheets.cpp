/*
 * Turns the items of a print into rows of `General1` and gives the statement that reads them back.
 * `labelDispatch` picks routine, report and number across; `arrangeLabels` cuts the copies into
 * rows, and `writeLabelLines` stores them under the workstation's key. Writing and reading both
 * take their columns from `labelColumns`, so one print has to use the same routine for both. The
 * stock lookup supplies an item's code, name and two prices.
 */
#include "labels/LabelSheets.h"

#include "data/Database.h"
#include "data/Transaction.h"

namespace vz::labels {

// Layouts 1 and 2 ignore `columns`. Any other layout counts as thermal, and there any column count
// but 1 or 3 gives two across. Layout 1 and thermal 3 share a routine and differ only in the
// report.
LabelDispatch labelDispatch(int layout, int columns)
{
    if (layout == 1)
        return {LabelRoutine::LabelsThreeAcross, QStringLiteral("rptBC"), 3};
    if (layout == 2)
        return {LabelRoutine::LabelsFourAcross, QStringLiteral("rptBarcode"), 4};
    if (columns == 1)
        return {LabelRoutine::LabelsSingle, QStringLiteral("rptBCThermal"), 1};
    if (columns == 3)
        return {LabelRoutine::LabelsThreeAcross, QStringLiteral("rptTBC3"), 3};
    return {LabelRoutine::LabelsTwoAcross, QStringLiteral("rptTBC2"), 2};
}

QStringList labelColumns(LabelRoutine routine)
{
    switch (routine) {
    case LabelRoutine::LabelsSingle:
        return {"A2", "B2"};
    case LabelRoutine::LabelsTwoAcross:
        return {"F2", "A2", "B2", "C2"};
    case LabelRoutine::LabelsThreeAcross:
        return {"F2", "A2", "B2", "C2", "D2", "E2"};
    case LabelRoutine::LabelsFourAcross:
        // Four across leaves the switch for the full list of eight columns below.
        break;
    }
    return {"A2", "B2", "C2", "D2", "E2", "F2", "G2", "H2"};
}

std::vector<LabelLine> arrangeLabels(const std::vector<LabelItem>& items, int across)
{
    std::vector<LabelLine> lines;
    if (across <= 1) {
        // Every copy takes a number here: items of 2 and 1 copies give rows 1, 2 and 3.
        int sno = 0;
        for (const LabelItem& item : items)
            for (int copy = 0; copy < item.copies; ++copy)
                lines.push_back({++sno, {item.label}});
        return lines;
    }
    int sno = 0;
    for (const LabelItem& item : items) {
        ++sno; // a new row for every item; after a full row this leaves a number out
        // Three across, an item of 4 copies fills row 1 and puts one label in row 2, so the next
        // item starts at 3. With 3 copies the full row already moves the number to 2, and the next
        // item again starts at 3. An item without copies adds no row.
        for (int copy = 0; copy < item.copies; ++copy) {
            const int position = copy % across;
            if (position == 0)
                lines.push_back({sno, {}});
            lines.back().labels.push_back(item.label);
            if (position == across - 1)
                ++sno;
        }
    }
    return lines;
}

void writeLabelLines(Database& db, const QString& workstationKey, LabelRoutine routine,
                     const std::vector<LabelLine>& lines, const std::function<void()>& beforeCommit)
{
    const QStringList columns = labelColumns(routine);
    Transaction transaction(db);
    db.exec(QStringLiteral("DELETE FROM General1 WHERE CompN = ?"), {Value(workstationKey)});
    const QString insert = QStringLiteral("INSERT INTO General1 (SNO, CompN, %1) VALUES (?, ?%2)")
                               .arg(columns.join(QStringLiteral(", ")),
                                    QStringLiteral(", ?").repeated(columns.size()));
    for (const LabelLine& line : lines) {
        QList<Value> values = {Value(qint64(line.sno)), Value(workstationKey)};
        // Two columns make one position. Labels beyond the routine's positions would be dropped,
        // so the lines must be arranged for no more across than it has.
        for (int position = 0; position < columns.size() / 2; ++position) {
            if (position < int(line.labels.size())) {
                values << Value(line.labels[size_t(position)].barcode)
                       << Value(line.labels[size_t(position)].caption);
            } else {
                // Unfilled positions are bound as Null so that the value count always matches the
                // placeholders.
                values << Value::null() << Value::null();
            }
        }
        db.exec(insert, values);
    }
    // An exception from the callback skips the commit, just as a failed insert does.
    if (beforeCommit)
        beforeCommit();
    transaction.commit();
}

QString labelRowsStatement(LabelRoutine routine)
{
    return QStringLiteral("SELECT %1 FROM General1 WHERE CompN = ? ORDER BY SNO")
        .arg(labelColumns(routine).join(QStringLiteral(", ")));
}

std::optional<LabelStockItem> findLabelStockItem(Database& db, const QString& code)
{
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT ItemCode, ItemName, STP, Retail FROM stock WHERE ItemCode = ?"),
        {Value(code)});
    if (!q.next())
        return std::nullopt;
    // The prices stay `Value`s, which keeps a Null price apart from zero; code and name turn Null
    // into an empty string.
    return LabelStockItem{db.read(q, 0).textOr(QString()), db.read(q, 1).textOr(QString()),
                          db.read(q, 2), db.read(q, 3)};
}

QString plainPrice(const Value& price)
{
    return price.textOr(QString());
}

} // namespace vz::labels
