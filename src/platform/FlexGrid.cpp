#include "platform/FlexGrid.h"

#include "platform/WholeValueColumns.h"

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <stdexcept>

namespace vz {

namespace {

// Draws the header row and the first column as fixed cells, whatever items they hold, so they
// keep that look after the grid is cleared.
class FixedCellDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (FlexGrid::isFixedCell(index.row(), index.column())) {
            option->backgroundBrush = option->palette.button();
            option->state &= ~QStyle::State_Selected;
        }
    }
};

} // namespace

FlexGrid::FlexGrid(QWidget* parent) : GridTabKeys(parent)
{
    // Row 0 and column 0 take the place of the table's own headers.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new FixedCellDelegate(this));
    WholeValueColumns::watch(this, 1); // the heading row
}

void FlexGrid::checkCell(int row, int col) const
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        throw std::out_of_range("The grid has no cell (" + std::to_string(row) + ", " +
                                std::to_string(col) + ")");
}

QString FlexGrid::text(int row, int col) const
{
    checkCell(row, col);
    const QTableWidgetItem* it = item(row, col);
    return it ? it->text() : QString();
}

void FlexGrid::setText(int row, int col, const QString& text)
{
    cell(row, col)->setText(text);
}

bool FlexGrid::cellBold(int row, int col) const
{
    checkCell(row, col);
    const QTableWidgetItem* it = item(row, col);
    return it && it->font().bold();
}

void FlexGrid::setCellBold(int row, int col, bool bold)
{
    QTableWidgetItem* it = cell(row, col);
    QFont font = it->font();
    font.setBold(bold);
    it->setFont(font);
}

QTableWidgetItem* FlexGrid::cell(int row, int col)
{
    checkCell(row, col);
    QTableWidgetItem* it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        if (isFixedCell(row, col))
            it->setFlags(Qt::ItemIsEnabled);
        setItem(row, col, it);
    }
    return it;
}

} // namespace vz
