#pragma once

#include <QList>
#include <QString>
#include <algorithm>
#include <array>

namespace vz::accounts {

// One found row of the ledger viewer's search: the code, " " + name, the middle value + " " and
// the right value + " ", as the panel shows them.
using PickCells = std::array<QString, 4>;

// The pick list behind the ledger viewer's eight-row panel: every found row, the highlighted
// row among them and its place on the panel. The panel shows the rows from top() on; the arrow
// keys move the highlight and scroll the panel one row at a time at its edges.
class LedgerPickList {
public:
    static constexpr int kPanelRows = 8;

    void load(QList<PickCells> rows);
    void clear() { load({}); }

    int count() const { return int(m_rows.size()); }
    int position() const { return m_position; } // index of the highlighted row in rows()
    int panelRow() const { return m_panelRow; } // 0..7: where the highlighted row is shown
    int visibleRows() const { return std::min(count(), kPanelRows); }
    int top() const { return m_position - m_panelRow; } // first row the panel shows
    const PickCells& shownAt(int panelRow) const { return m_rows.at(top() + panelRow); }
    const PickCells& current() const { return m_rows.at(m_position); }

    // Down and Up arrows; false when the highlight is already on the last or first row.
    bool down();
    bool up();

private:
    QList<PickCells> m_rows;
    int m_position = 0;
    int m_panelRow = 0;
};

} // namespace vz::accounts
