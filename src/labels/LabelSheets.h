#pragma once

#include "data/Value.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace vz {
class Database;
}

namespace vz::labels {

// The routines that write a print's label rows, one per number of labels across.
enum class LabelRoutine { LabelsSingle, LabelsTwoAcross, LabelsThreeAcross, LabelsFourAcross };

// What a print runs for the chosen layout (1 large, 2 small, 3 thermal) and, on the thermal
// printer only, the number of columns.
struct LabelDispatch {
    LabelRoutine routine;
    QString report;
    int across;
};
LabelDispatch labelDispatch(int layout, int columns);

// The `General1` columns of each label position, barcode then caption, left to right: the order
// they are read back in and the report's boxes bound to.
QStringList labelColumns(LabelRoutine routine);

// One label as printed: the barcode's text and the caption line under it.
struct Label {
    QString barcode;
    QString caption;
};

// One item of a print with its copies.
struct LabelItem {
    Label label;
    int copies = 0;
};

// One row of labels: its number and its labels from the left; positions past the last one
// stay empty.
struct LabelLine {
    int sno = 0;
    std::vector<Label> labels;
};

// The rows of a print. With several across every item starts a row of its own, numbered one
// above the number the previous item reached, so a full last row leaves a number out; a single
// label a row numbers every copy on from 1.
std::vector<LabelLine> arrangeLabels(const std::vector<LabelItem>& items, int across);

// Replaces this workstation's label rows by the lines, in one transaction: another
// workstation's rows are not touched, and a failure leaves the rows of the previous print.
// `beforeCommit` runs just before the commit. Throws DbError.
void writeLabelLines(Database& db, const QString& workstationKey, LabelRoutine routine,
                     const std::vector<LabelLine>& lines,
                     const std::function<void()>& beforeCommit = {});

// The statement that reads this workstation's label rows back in row order, columns as
// labelColumns gives them.
QString labelRowsStatement(LabelRoutine routine);

// An item's row of the label lookup; none when no item has the code.
struct LabelStockItem {
    QString code;
    QString name;
    Value stp;
    Value retail;
};
std::optional<LabelStockItem> findLabelStockItem(Database& db, const QString& code);

// The price as stored, without a format ("99.5"); a Null price reads "".
QString plainPrice(const Value& price);

} // namespace vz::labels
