#pragma once

#include "platform/FlexGrid.h"

#include <QStringList>

namespace vz::test {

// The rows of a grid under its heading, cells joined by "|", the S.NO column left out.
inline QStringList gridRows(const FlexGrid& grid)
{
    QStringList rows;
    for (int r = 0; r < grid.rows(); ++r) {
        QStringList cells;
        for (int c = 1; c < grid.cols(); ++c)
            cells << grid.text(r, c);
        rows << cells.join('|');
    }
    return rows;
}

} // namespace vz::test
