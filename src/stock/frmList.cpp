/*
 * Lays out the purchase order window: companies and their item grid on the left, the order grid
 * with its totals, list header and buttons on the right. The PurchaseOrderList adopted by the
 * window supplies both grids and the behaviour. Everything hangs under `Frame1`, so the whole
 * layout moves as one block.
 */
#include "stock/frmList.h"

#include "forms/QueryGrid.h"

#include <QFont>
#include <QHeaderView>

namespace vz::stock {

using forms::ControlKind;

frmList::frmList(AppSession& session, PurchaseOrderHooks hooks, QWidget* parent)
    : forms::FormWindow(QStringLiteral("frmList"), QStringLiteral("Purchase Order "), parent),
      m_list(adopt(std::make_unique<PurchaseOrderList>(session, std::move(hooks))))
{
    build({
        {"Frame1", ControlKind::Frame, {}, 0, 0, 14520, 8280},
        {"Label1", ControlKind::Label, "Frame1", 120, 60, 14280, 480, "Purchase Order",
         forms::Centred},
        {"Frame2", ControlKind::Group, "Frame1", 120, 600, 5520, 7560, "Company List"},
        {"Combo1", ControlKind::Combo, "Frame2", 120, 300, 5280, 360},
    });
    // Both grids are looked up into frames by name, so the first build has to create `Frame1` and
    // `Frame2` before this point.
    addControl(&m_list.items(), QStringLiteral("FXG"), control(QStringLiteral("Frame2")), 120, 780,
               5280, 6660);
    // Starts at 5760, which is 120 past the company frame's right edge at 120 + 5520.
    addControl(&m_list.order(), QStringLiteral("MSO"), control(QStringLiteral("Frame1")), 5760, 660,
               8640, 5040);
    build({
        {"Label3", ControlKind::Label, "Frame1", 5760, 5820, 3000, 300, "=0"},
        {"Label4", ControlKind::Label, "Frame1", 8880, 5820, 5520, 300, "Amount : 0"},
        {"Frame3", ControlKind::Group, "Frame1", 5760, 6240, 5400, 1920, "Type List Header Below"},
        {"Label2", ControlKind::Label, "Frame3", 120, 340, 480, 300, "To:"},
        {"Text1", ControlKind::Box, "Frame3", 660, 300, 4620, 360, "Company Name"},
        {"Text2", ControlKind::Box, "Frame3", 660, 780, 4620, 360, "Address of the company"},
        {"Text3", ControlKind::Box, "Frame3", 660, 1260, 4620, 360, "Phone No"},
        {"Command7", ControlKind::Button, "Frame1", 11280, 6300, 1500, 420, "Print "},
        {"Command2", ControlKind::Button, "Frame1", 12900, 6300, 1500, 420, "Refresh"},
        {"Command1", ControlKind::Button, "Frame1", 11280, 6840, 1500, 420, "Clear Table"},
        {"Command8", ControlKind::Button, "Frame1", 12900, 6840, 1500, 420, "&Cancel"},
        {"Command10", ControlKind::Button, "Frame1", 12900, 7380, 1500, 420, "Clo&se"},
    });
    control(QStringLiteral("Label1"))->setFont(QFont(QStringLiteral("Arial"), 16, QFont::Bold));
    // Changes a copy of the header's font, which takes effect only once it is set back.
    QFont header = m_list.items().horizontalHeader()->font();
    header.setBold(true);
    m_list.items().horizontalHeader()->setFont(header);
    keepCentred(QStringLiteral("Frame1"));
    // Comes last, when both builds and both grids are in place.
    seedScreenState();
}

} // namespace vz::stock
