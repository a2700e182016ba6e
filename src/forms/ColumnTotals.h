#pragma once

class QLabel;
class QTableView;

namespace vz::forms {

// The property that names the grid a total stands under, and the one that holds its column.
inline constexpr const char* kTotalGridProperty = "vzTotalGrid";
inline constexpr const char* kTotalColumnProperty = "vzTotalColumn";

// The label `total` adds up the column `column` of `grid` and stands under it, right-aligned as
// the column's figures: it ends where the column ends, as wide as the column or as its widest
// figure needs, whenever the grid's columns widen, narrow, move or scroll.
void keepTotalUnder(QLabel* total, QTableView* grid, int column);

} // namespace vz::forms
