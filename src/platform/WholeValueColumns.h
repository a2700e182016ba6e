#pragma once

#include <QHash>
#include <QObject>
#include <QTimer>

class QTableView;

namespace vz {

// Keeps a grid's figures whole. The windows give their columns widths in twips, designed for
// another font: a column too narrow for a number, a date, a code or its heading would cut it
// ("59107....", "25-D...", "nvNo"). Whenever the grid's rows, headings, font, size or designed
// widths change, each column is widened to what its widest whole value and its heading need, and
// the room is taken first from what the grid leaves empty right of its last column, then from a
// column of names or details (texts of several words, the only texts a column may cut), nearest
// first, down to what that column itself needs, then from a column designed wider than its widest
// value; when they have no room left the grid grows wider than its window and scrolls. Empty room
// left over widens the columns of names that cut their longest name, left first. A column
// designed at width 0 or hidden stays hidden, and texts are never wrapped onto a second line.
class WholeValueColumns final : public QObject {
    Q_OBJECT
public:
    // Watches `view` for as long as it lives. The first `headingRows` rows hold the grid's own
    // headings (a grid drawing its heading row as cells): they are shown whole as well.
    static WholeValueColumns* watch(QTableView* view, int headingRows = 0);
    // The watcher of `view`, or nullptr.
    static WholeValueColumns* of(const QTableView* view);

    // Lays the columns out now rather than once the program is idle.
    void fitNow();
    // The width the window designed for the column, before any widening.
    int designedWidth(int column) const;
    // The column is never narrower than `width` (it holds a figure shown beside the grid, a total
    // under it).
    void holdAtLeast(int column, int width);

    // The width the columns want: each at least as designed, as its widest whole value and its
    // heading need, and a column of names as its longest name needs.
    int wantedWidth() const { return m_wanted; }

    // Whether a cell's text has to be shown whole: all but a name or a detail of several words.
    static bool mustShowWhole(const QString& text);

    // How many rows are measured from the top: the rows a clerk sees first, and all rows of any
    // grid the windows fill by hand.
    static constexpr int kMeasuredRows = 2000;

signals:
    void wantedWidthChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WholeValueColumns(QTableView* view, int headingRows);
    void fitLater();
    void sectionResized(int column, int newSize);

    QTableView* m_view;
    int m_headingRows;
    QTimer m_pending;
    QHash<int, int> m_designed; // by column; a column missing keeps its current width
    QHash<int, int> m_least;    // by column: the width it never goes below
    int m_wanted = 0;
    bool m_fitting = false;
};

} // namespace vz
