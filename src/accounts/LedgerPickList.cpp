#include "accounts/LedgerPickList.h"

namespace vz::accounts {

void LedgerPickList::load(QList<PickCells> rows)
{
    m_rows = std::move(rows);
    m_position = 0;
    m_panelRow = 0;
}

bool LedgerPickList::down()
{
    if (m_position >= count() - 1)
        return false;
    // On the panel's last row the rows scroll up under the highlight.
    if (m_panelRow < kPanelRows - 1)
        ++m_panelRow;
    ++m_position;
    return true;
}

bool LedgerPickList::up()
{
    if (m_position <= 0)
        return false;
    if (m_panelRow > 0)
        --m_panelRow;
    --m_position;
    return true;
}

} // namespace vz::accounts
