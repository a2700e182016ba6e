#pragma once

#include <QImage>
#include <QList>
#include <QPair>

#include <algorithm>

namespace vz::test {

// The dark runs along row `y` of a picture from `left` up to `right`: (start, length) pairs,
// one a bar.
inline QList<QPair<int, int>> darkRunsAlong(const QImage& picture, int y, int left, int right)
{
    QList<QPair<int, int>> runs;
    for (int x = std::max(0, left); x < std::min(right, picture.width());) {
        if (qGray(picture.pixel(x, y)) >= 128) {
            ++x;
            continue;
        }
        int end = x;
        while (end < picture.width() && qGray(picture.pixel(end, y)) < 128)
            ++end;
        runs.append({x, end - x});
        x = end;
    }
    return runs;
}

// The dark runs along the middle row of a picture.
inline QList<QPair<int, int>> darkRuns(const QImage& picture)
{
    return darkRunsAlong(picture, picture.height() / 2, 0, picture.width());
}

} // namespace vz::test
