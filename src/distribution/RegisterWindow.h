#pragma once

#include "distribution/LineRegister.h"
#include "forms/FormWindow.h"

#include <QRect>

namespace vz::distribution {

// One filter row of a register window: the tick box and the frame it unlocks, with the frame's
// inputs placed by the window.
struct RegisterFilterRow {
    QString tick;
    QString tickCaption;
    QString frame;
    QString frameCaption;
};

// The window part both registers share: filter rows down the left, the list grid `MSG` on the
// right with its totals below, built from the window's own rows.
class RegisterWindow : public forms::FormWindow {
    Q_OBJECT
public:
    using forms::FormWindow::FormWindow;

protected:
    // Row heights and places, in twips.
    static constexpr int kFilterTop = 120;
    static constexpr int kFilterStep = 720;
    static constexpr int kFrameLeft = 1300;
    static constexpr int kFrameWidth = 3700;
    static constexpr int kInputTop = 240;
    static constexpr int kInputHeight = 330;
    static constexpr int kGridLeft = 5085;
    static constexpr int kGridTop = 120;
    static constexpr int kGridWidth = 6495;
    static constexpr int kGridHeight = 6720;

    // The tick box and its frame of row `index` in `parent`, the rows starting at `top`.
    void addFilterRow(const QString& parent, int index, const RegisterFilterRow& row,
                      int top = kFilterTop);
    // A caption the logic never changes.
    void addCaption(const QString& text, const QString& parent, int left, int top, int width);
    // The date range "From:" `DTP1` "To:" `DTP2` and the number range "From:" `Text4` "To:"
    // `Text5` in their frames.
    void addRanges(const QString& dateFrame, const QString& numberFrame);
    // The item code `Text1` with its name `Label1`.
    void addItemInputs(const QString& frame);
    // The grid and the totals under it: "Net Amount Total :" `Label2`, `Label6` `Label7`.
    void addGridAndTotals(LineRegister& logic, const QString& parent, const QString& secondCaption);
    // Moves the grid over the filters, or back to its place.
    void placeGrid(QWidget* grid, bool enlarged);

private:
    // Where the grid stood before it was moved over the filters.
    QRect m_normalGridPlace;
};

} // namespace vz::distribution
