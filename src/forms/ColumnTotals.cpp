#include "forms/ColumnTotals.h"

#include "forms/WholeBoxes.h"
#include "platform/WholeValueColumns.h"

#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

namespace vz::forms {

namespace {

// The width the total's widest figure needs.
int neededWidth(QLabel* total)
{
    const QSize size = total->size();
    total->resize(0, size.height());
    const int needed = roomMissing(total, widestText(total));
    total->resize(size);
    return needed;
}

// The total ends where its column ends, as wide as the column or as its widest figure needs.
void placeUnder(QLabel* total, QTableView* grid, int column)
{
    QWidget* holder = total->parentWidget();
    if (!holder || column >= grid->model()->columnCount())
        return;
    const QHeaderView* header = grid->horizontalHeader();
    const QPoint start =
        grid->viewport()->mapTo(holder, QPoint(header->sectionViewportPosition(column), 0));
    const int right = start.x() + header->sectionSize(column);
    const int width = std::max(header->sectionSize(column), neededWidth(total));
    total->setGeometry(right - width, total->y(), width, total->height());
}

} // namespace

void keepTotalUnder(QLabel* total, QTableView* grid, int column)
{
    total->setProperty(kTotalGridProperty, grid->objectName());
    total->setProperty(kTotalColumnProperty, column);
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const QPointer<QLabel> label(total);
    const auto place = [label, grid, column] {
        if (label)
            placeUnder(label, grid, column);
    };
    // The column holds its total's widest figure as well as its own.
    if (WholeValueColumns* columns = WholeValueColumns::of(grid))
        columns->holdAtLeast(column, neededWidth(total));
    QHeaderView* header = grid->horizontalHeader();
    QObject::connect(header, &QHeaderView::sectionResized, total, place);
    QObject::connect(header, &QHeaderView::sectionMoved, total, place);
    QObject::connect(header, &QHeaderView::geometriesChanged, total, place);
    QObject::connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, total, place);
    place();
}

} // namespace vz::forms
