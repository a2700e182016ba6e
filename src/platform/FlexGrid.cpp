#include "platform/FlexGrid.h"

#include "platform/WholeValueColumns.h"

#include <QHeaderView>
#include <QSignalBlocker>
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
    checkCell(row, col);
    if (QTableWidgetItem* it = item(row, col)) {
        it->setText(text);
        return;
    }
    // A new cell takes its text as it is made: the model tells the view of one change, not two.
    setItem(row, col, newCell(row, col, text));
}

void FlexGrid::setTexts(int top, int left, int rows, int cols,
                        const std::function<QString(int row, int col)>& textOf)
{
    if (rows <= 0 || cols <= 0)
        return;
    checkCell(top, left);
    checkCell(top + rows - 1, left + cols - 1);
    {
        const QSignalBlocker quietModel(model());
        for (int row = top; row < top + rows; ++row) {
            for (int col = left; col < left + cols; ++col) {
                QString text = textOf(row, col);
                if (QTableWidgetItem* it = item(row, col))
                    it->setText(text);
                else
                    setItem(row, col, newCell(row, col, text));
            }
        }
    }
    // The grid's own signals say nothing of the change: it is no edit of a cell.
    const QSignalBlocker quietGrid(this);
    emit model()->dataChanged(model()->index(top, left),
                              model()->index(top + rows - 1, left + cols - 1));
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
        it = newCell(row, col, {});
        setItem(row, col, it);
    }
    return it;
}

QTableWidgetItem* FlexGrid::newCell(int row, int col, const QString& text)
{
    auto* it = new QTableWidgetItem(text);
    if (isFixedCell(row, col))
        it->setFlags(Qt::ItemIsEnabled);
    return it;
}

} // namespace vz
