/*
 * Lays out the customer or supplier statement window and leaves its behaviour to an
 * AccountStatement, which is made before the controls because the pick grid placed here belongs to
 * it. The logic tells events apart by control name, so the names given here must match the
 * constants in AccountStatement.cpp.
 */
#include "accounts/AccountStatementWindow.h"

#include "data/KeyWidths.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"

#include <QDateEdit>
#include <QLineEdit>

namespace vz::accounts {

namespace {

using forms::ControlKind;

// In twips; the pick grid's size below is derived from these too.
constexpr int kStatementWidth = 5600;
constexpr int kStatementHeight = 2900;

// A window of its own over the main window: a dialog frame keeps it out of the task bar.
Qt::WindowFlags frameFlags(bool fixedBorder)
{
    // CustomizeWindowHint turns off the default title bar buttons, so maximise appears only where
    // it is added below.
    const Qt::WindowFlags common = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                   Qt::WindowMinimizeButtonHint;
    return fixedBorder ? common : common | Qt::WindowMaximizeButtonHint;
}

} // namespace

AccountStatementWindow::AccountStatementWindow(AppSession& session,
                                               const AccountStatementKind& kind,
                                               AccountStatementHooks hooks, QWidget* parent)
    : forms::FormWindow(kind.windowName, kind.caption, parent, frameFlags(kind.fixedBorder)),
      m_statement(adopt(std::make_unique<AccountStatement>(session, kind, std::move(hooks))))
{
    const QSize size(twipsToPixels(kStatementWidth), twipsToPixels(kStatementHeight));
    if (kind.fixedBorder)
        setFixedSize(size);
    else
        resize(size);

    // value() yields an empty caption where a kind has fewer than four labels, instead of failing.
    build({
        {"Label1(0)", ControlKind::Label, {}, 240, 240, 1780, 300, kind.labels.value(0)},
        {"Label1(1)", ControlKind::Label, {}, 240, 700, 1780, 300, kind.labels.value(1)},
        {"Label1(2)", ControlKind::Label, {}, 240, 1200, 600, 300, kind.labels.value(2)},
        {"Label1(3)", ControlKind::Label, {}, 2950, 1200, 400, 300, kind.labels.value(3)},
        {"Text1", ControlKind::Box, {}, 2100, 200, 1100, 360, kind.firstAccount, forms::Centred},
        {"Label2", ControlKind::Panel, {}, 2100, 680, 3300, 340},
        {"DTP1", ControlKind::Date, {}, 850, 1160, 2000, 360},
        {"DTP2", ControlKind::Date, {}, 3400, 1160, 2000, 360},
        {"Command1", ControlKind::Button, {}, 850, 1900, 2000, 500, "Show Report"},
        {"Command2", ControlKind::Button, {}, 3400, 1900, 2000, 500, "&Close"},
    });
    // Any account number whole: a box cut short would show another account.
    qobject_cast<QLineEdit*>(control(QStringLiteral("Text1")))->setMaxLength(kNumberKeyLength);
    // Display only: 5 March 2024 shows as "05 - 03 - 2024", while the logic keeps the ISO text
    // "2024-03-05".
    for (const char* picker : {"DTP1", "DTP2"})
        qobject_cast<QDateEdit*>(control(QLatin1String(picker)))
            ->setDisplayFormat(QStringLiteral("dd - MM - yyyy"));

    // Over the dates and buttons while it is shown.
    FlexGrid& grid = m_statement.pickGrid();
    // Leaves a margin of 60 at the sides and bottom: 5600 - 120 = 5480 wide, and 1100 + 1740 =
    // 2840 of the 2900 height.
    addControl(&grid, QStringLiteral("DG"), this, 60, 1100, kStatementWidth - 120,
               kStatementHeight - 1160);
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    // Stays hidden until a search finds more than one account.
    grid.setVisible(false);
    seedScreenState();
}

} // namespace vz::accounts
