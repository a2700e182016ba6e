/*
 * Builds the fixed-size stock summary dialog and ties it to the report logic behind it. The hooks
 * go through withWindow before the StockSummaryReports is made, so the logic can close this window
 * and move its progress bar unless the caller brought hooks of its own. The controls are built
 * after that, and seedScreenState runs last, when they all exist.
 */
#include "stock/frmStockSummary.h"

#include "platform/FlexGrid.h"
#include "platform/Twips.h"

namespace vz::stock {

using forms::ControlKind;

frmStockSummary::frmStockSummary(AppSession& session, StockSummaryHooks hooks, QWidget* parent)
    : forms::FormWindow(QStringLiteral("frmStockSummary"), QStringLiteral("Sock Summary"), parent,
                        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_summary(adopt(std::make_unique<StockSummaryReports>(session, withWindow(std::move(hooks)))))
{
    setFixedSize(twipsToPixels(5400), twipsToPixels(3300));
    build({
        {"Label1", ControlKind::Label, {}, 240, 270, 1620, 300, "Company Name:"},
        {"Text1", ControlKind::Box, {}, 1920, 240, 3240, 330},
        {"Combo1", ControlKind::Combo, {}, 240, 720, 4920, 360},
        {"Option1", ControlKind::Option, {}, 240, 1260, 2200, 300, "All Stock"},
        {"Option2", ControlKind::Option, {}, 2640, 1260, 2400, 300, "Present Stock"},
        {"PG", ControlKind::Progress, {}, 240, 1800, 4920, 240, {}, forms::Hidden},
        {"Command1", ControlKind::Button, {}, 240, 2400, 1500, 480, "Report"},
        {"Command3", ControlKind::Button, {}, 1950, 2400, 1500, 480, "To Excel"},
        {"Command2", ControlKind::Button, {}, 3660, 2400, 1500, 480, "Close"},
    });
    // Only the export reads the grid; it is never shown.
    addControl(&m_summary.grid(), QStringLiteral("FG1"), this, 240, 1800, 4920, 480,
               forms::Hidden | forms::Unwatched);
    seedScreenState();
}

// Runs from the constructor's initialiser list, before any control is built. Hooks the caller has
// set are kept; the close hook made here captures this, so it must not be called after the window
// is gone.
StockSummaryHooks frmStockSummary::withWindow(StockSummaryHooks hooks)
{
    if (!hooks.close)
        hooks.close = [this] {
            closeWindow();
        };
    if (!hooks.progress)
        hooks.progress = progressBar(QStringLiteral("PG"));
    return hooks;
}

} // namespace vz::stock
