#pragma once

#include "accounts/BalanceSheet.h"
#include "forms/FormWindow.h"

namespace vz::accounts {

// "Balance Sheet" (`CRD`): its BalanceSheet on two tabs in the frame `Frame1`, which stands in
// the middle of the screen.
class CRD : public forms::FormWindow {
    Q_OBJECT
public:
    CRD(AppSession& session, BalanceSheetHooks hooks, QWidget* parent = nullptr);

    BalanceSheet& sheet() { return m_sheet; }
    void open() { m_sheet.open(); }

private:
    BalanceSheet& m_sheet;
};

} // namespace vz::accounts
