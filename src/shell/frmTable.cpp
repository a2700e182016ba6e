/*
 * Puts a statement box, two buttons and the grid of a TableView into one frame, and stretches
 * frame and grid with the window. The view gets a callback that closes the window, and is opened
 * last, when the controls are in place.
 */
#include "shell/frmTable.h"

#include "forms/QueryGrid.h"
#include "platform/Twips.h"

namespace vz {

namespace {

constexpr int kTableWidth = 12000;
constexpr int kTableHeight = 8000;
constexpr int kMargin = 120;
constexpr int kGridTop = 600;

} // namespace

frmTable::frmTable(AppSession& session, QWidget* parent)
    : forms::FormWindow(QStringLiteral("frmTable"), QStringLiteral("Table View"), parent),
      m_view(adopt(std::make_unique<TableView>(session, [this] { closeWindow(); })))
{
    using forms::ControlKind;
    build({
        {"frmMn", ControlKind::Frame, {}, 0, 0, kTableWidth, kTableHeight},
        {"Text1", ControlKind::Box, "frmMn", kMargin, kMargin, 8500, 360},
        {"Command1", ControlKind::Button, "frmMn", 8800, 100, 1400, 400, "Show"},
        {"Command2", ControlKind::Button, "frmMn", 10400, 100, 1400, 400, "Close"},
    });
    // The grid fills what the margins leave: 12000 - 240 = 11760 wide and 8000 - 600 - 120 = 7280
    // high.
    addControl(&m_view.grid(), QStringLiteral("MS"), control(QStringLiteral("frmMn")), kMargin,
               kGridTop, kTableWidth - 2 * kMargin, kTableHeight - kGridTop - kMargin);
    seedScreenState();
    resize(twipsToPixels(kTableWidth), twipsToPixels(kTableHeight));
    m_view.open();
}

void frmTable::resizeEvent(QResizeEvent* event)
{
    forms::FormWindow::resizeEvent(event);
    control(QStringLiteral("frmMn"))->resize(size());
    const int margin = twipsToPixels(kMargin);
    const int top = twipsToPixels(kGridTop);
    // qMax stops at zero when the window is smaller than the margins, where the subtraction would
    // go negative.
    m_view.grid().resize(qMax(0, width() - 2 * margin), qMax(0, height() - top - margin));
}

} // namespace vz
