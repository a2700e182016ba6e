/*
 * Builds the part of a register window that consists of filter rows, range and item inputs, the
 * list grid and the totals under it, all from fixed places in twips. The helpers work on parents
 * looked up by name, so a frame has to be built by its filter row before captions or inputs are
 * put into it. Enlarging the grid is a matter of geometry alone: the old place is kept in one
 * member while the grid lies over the filters, and handed back afterwards.
 */
#include "distribution/RegisterWindow.h"

#include "forms/QueryGrid.h"
#include "platform/Twips.h"

#include <QLabel>

#include <utility>

namespace vz::distribution {

using forms::ControlKind;
namespace reg = RegisterControls;

namespace {

// The grid over the filters, when enlarged.
constexpr int kEnlargedLeft = 0;
constexpr int kEnlargedWidth = 11760;
// From the grid's top at 120 this height ends at 6520, above the totals at 6960, so they stay
// visible while the grid is enlarged.
constexpr int kEnlargedHeight = 6400;
constexpr int kTotalsTop = 6960;

} // namespace

void RegisterWindow::addFilterRow(const QString& parent, int index, const RegisterFilterRow& row,
                                  int rowsTop)
{
    // Row 2 under a top of 120 starts at 1560: its frame reaches to 2220, 60 short of the next row
    // at 2280, and its tick sits at 1760.
    const int top = rowsTop + index * kFilterStep;
    build({row.tick, ControlKind::Check, parent, 40, top + 200, 1200, 300, row.tickCaption});
    build({row.frame, ControlKind::Group, parent, kFrameLeft, top, kFrameWidth, 660,
           row.frameCaption});
}

void RegisterWindow::addCaption(const QString& text, const QString& parent, int left, int top,
                                int width)
{
    addControl(new QLabel(text), {}, control(parent), left, top, width, 300);
}

void RegisterWindow::addRanges(const QString& dateFrame, const QString& numberFrame)
{
    addCaption(QStringLiteral("From:"), dateFrame, 60, kInputTop + 30, 540);
    build({QLatin1String(reg::From), ControlKind::Date, dateFrame, 640, kInputTop, 1350,
           kInputHeight, "dd-MMM-yyyy"});
    addCaption(QStringLiteral("To:"), dateFrame, 2030, kInputTop + 30, 330);
    build({QLatin1String(reg::To), ControlKind::Date, dateFrame, 2400, kInputTop, 1250,
           kInputHeight, "dd-MMM-yyyy"});
    addCaption(QStringLiteral("From:"), numberFrame, 60, kInputTop + 30, 540);
    build({QLatin1String(reg::FirstNumber), ControlKind::Box, numberFrame, 640, kInputTop, 1100,
           kInputHeight, "1"});
    addCaption(QStringLiteral("To:"), numberFrame, 2030, kInputTop + 30, 330);
    build({QLatin1String(reg::LastNumber), ControlKind::Box, numberFrame, 2400, kInputTop, 1100,
           kInputHeight});
}

void RegisterWindow::addItemInputs(const QString& frame)
{
    build({QLatin1String(reg::ItemCode), ControlKind::Box, frame, 80, kInputTop, 900, kInputHeight,
           "00"});
    build(
        {QLatin1String(reg::ItemName), ControlKind::Label, frame, 1060, kInputTop + 30, 2560, 300});
}

void RegisterWindow::addGridAndTotals(LineRegister& logic, const QString& parent,
                                      const QString& secondCaption)
{
    addControl(&logic.grid(), QLatin1String(reg::Grid), control(parent), kGridLeft, kGridTop,
               kGridWidth, kGridHeight);
    addCaption(QStringLiteral("Net Amount Total :"), parent, kGridLeft, kTotalsTop, 1800);
    build({QLatin1String(reg::NetTotal), ControlKind::Label, parent, 6900, kTotalsTop, 1800, 300,
           "0.00", forms::Amount});
    build({QLatin1String(reg::SecondCaption), ControlKind::Label, parent, 8740, kTotalsTop, 1100,
           300, secondCaption});
    build({QLatin1String(reg::SecondTotal), ControlKind::Label, parent, 9850, kTotalsTop, 1730, 300,
           "0.00", forms::Amount});
    for (const char* total : {reg::NetTotal, reg::SecondTotal})
        qobject_cast<QLabel*>(control(QLatin1String(total)))
            ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void RegisterWindow::placeGrid(QWidget* grid, bool enlarged)
{
    // The place is recorded on the first enlargement only; a repeated call would otherwise store
    // the enlarged geometry as the normal one.
    if (enlarged) {
        // Back where the window laid it out (its boxes widened, the room it took) afterwards.
        if (!m_normalGridPlace.isValid())
            m_normalGridPlace = grid->geometry();
        grid->setGeometry(twipsToPixels(kEnlargedLeft), twipsToPixels(kGridTop),
                          twipsToPixels(kEnlargedWidth), twipsToPixels(kEnlargedHeight));
        grid->raise();
    } else if (m_normalGridPlace.isValid()) {
        // Emptying the member while restoring makes a second restore do nothing and lets the next
        // enlargement record the place afresh.
        grid->setGeometry(std::exchange(m_normalGridPlace, QRect()));
    }
}

} // namespace vz::distribution
