#pragma once

#include <QString>
#include <QStringList>

namespace vz::test {

// The windows the main window runs as modal dialogs.
inline bool runsModal(const QString& name)
{
    static const QStringList modal = {"Check", "FrmAdmn", "frmAPICon", "FrmCust",
                                      "frmStockSummary"};
    return modal.contains(name);
}

} // namespace vz::test
